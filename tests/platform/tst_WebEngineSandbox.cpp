// The web engine's sandbox at start-up: turned off for root only, and a choice the user made
// already in the environment left as it is.
#include <QtTest>

#include "platform/WebEngineSandbox.h"

// Runs WebEngineSandbox::Decide over a table of user ids, variable values and flag strings, and
// compares the choice it returns with the row's. The uid is an argument, so the root rows need no
// root to run. Each row then passes the expected choice to JournalText.
class tst_WebEngineSandbox : public QObject
{
    Q_OBJECT
private slots:
    void decide_data();
    void decide();
};

void tst_WebEngineSandbox::decide_data()
{
    QTest::addColumn<unsigned>("euid");
    QTest::addColumn<QByteArray>("disable");
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<int>("choice");
    QTest::newRow("root, nothing set") << 0u << QByteArray() << QByteArray() << int(WebEngineSandbox::TURNED_OFF);
    QTest::newRow("root, other flags")
        << 0u << QByteArray() << QByteArray("--disable-gpu") << int(WebEngineSandbox::TURNED_OFF);
    // The doubled blank puts an empty piece between the flags, which must not hide the second one.
    QTest::newRow("root, flag among others")
        << 0u << QByteArray() << QByteArray("--disable-gpu  --no-sandbox") << int(WebEngineSandbox::ALREADY_OFF);
    QTest::newRow("root, variable set") << 0u << QByteArray("1") << QByteArray() << int(WebEngineSandbox::ALREADY_OFF);
    // The flag has to match as a whole word: a plain substring search would find it here and
    // answer ALREADY_OFF.
    QTest::newRow("root, flag's look-alike")
        << 0u << QByteArray() << QByteArray("--no-sandboxes") << int(WebEngineSandbox::TURNED_OFF);
    QTest::newRow("user") << 1000u << QByteArray() << QByteArray() << int(WebEngineSandbox::KEPT);
    QTest::newRow("user, variable set")
        << 1000u << QByteArray("1") << QByteArray() << int(WebEngineSandbox::ALREADY_OFF);
}

void tst_WebEngineSandbox::decide()
{
    QFETCH(unsigned, euid);
    QFETCH(QByteArray, disable);
    QFETCH(QByteArray, flags);
    QFETCH(int, choice);
    QCOMPARE(int(WebEngineSandbox::Decide(euid, disable, flags)), choice);
    // Only KEPT has no text for the journal.
    QCOMPARE(QByteArray(WebEngineSandbox::JournalText(WebEngineSandbox::Choice(choice))).isEmpty(),
             choice == int(WebEngineSandbox::KEPT));
}

QTEST_APPLESS_MAIN(tst_WebEngineSandbox)
#include "tst_WebEngineSandbox.moc"
