// Variables set while another thread may read the environment: every array a reader took before
// a change stays whole, however many changes follow (setenv's own may free the one it replaces),
// and the variable reads as set; an existing value is kept when asked.
#include <QtTest>

#include <unistd.h>

#include <vector>

#include "platform/ProcessEnvironment.h"

class tst_ProcessEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void heldArraysStayWhole();
    void keepExisting_data();
    void keepExisting();
};

void tst_ProcessEnvironment::heldArraysStayWhole()
{
    struct Held
    {
        char **array;
        std::vector<char *> entries;
    };
    std::vector<Held> held;
    for (int i = 0; i < 4; ++i) {
        Held now{environ, {}};
        for (char **entry = environ; *entry != nullptr; ++entry) {
            now.entries.push_back(*entry);
        }
        held.push_back(now);
        // A new variable, then the same one changed.
        ProcessEnvironment::Set(i % 2 == 0 ? "VANTORY_ENV_NEW" : "VANTORY_ENV_SAME", QByteArray::number(i));
        ProcessEnvironment::Set("VANTORY_ENV_SAME", QByteArray::number(i * 10));
    }
    for (const Held &before : held) {
        for (size_t i = 0; i < before.entries.size(); ++i) {
            QVERIFY(before.array[i] == before.entries[i]);
        }
        QVERIFY(before.array[before.entries.size()] == nullptr);
    }
    QCOMPARE(qgetenv("VANTORY_ENV_NEW"), QByteArray("2"));
    QCOMPARE(qgetenv("VANTORY_ENV_SAME"), QByteArray("30"));
    int same = 0;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        same += qstrncmp(*entry, "VANTORY_ENV_SAME=", 17) == 0 ? 1 : 0;
    }
    QCOMPARE(same, 1);
    qunsetenv("VANTORY_ENV_NEW");
    qunsetenv("VANTORY_ENV_SAME");
}

void tst_ProcessEnvironment::keepExisting_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("unset") << QByteArray() << true << QByteArray("1");
    QTest::newRow("empty") << QByteArray() << false << QByteArray("1");
    QTest::newRow("a value") << QByteArray("0") << false << QByteArray("0");
}

void tst_ProcessEnvironment::keepExisting()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, unset);
    QFETCH(QByteArray, after);
    if (unset) {
        qunsetenv("VANTORY_ENV_KEEP");
    } else {
        qputenv("VANTORY_ENV_KEEP", before);
    }
    ProcessEnvironment::Set("VANTORY_ENV_KEEP", "1", true);
    QCOMPARE(qgetenv("VANTORY_ENV_KEEP"), after);
    qunsetenv("VANTORY_ENV_KEEP");
}

QTEST_GUILESS_MAIN(tst_ProcessEnvironment)
#include "tst_ProcessEnvironment.moc"
