/*
 * Checks the lookups that answer questions about recording servers: online status, source type,
 * stored statuses, cookies, addresses, models and the mapping to output coordinates. Several of
 * them read process-wide stores, so the tests write the store first and then ask the free function
 * for the result. Server id 0 stands for the host itself, and ids such as 99 or 4242 are used as
 * unknown servers.
 */
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"

class TestServerLookupUtils : public QObject
{
    Q_OBJECT
private slots:
    void onlineStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("online");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("14") << 14 << true;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("15") << 15 << false;
    }
    void onlineStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, online);
        QCOMPARE(IsCrvOnlineSts(status), online);
    }

    void srcType()
    {
        QVERIFY(IsCrvSrcType(0) && IsCrvSrcType(1) && IsCrvSrcType(2));
        QVERIFY(!IsCrvSrcType(3) && !IsCrvSrcType(-1));
    }

    // The status list is global to the process, hence the clearing at both ends. An id without an
    // entry reads as -1, and setting an id again replaces its status.
    void recCrvStatus()
    {
        ClearRecCrvStatusList();
        QCOMPARE(GetRecCrvStatus("3"), -1);
        SetRecCrvStatus("3", 2);
        QCOMPARE(GetRecCrvStatus("3"), 2);
        SetRecCrvStatus("3", 5);
        SetRecCrvStatus("10", 0);
        QCOMPARE(GetRecCrvStatus("3"), 5);
        // The ids are appended to what the string already holds, with a comma only where something
        // precedes them. As texts, "10" sorts before "3" because '1' is less than '3'.
        QString ids = "7";
        GetRecCrvIdList(ids);
        QCOMPARE(ids, QString("7,10,3"));  // key order of the texts
        QString fresh;
        GetRecCrvIdList(fresh);
        QCOMPARE(fresh, QString("10,3"));
        ClearRecCrvStatusList();
        QCOMPARE(GetRecCrvStatus("3"), -1);
    }

    void cookies_data()
    {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("dual");
        QTest::addColumn<QString>("cookie");
        QTest::newRow("plain") << "abc"
                               << ""
                               << "id=abc";
        // The second cookie part appears only with a non-empty dual value; an empty session id
        // still leaves the "id=" prefix.
        QTest::newRow("dual auth") << "abc"
                                   << "d1"
                                   << "id=abc; vnt_dual_auth=d1";
        QTest::newRow("signed out") << ""
                                    << ""
                                    << "id=";
    }
    void cookies()
    {
        QFETCH(QString, sid);
        QFETCH(QString, dual);
        QFETCH(QString, cookie);
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetConnectionInfo("10.0.0.2", 5000, sid, false, QString(), QString());
        info->SetDualAuthCookie(dual);
        QCOMPARE(GetCookie(0), cookie);
        QCOMPARE(GetCookie(4242), QString("id="));  // unknown server: empty session id
        info->Reset();
    }

    void hostLookups()
    {
        GlobalStore::GetServerList()->SetLocalhostConnectionInfo("10.1.2.3", 5001, "s", true);
        QCOMPARE(GetMasterIp(), QString("10.1.2.3"));
        QCOMPARE(GetServerIp(0), QString("10.1.2.3"));
        QCOMPARE(GetServerHttpPort(0), 5001);
        QCOMPARE(GetSlaveCrvIp(0), QString("10.1.2.3"));
        QCOMPARE(GetServerIp(99), QString());  // unknown server
        // The port stored for the host, 5001, does not show up here: the local machine's port is a
        // separate value and stays 0.
        QCOMPARE(GetLocalMachinePort(), 0);
        GlobalStore::GetServerList()->SetLocalhostModel("DS-NVR1218");
        QVERIFY(IsNvrModel(0));
        QVERIFY(!IsQuillet(0));
        QVERIFY(!IsNvrModel(99));
        // The model is replaced in place, so the same id 0 now answers differently.
        GlobalStore::GetServerList()->SetLocalhostModel("quillet");
        QVERIFY(IsQuillet(0));
    }

    void mapToVoDev_data()
    {
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("margin");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("rect");
        // The margin is taken off both sides before scaling: x = (10 + 2) * 1.5 = 18, y = 2 * 1.5
        // = 3, width = (100 - 4) * 1.5 = 144, height = (50 - 4) * 1.5 = 69.
        QTest::newRow("scale 1.5") << QPoint(10, 0) << QSize(100, 50) << 2 << 1.5 << QRect(18, 3, 144, 69);
        QTest::newRow("half rounds up") << QPoint(1, 1) << QSize(3, 3) << 0 << 1.5 << QRect(2, 2, 5, 5);
        // Halves go towards positive infinity: -1.5 becomes -1, where rounding away from zero
        // would give -2.
        QTest::newRow("negative half rounds up")
            << QPoint(-1, 0) << QSize(2, 2) << 0 << 1.5 << QRect(-1, 0, 3, 3);
        QTest::newRow("identity") << QPoint(5, 6) << QSize(7, 8) << 0 << 1.0 << QRect(5, 6, 7, 8);
    }
    void mapToVoDev()
    {
        QFETCH(QPoint, corner);
        QFETCH(QSize, size);
        QFETCH(int, margin);
        QFETCH(double, scale);
        QFETCH(QRect, rect);
        QCOMPARE(MapRectToVoDev(corner, size, margin, scale), rect);
    }

    void targetPredicates()
    {
        QVERIFY(!IsNvr());
        QVERIFY(!IsNvrLocalFile(true));
        QVERIFY(!IsNvrLocalFile(false));
        QVERIFY(!IsBasicMode());
    }
};

// Creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestServerLookupUtils)
#include "tst_ServerLookupUtils.moc"
