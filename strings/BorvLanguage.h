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
    // The code a language setting is kept as: a supported code (a server's alias mapped), else
    // "def".
    static QString StoredCodeFor(const QString &language);
    // Resolves, on the calling thread, the font getFont() gives for a language setting over a
    // base font, with the fallback families of the family and its substitutes: fontconfig's
    // sorts of those are kept process-wide, so the first text drawn in that font afterwards
    // finds them done. Changes no process-wide font setting; any thread.
    static void ResolveFontFor(const QString &language, const QFont &base);

private:
    QString m_language;
};
