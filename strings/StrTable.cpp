#include "strings/StrTable.h"

#include <QCoreApplication>

// The compiled translations live in this static library; referencing their initialiser keeps
// the linker from dropping them.
static void StrTableInitTranslationResources()
{
    Q_INIT_RESOURCE(strings_qm);
}

namespace StrTable {

namespace {

const char *const kCatalogueKeys[kStringCount] = {
#include "strings/StrTableKeys.inc"
};

const char *stab[kStringCount] = {};
const char *ktab[kStringCount] = {};

}  // namespace

void InitStrTable()
{
    StrTableInitTranslationResources();
    for (int i = 0; i < kStringCount; ++i) {
        stab[i] = kCatalogueKeys[i];
        ktab[i] = kCatalogueKeys[i];
    }
}

QString LoadStr(int id)
{
    if (static_cast<unsigned int>(id) > static_cast<unsigned int>(kStringCount - 1) || !stab[id]) {
        return QString();
    }
    QString text = QCoreApplication::translate("global", stab[id], nullptr, -1);
    text.replace(QLatin1String("\\n"), QLatin1String("\n"), Qt::CaseSensitive);
    text.replace(QLatin1String("\\t"), QLatin1String("\t"), Qt::CaseSensitive);
    text.replace(QLatin1String("@LTS@"), QLatin1String("<"), Qt::CaseSensitive);
    text.replace(QLatin1String("@GTS@"), QLatin1String(">"), Qt::CaseSensitive);
    text.replace(QLatin1String("@AND@"), QLatin1String("&"), Qt::CaseSensitive);
    text.replace(QLatin1String("_OSNAME_"), QLatin1String("CRVM"), Qt::CaseSensitive);
    return text;
}

int LookupStrID(const QString &key)
{
    const QByteArray local = key.toLocal8Bit();
    for (int i = 0; i < kStringCount; ++i) {
        if (ktab[i] && qstricmp(local.constData(), ktab[i]) == 0) {
            return i;
        }
    }
    return -1;
}

QString LoadStr(const QString &key)
{
    return LoadStr(LookupStrID(key));
}

}  // namespace StrTable

QString LoadStr(const QString &section, const QString &key)
{
    const QString joined = QStringLiteral("%1_%2").arg(section, key);
    const int id = StrTable::LookupStrID(joined);
    return id >= 0 ? StrTable::LoadStr(id) : joined;
}

QString LoadStrColon(StrTable::StringID id)
{
    return StrTable::LoadStr(static_cast<int>(id)) + QLatin1Char(':');
}

QString LoadStrWithColonFormat(const QString &ref)
{
    const QStringList parts = ref.split(QLatin1Char(':'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2) {
        return ref;
    }
    return StrTable::LoadStr(StrTable::LookupStrID(parts.at(0) + QLatin1Char('_') + parts.at(1)));
}

QString LoadStrIfColonExist(const QString &text)
{
    return text.contains(QLatin1Char(':'), Qt::CaseSensitive) ? LoadStrWithColonFormat(text) : text;
}
