/*
 * Checks how a locale name or a language code turns into the language, display name and font that
 * the client uses. BorvLocale does the plain mappings: locale to code, index to code, and code to
 * string id. BorvLanguage builds on a code, reduces aliases and unknown codes to one stored form,
 * and supplies the translator and the font. Display names take one more step, since the string id
 * from BorvLocale is turned into text by StrTable through whichever translator is installed. The
 * string table is therefore initialised first, and translators, the application font and the font
 * substitution table are state shared by the whole process.
 */
#include <QApplication>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

#include "strings/BorvLanguage.h"
#include "strings/BorvLocale.h"
#include "strings/StrTable.h"

class TestBorvLanguage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots, because the name tests look up keys and texts in the
    // string table.
    void initTestCase() { StrTable::InitStrTable(); }

    void localeToLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        // zh_SG has no rule of its own and gets the result for plain zh, while zh_HK and zh_TW
        // below lead to the other Chinese code.
        QTest::newRow("zh_SG through zh") << "zh_SG"
                                          << "chs";
        QTest::newRow("zh_HK") << "zh_HK"
                               << "cht";
        QTest::newRow("zh_TW") << "zh_TW"
                               << "cht";
        QTest::newRow("en_GB") << "en_GB"
                               << "enu";
        // An unknown, empty or "C" locale ends at enu, so the caller always has a usable code for
        // these.
        QTest::newRow("fi_FI unknown") << "fi_FI"
                                       << "enu";
        QTest::newRow("pt_BR falls to ptg") << "pt_BR"
                                            << "ptg";
        QTest::newRow("nb_NO") << "nb_NO"
                               << "nor";
        QTest::newRow("de_AT") << "de_AT"
                               << "deu";
        QTest::newRow("empty") << ""
                               << "enu";
        QTest::newRow("C") << "C"
                           << "enu";
    }
    void localeToLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(BorvLocale::LanguageForLocaleName(locale), language);
    }

    void supportedList()
    {
        const QStringList list = BorvLocale::getSupportedLanguages();
        // The 21 languages have the indexes 0 to 20. Index 21 is the first one past the end and
        // gives an empty text.
        QCOMPARE(list.size(), 21);
        QCOMPARE(BorvLocale::getLanguageAbbrByID(0), QString("enu"));
        QCOMPARE(BorvLocale::getLanguageAbbrByID(20), QString("csy"));
        QCOMPARE(BorvLocale::getLanguageAbbrByID(21), QString());
    }

    void nameIds_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("enu") << "enu"
                             << "vtry_common_language_enu";
        // Code and key differ here: both deu and its alias ger lead to the key ending in ger. The
        // same goes for esn and spn.
        QTest::newRow("deu") << "deu"
                             << "vtry_common_language_ger";
        QTest::newRow("ger alias") << "ger"
                                   << "vtry_common_language_ger";
        QTest::newRow("esn") << "esn"
                             << "vtry_common_language_spn";
        QTest::newRow("spn alias") << "spn"
                                   << "vtry_common_language_spn";
        QTest::newRow("fre alias") << "fre"
                                   << "vtry_common_language_fre";
        QTest::newRow("krn") << "krn"
                             << "vtry_common_language_krn";
    }
    void nameIds()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QCOMPARE(BorvLocale::GetLanguageStringIdByCode(code), StrTable::LookupStrID(key));
        // If the key were missing from the table, LookupStrID would give -1, and the comparison
        // above would pass for a code that is unknown as well. This check rules that out.
        QVERIFY(BorvLocale::GetLanguageStringIdByCode(code) >= 0);
    }

    // The language list shows each language by its own name, never by its code.
    void everyLanguageHasItsOwnName()
    {
        // The English catalogue holds the languages' own names.
        BorvLanguage english(QStringLiteral("enu"));
        QVERIFY(english.getTranslator());
        QCoreApplication::installTranslator(english.getTranslator());
        // A failing check returns from the slot at once, so the removal is tied to the scope. The
        // guard is declared after the language object and thus runs before the object that
        // supplies the translator is destroyed.
        auto remove =
            qScopeGuard([&english] { QCoreApplication::removeTranslator(english.getTranslator()); });
        for (const QString &code : BorvLocale::getSupportedLanguages()) {
            const QString name = StrTable::LoadStr(BorvLocale::GetLanguageStringIdByCode(code));
            QVERIFY2(!name.isEmpty(), qPrintable(code));
            // Case is ignored so that a code shown in capitals, such as "ENU", is caught too.
            QVERIFY2(name.compare(code, Qt::CaseInsensitive) != 0,
                     qPrintable(code + QStringLiteral(" shows as ") + name));
        }
        QCOMPARE(StrTable::LoadStr(BorvLocale::GetLanguageStringIdByCode(QStringLiteral("tha"))),
                 QStringLiteral("ไทย"));
        QCOMPARE(StrTable::LoadStr(BorvLocale::GetLanguageStringIdByCode(QStringLiteral("jpn"))),
                 QStringLiteral("日本語"));
    }

    void unknownNameId()
    {
        // "def" is a valid setting but not a language, so it has no name. Codes are matched
        // case-sensitively, hence -1 for "ENU".
        QCOMPARE(BorvLocale::GetLanguageStringIdByCode("def"), -1);
        QCOMPARE(BorvLocale::GetLanguageStringIdByCode("ENU"), -1);
    }

    void storedCode_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ger becomes deu") << "ger"
                                         << "deu";
        QTest::newRow("fre becomes fra") << "fre"
                                         << "fra";
        QTest::newRow("spn becomes esn") << "spn"
                                         << "esn";
        // Codes that are not recognised are not kept: they become "def", just like an empty one.
        QTest::newRow("xyz becomes def") << "xyz"
                                         << "def";
        QTest::newRow("empty becomes def") << ""
                                           << "def";
        QTest::newRow("krn kept") << "krn"
                                  << "krn";
    }
    void storedCode()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        BorvLanguage lang(given);
        QCOMPARE(lang.GetStoredCode(), stored);
        // Even when the stored code is "def", the language in use must be a real one from the
        // list.
        QVERIFY(BorvLocale::getSupportedLanguages().contains(lang.getCurrentLanguage()));
    }

    void installedEnglishIsUsed()
    {
        BorvLanguage lang("enu");
        QVERIFY(lang.isLanguageInstalled("enu"));
        QCOMPARE(lang.getLanguageSetting(), QString("enu"));
        QCOMPARE(lang.getCurrentLanguage(), QString("enu"));
        QVERIFY(!lang.isLanguageInstalled("xyz"));
        // Without an argument the setting is "def", the same as for an unknown code.
        BorvLanguage def;
        QCOMPARE(def.getLanguageSetting(), QString("def"));
    }

    void font_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("substitutes");
        QTest::newRow("krn") << "krn"
                             << "WenQuanYi Zen Hei" << QStringList{"Univers Else", "Roboto"};
        QTest::newRow("enu") << "enu"
                             << "Verdana" << QStringList{"WenQuanYi Zen Hei", "Univers Else"};
        // Shares the family Verdana with the row before it. The list must still have exactly two
        // entries, so registering the same family again may not lengthen it.
        QTest::newRow("def uses Verdana") << "def"
                                          << "Verdana" << QStringList{"WenQuanYi Zen Hei", "Univers Else"};
    }
    void font()
    {
        QFETCH(QString, code);
        QFETCH(QString, family);
        QFETCH(QStringList, substitutes);
        BorvLanguage lang(code);
        QCOMPARE(lang.getFont().family(), family);
        QStringList lower;
        for (const QString &s : substitutes) {
            // Qt stores substitute names in small letters, so the expected names are lowered
            // before the comparison. Their order counts as well.
            lower << s.toLower();
        }
        QCOMPARE(QFont::substitutes(family), lower);
    }

    // Resolving a language's font off the GUI thread leaves the application font and the
    // substitution table alone, while the font it resolves is the one getFont() gives.
    void resolveFontOffThread_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("enu") << "enu";
        QTest::newRow("krn") << "krn";
        QTest::newRow("alias ger") << "ger";
        QTest::newRow("unknown") << "xyz";
    }
    void resolveFontOffThread()
    {
        QFETCH(QString, language);
        // The state is recorded before the thread starts. The font is also copied into the lambda,
        // so the worker does not have to ask QApplication for it.
        const QFont appFont = QApplication::font();
        const QStringList substitutions = QFont::substitutions();
        // The code is reduced first, as the constructor would do: "ger" becomes "deu", and "xyz"
        // becomes "def", which uses Verdana.
        const QString family = BorvLanguage::FontFamilyFor(BorvLanguage::StoredCodeFor(language));
        const QStringList substitutes = QFont::substitutes(family);
        std::unique_ptr<QThread> thread(
            QThread::create([language, appFont] { BorvLanguage::ResolveFontFor(language, appFont); }));
        thread->start();
        // The comparisons below mean something only once the worker has finished; the wait is
        // limited to 30 seconds.
        QVERIFY(thread->wait(30000));
        QCOMPARE(QApplication::font(), appFont);
        QCOMPARE(QFont::substitutions(), substitutions);
        QCOMPARE(QFont::substitutes(family), substitutes);
        // Stands last because getFont() on this thread may itself register substitutes, which
        // would disturb the comparisons above.
        QCOMPARE(BorvLanguage(language).getFont().family(), family);
    }
};

QTEST_MAIN(TestBorvLanguage)
#include "tst_BorvLanguage.moc"
