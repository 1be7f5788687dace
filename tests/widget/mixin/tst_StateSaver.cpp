// State saver: snapshots, comparisons by type, and what the journal learns about differences.

#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "widget/mixin/BorvStateSaver.h"

namespace {

class Page : public BorvStateSaver
{
public:
    QHash<QString, QVariant> values;
    void SaveState(QHash<QString, QVariant> &state) override
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            state.insert(it.key(), it.value());
        }
    }
};

}  // namespace

class TestStateSaver : public QObject
{
    Q_OBJECT
private slots:
    void missingKeyComparesEqualAndIsInsertedInvalid()
    {
        Page page;
        QVERIFY(!page.CompareState<bool>("enableExtDI"));
        QVERIFY(page.GetCurrentState().contains("enableExtDI"));
        QVERIFY(page.GetOriginalState().contains("enableExtDI"));
        QVERIFY(!page.GetCurrentState().value("enableExtDI").isValid());
        QVERIFY(!page.GetOriginalState().value("enableExtDI").isValid());
    }

    void compareByType_data()
    {
        QTest::addColumn<QVariant>("original");
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("differs");
        QTest::newRow("text 5 vs int 5 as int")
            << QVariant(QStringLiteral("5")) << QVariant(5) << "int" << false;
        QTest::newRow("text 5 vs int 5 as text")
            << QVariant(QStringLiteral("5")) << QVariant(5) << "QString" << false;
        QTest::newRow("int 3 vs int 4") << QVariant(3) << QVariant(4) << "int" << true;
        QTest::newRow("bool flip") << QVariant(true) << QVariant(false) << "bool" << true;
        QTest::newRow("missing vs false") << QVariant() << QVariant(false) << "bool" << false;
        QTest::newRow("missing vs 0") << QVariant() << QVariant(0) << "int" << false;
        QTest::newRow("missing vs 7") << QVariant() << QVariant(7) << "int" << true;
        const QDateTime utc(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        const QDateTime plusTwo(QDate(2026, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 7200);
        QTest::newRow("same instant, other zone")
            << QVariant(utc) << QVariant(plusTwo) << "QDateTime" << false;
        QTest::newRow("one hour later")
            << QVariant(utc) << QVariant(utc.addSecs(3600)) << "QDateTime" << true;
    }
    void compareByType()
    {
        QFETCH(QVariant, original);
        QFETCH(QVariant, current);
        QFETCH(QString, type);
        QFETCH(bool, differs);
        Page page;
        if (original.isValid()) {
            page.values.insert("restart_day", original);
        }
        page.SaveOriginalState();
        page.values.insert("restart_day", current);
        page.SaveCurrentState();
        bool result = false;
        if (type == "int") {
            result = page.CompareState<int>("restart_day");
        } else if (type == "QString") {
            result = page.CompareState<QString>("restart_day");
        } else if (type == "bool") {
            result = page.CompareState<bool>("restart_day");
        } else {
            result = page.CompareState<QDateTime>("restart_day");
        }
        QCOMPARE(result, differs);
    }

    void exportTakesANewSnapshot()
    {
        Page page;
        page.values.insert("auto_restart_interval", 1);
        page.SaveCurrentState();
        page.values.insert("auto_restart_interval", 2);
        QCOMPARE(page.GetCurrentState().value("auto_restart_interval").toInt(), 1);
        QCOMPARE(page.ExportState().value("auto_restart_interval").toInt(), 2);
        QCOMPARE(page.GetCurrentState().value("auto_restart_interval").toInt(), 2);
    }

    void valueNoLongerWrittenKeepsItsSnapshot()
    {
        Page page;
        page.values.insert("lastRestartTime", QStringLiteral("02:00"));
        page.SaveCurrentState();
        page.SaveOriginalState();
        page.values.clear();
        page.values.insert("enable_force_restart", true);
        page.SaveCurrentState();
        QCOMPARE(page.GetCurrentState().value("lastRestartTime").toString(), QStringLiteral("02:00"));
        QVERIFY(!page.CompareState<QString>("lastRestartTime"));
    }

    void differenceLogLine_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("valuesLogged");
        QTest::newRow("plain setting") << "restart_day" << true;
        QTest::newRow("password") << "ftp_password" << false;
        QTest::newRow("token") << "pushToken" << false;
        QTest::newRow("key") << "encryptKey" << false;
    }
    void differenceLogLine()
    {
        QFETCH(QString, key);
        QFETCH(bool, valuesLogged);
        JournalCapture journal;
        Page page;
        page.values.insert(key, QStringLiteral("old-s3cret"));
        page.SaveOriginalState();
        page.values.insert(key, QStringLiteral("new-s3cret"));
        page.SaveCurrentState();
        QVERIFY(page.CompareState<QString>(key));
        QVERIFY(journal.Contains(QStringLiteral("State '%1' is different").arg(key)));
        QCOMPARE(journal.Contains(QStringLiteral("s3cret")), valuesLogged);
        if (valuesLogged) {
            QVERIFY(journal.Contains(QStringLiteral("(ori, cur) = ('old-s3cret', 'new-s3cret')")));
        }
    }
};

QTEST_GUILESS_MAIN(TestStateSaver)
#include "tst_StateSaver.moc"
