// Language combo box: the list of languages, selection by code, and the selection kept
// across a retranslation.
#include <QApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "common/FixedTranslator.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvLangComboBox.h"

// Drives the language box with the program's own string table and skin, under an English
// translation that initTestCase installs once for the whole application. Each test then builds a
// box of its own, so a selection never carries over from one test to the next. A function ending
// in _data fills a table, and QtTest runs the function of the same name once for each row.
class TestLangComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StrTable::InitStrTable();
        GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                    QStringLiteral(":/skin/vtryc/vtryc_image.json"));
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    void listsDefaultAndTwentyOneLanguages()
    {
        BorvLangComboBox box(nullptr);
        QCOMPARE(box.count(), 22);
        QCOMPARE(box.CurrentLangCode(), QStringLiteral("def"));
        QCOMPARE(box.itemText(0), QStringLiteral("System default"));
        QCOMPARE(box.itemText(5), QStringLiteral("Français"));
        // Index 21 is the last of the 22 entries. The code is stored as item data, apart from the
        // visible text, so it does not change with the language shown.
        QCOMPARE(box.itemData(21).toString(), QStringLiteral("krn"));
        QCOMPARE(box.itemData(3, Qt::ToolTipRole).toString(), QStringLiteral("English"));
    }

    void selectByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("current");
        QTest::newRow("fre") << "fre" << 0 << 5 << "fre";
        // A code that is not found selects the fallback index instead. Index 40 lies past the 22
        // entries and is still returned as given, while the current code is then empty, just as
        // with -1.
        QTest::newRow("file name is not a code") << "deu" << 0 << 0 << "def";
        QTest::newRow("case-sensitive") << "FRE" << 0 << 0 << "def";
        QTest::newRow("empty") << "" << 0 << 0 << "def";
        QTest::newRow("no fallback") << "xyz" << -1 << -1 << "";
        QTest::newRow("fallback past the end") << "xyz" << 40 << 40 << "";
        QTest::newRow("last") << "krn" << 0 << 21 << "krn";
    }
    void selectByCode()
    {
        QFETCH(QString, code);
        QFETCH(int, fallback);
        QFETCH(int, index);
        QFETCH(QString, current);
        BorvLangComboBox box(nullptr);
        QCOMPARE(box.SelectByLangCode(code, fallback), index);
        QCOMPARE(box.CurrentLangCode(), current);
    }

    void selectionSurvivesRetranslation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("after");
        QTest::newRow("fre kept") << "fre"
                                  << "fre";
        QTest::newRow("def kept") << "def"
                                  << "def";
        QTest::newRow("nothing selected gives default") << "none"
                                                        << "def";
    }
    void selectionSurvivesRetranslation()
    {
        QFETCH(QString, code);
        QFETCH(QString, after);
        BorvLangComboBox box(nullptr);
        box.SelectByLangCode(code, -1);
        FixedTranslator german;
        german.texts.insert(QStringLiteral("watermark_LANG_default"), QStringLiteral("Systemstandard"));
        german.texts.insert(QStringLiteral("vtry_common_language_fre"), QStringLiteral("Français"));
        // Qt asks the translator installed last first, so these German texts win over m_english.
        QCoreApplication::installTranslator(&german);
        box.RetranslateUi();
        QCOMPARE(box.CurrentLangCode(), after);
        QCOMPARE(box.itemText(0), QStringLiteral("Systemstandard"));
        QCOMPARE(box.itemText(5), QStringLiteral("Français"));
        QCoreApplication::removeTranslator(&german);
    }

private:
    // Installing a translator does not hand over ownership, so it has to outlive initTestCase and
    // is a member.
    QTranslator m_english;
};

QTEST_MAIN(TestLangComboBox)
#include "tst_LangComboBox.moc"
