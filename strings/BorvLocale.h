#pragma once
// Static language data of the client: the supported language codes, the string ids of
// their display names and the choice of a default language from the system locale.

#include <QString>
#include <QStringList>

class BorvLocale
{
public:
    static const QStringList &getSupportedLanguages();
    static QString getLanguageAbbrByID(unsigned int index);
    // The string-table id of the language's own name; -1 for an unknown code.
    static int GetLanguageStringIdByCode(const QString &code);
    static bool isLanguageInstalled(const QString &code);
    static QString getDefaultLanguage();

    // The language a locale name (for example "zh_TW") maps to, through its language part
    // when the full name is not listed; "enu" when neither is. No installation check.
    static QString LanguageForLocaleName(const QString &localeName);
    // Maps a server alias ("ger", "fre", "spn") to the client's code; others unchanged.
    static QString MapServerAlias(const QString &code);
};
