#pragma once
// The translator of the running client for one language code, with the font family that
// suits that language. "def" stands for "follow the system".

#include <QFont>
#include <QString>
#include <QTranslator>

class BorvLanguage : public QTranslator
{
    Q_OBJECT
public:
    BorvLanguage();
    explicit BorvLanguage(const QString &language);

    void Init();
    QString getLanguageSetting() const;
    QString getCurrentLanguage() const;
    QString getDefaultLanguage() const;
    bool isLanguageInstalled(const QString &code) const;
    static bool IsLangSupported(const QString &code);
    QFont getFont() const;
    QTranslator *getTranslator() { return this; }
    // The code as stored at construction ("def" or one of the supported codes).
    QString GetStoredCode() const { return m_language; }

    // The font family for a stored code and the substitutes registered for it.
    static QString FontFamilyFor(const QString &storedCode);
    static QStringList FontSubstitutesFor(const QString &storedCode);

private:
    QString m_language;
};
