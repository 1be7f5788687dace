#include "strings/BorvLanguage.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFontMetrics>

#include "strings/BorvLocale.h"

BorvLanguage::BorvLanguage() : BorvLanguage(QStringLiteral("def"))
{
}

BorvLanguage::BorvLanguage(const QString &language)
{
    m_language = StoredCodeFor(language);
    Init();
}

QString BorvLanguage::StoredCodeFor(const QString &language)
{
    const QString code = BorvLocale::MapServerAlias(language);
    return BorvLocale::getSupportedLanguages().contains(code) ? code : QStringLiteral("def");
}

void BorvLanguage::Init()
{
    const QString path = QStringLiteral(":/") + getCurrentLanguage() + QStringLiteral(".qm");
    if (!load(path)) {
        qDebug() << "Translation not loaded:" << path;
    }
}

QString BorvLanguage::getLanguageSetting() const
{
    if (!m_language.isEmpty() && isLanguageInstalled(m_language)) {
        return m_language;
    }
    return QStringLiteral("def");
}

QString BorvLanguage::getCurrentLanguage() const
{
    const QString setting = getLanguageSetting();
    if (setting.isEmpty() || setting == QLatin1String("def")) {
        return getDefaultLanguage();
    }
    return setting;
}

QString BorvLanguage::getDefaultLanguage() const
{
    const QString language = BorvLocale::getDefaultLanguage();
    return BorvLocale::getSupportedLanguages().contains(language) ? language : QStringLiteral("enu");
}

bool BorvLanguage::isLanguageInstalled(const QString &code) const
{
    return QFile::exists(QStringLiteral(":/") + code + QStringLiteral(".qm"));
}

bool BorvLanguage::IsLangSupported(const QString &)
{
    return true;
}

QString BorvLanguage::FontFamilyFor(const QString &storedCode)
{
    return storedCode == QLatin1String("krn") ? QStringLiteral("WenQuanYi Zen Hei")
                                              : QStringLiteral("Verdana");
}

QStringList BorvLanguage::FontSubstitutesFor(const QString &storedCode)
{
    if (storedCode == QLatin1String("krn")) {
        return {QStringLiteral("Univers Else"), QStringLiteral("Roboto")};
    }
    return {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Univers Else")};
}

void BorvLanguage::ResolveFontFor(const QString &language, const QFont &base)
{
    // The substitutes getFont() registers are named in the font itself rather than registered:
    // the font database then looks up the same families, without touching the substitution
    // table that the GUI thread owns.
    const QString code = StoredCodeFor(language);
    const QString family = FontFamilyFor(code);
    QFont font = base;
    font.setFamily(family);
    font.setFamilies(QStringList{family} + FontSubstitutesFor(code));
    QFontMetrics(font).height();
}

QFont BorvLanguage::getFont() const
{
    QFont font = QApplication::font();
    QFont::removeSubstitutions(font.family());
    const QString family = FontFamilyFor(m_language);
    font.setFamily(family);
    QFont::insertSubstitutions(family, FontSubstitutesFor(m_language));
    return font;
}
