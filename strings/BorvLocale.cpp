#include "strings/BorvLocale.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QLocale>

#include "strings/StrTable.h"

namespace BorvLocaleFile {
const QStringList kSupported = {"enu", "cht", "chs", "tha", "jpn", "deu", "krn", "fra", "ita", "esn", "ptb",
                                "rus", "dan", "nor", "sve", "nld", "plk", "hun", "ptg", "trk", "csy"};

const QHash<QString, QString> &AliasTable()
{
    static const QHash<QString, QString> table = {{"ger", "deu"}, {"fre", "fra"}, {"spn", "esn"}};
    return table;
}

const QHash<QString, int> &NameIdTable()
{
    static const QHash<QString, int> table = {
        {"enu", StrTable::vtry_common_language_enu}, {"cht", StrTable::vtry_common_language_cht},
        {"chs", StrTable::vtry_common_language_chs}, {"tha", StrTable::vtry_common_language_tha},
        {"jpn", StrTable::vtry_common_language_jpn}, {"krn", StrTable::vtry_common_language_krn},
        {"ita", StrTable::vtry_common_language_ita}, {"ptb", StrTable::vtry_common_language_ptb},
        {"rus", StrTable::vtry_common_language_rus}, {"dan", StrTable::vtry_common_language_dan},
        {"nor", StrTable::vtry_common_language_nor}, {"sve", StrTable::vtry_common_language_sve},
        {"nld", StrTable::vtry_common_language_nld}, {"plk", StrTable::vtry_common_language_plk},
        {"hun", StrTable::vtry_common_language_hun}, {"ptg", StrTable::vtry_common_language_ptg},
        {"trk", StrTable::vtry_common_language_trk}, {"csy", StrTable::vtry_common_language_csy},
        {"deu", StrTable::vtry_common_language_ger}, {"ger", StrTable::vtry_common_language_ger},
        {"fra", StrTable::vtry_common_language_fre}, {"fre", StrTable::vtry_common_language_fre},
        {"esn", StrTable::vtry_common_language_spn}, {"spn", StrTable::vtry_common_language_spn},
    };
    return table;
}

const QHash<QString, QString> &LocaleTable()
{
    static const QHash<QString, QString> table = {
        {"en", "enu"}, {"zh", "chs"}, {"zh_tw", "cht"}, {"zh_hk", "cht"}, {"zh_mo", "cht"},
        {"th", "tha"}, {"ja", "jpn"}, {"de", "deu"},    {"ko", "krn"},    {"fr", "fra"},
        {"it", "ita"}, {"es", "esn"}, {"pt", "ptg"},    {"pt_pt", "ptg"}, {"ru", "rus"},
        {"da", "dan"}, {"no", "nor"}, {"nb", "nor"},    {"nn", "nor"},    {"sv", "sve"},
        {"nl", "nld"}, {"pl", "plk"}, {"hu", "hun"},    {"tr", "trk"},    {"cs", "csy"},
    };
    return table;
}
}  // namespace BorvLocaleFile

const QStringList &BorvLocale::getSupportedLanguages()
{
    return BorvLocaleFile::kSupported;
}

QString BorvLocale::getLanguageAbbrByID(unsigned int index)
{
    const QStringList &list = BorvLocaleFile::kSupported;
    return index < static_cast<unsigned int>(list.size()) ? list.at(static_cast<int>(index)) : QString();
}

int BorvLocale::GetLanguageStringIdByCode(const QString &code)
{
    return BorvLocaleFile::NameIdTable().value(code, -1);
}

bool BorvLocale::isLanguageInstalled(const QString &code)
{
    const QString path = QStringLiteral(":/") + code + QStringLiteral(".qm");
    const bool exists = QFile::exists(path);
    if (exists) {
        qDebug() << "Language file installed:" << path;
    }
    return exists;
}

QString BorvLocale::MapServerAlias(const QString &code)
{
    return BorvLocaleFile::AliasTable().value(code, code);
}

QString BorvLocale::LanguageForLocaleName(const QString &localeName)
{
    const QString name = localeName.toLower();
    const QHash<QString, QString> &table = BorvLocaleFile::LocaleTable();
    auto it = table.constFind(name);
    if (it != table.constEnd()) {
        return it.value();
    }
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    return table.value(language, QStringLiteral("enu"));
}

QString BorvLocale::getDefaultLanguage()
{
    const QString localeName = QLocale::system().name();
    QString language = LanguageForLocaleName(localeName);
    if (!isLanguageInstalled(language)) {
        language = QStringLiteral("enu");
    }
    qDebug() << "System locale" << localeName << "default language" << language;
    return language;
}
