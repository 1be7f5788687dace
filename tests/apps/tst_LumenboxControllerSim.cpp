// The decoder-device controller against the simulator: the device list loads with every record
// typed, a configuring device seen until the server says it is ready; a failed list keeps the one
// held and says so; the time zones load, and a failed, a malformed (three elements, members
// missing) and a dropped "TimeGet" each say so without touching what is held, the next request
// loading again.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/lumenbox/LumenboxController.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "desktop/AppSignaler.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

// Each test builds its own controller and spies, then steers the server through Control(), starts
// a load and waits for the done or failed signal. The simulator, the web API manager and the
// stores are set up once and shared by the whole run, so only the sign-in is repeated for each
// test.
class tst_LumenboxControllerSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void deviceList();
    void timezones_data();
    void timezones();

private:
    // Posts the parsed JSON to a control path and hands back the reply's "success" member. Callers
    // wrap it in QVERIFY, so a refused control ends the test instead of letting it run against an
    // unchanged server.
    bool Control(const QString &path, const char *json)
    {
        return m_sim.Control("POST", path, ParseJsonOk(json))["success"].asBool();
    }

    QTemporaryDir m_home;
    SimServer m_sim;
};

void tst_LumenboxControllerSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Qt takes its configuration directory from this variable on Unix-like systems, so it is set
    // before the rest of the setup can read it. The temporary directory goes away with m_home.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(InitKitTestEnv(false));
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_LumenboxControllerSim::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    // Objects released with deleteLater() wait for an event loop. The null receiver flushes such
    // deletions for all objects of this thread by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_LumenboxControllerSim::init()
{
    // QtTest calls init() before each data row as well, so the six time zone rows each start with
    // a new sign-in.
    RecSimSession::SignIn(m_sim, "admin", false);
}

void tst_LumenboxControllerSim::deviceList()
{
    QWidget window;
    LumenboxController controller(&window);
    QSignalSpy done(&controller, &LumenboxController::SigLoadLmxListDone);
    QSignalSpy failed(&controller, &LumenboxController::SigLoadLmxListFailed);
    QCOMPARE(controller.GetCrvId(), 0);

    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaitMs);
    QCOMPARE(controller.GetTotalLmxCount(), 13);
    QVERIFY(controller.HasLmxConfiguring());
    QVERIFY(controller.IsLmxNameExisted(QStringLiteral("Loading dock")));
    QVERIFY(controller.IsLmxIpExisted(QStringLiteral("127.0.0.41")));
    QVERIFY(controller.IsLmxMacExisted(QStringLiteral("00:11:32:4C:00:0D")));
    // The name check is case-sensitive: "Loading dock" is held, "loading dock" is not.
    QVERIFY(!controller.IsLmxNameExisted(QStringLiteral("loading dock")));
    Json::Value dhcp;
    controller.GetFilteredLmxList(QStringLiteral("DHCP"), dhcp);
    QCOMPARE(dhcp.size(), 3u);

    // A failed list keeps the one held.
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"fail": "Enum", "code": 119})"));
    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    // The done count stays at 1, so a failed load ends in the failed signal alone.
    QCOMPARE(done.count(), 1);
    QCOMPARE(controller.GetTotalLmxCount(), 13);

    // A list in which nothing configures (device 9 of the fixture never ends).
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"generate": 3})"));
    controller.LoadLmxList();
    // The spy counts from the start of the test: the first load gave 1, the failed one added
    // nothing, this one makes 2.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, kWaitMs);
    QCOMPARE(controller.GetTotalLmxCount(), 3);
    QVERIFY(!controller.HasLmxConfiguring());

    // A list of another kind reads as no list.
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"enumReply": {"LMX": "broken", "total": 3}})"));
    controller.LoadLmxList();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 3, kWaitMs);
    // The malformed reply still ends in the done signal, and its "total" of 3 is not believed: the
    // count is that of the records really read, here 0.
    QCOMPARE(controller.GetTotalLmxCount(), 0);
    // With no records held, even an empty value for a field counts as not existing.
    QVERIFY(!controller.IsLmxFieldExisted(QStringLiteral("mask"), QString()));
    QVERIFY(Control(QStringLiteral("/__sim/lumenbox"), R"({"enumReply": null})"));
}

// Each row is the body posted to the system control. The first two make the request itself fail;
// the other four let it succeed with a reply of the wrong shape, and all must end the same way.
void tst_LumenboxControllerSim::timezones_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::newRow("failed") << QByteArray(R"({"timeFail": "get", "code": 117})");
    QTest::newRow("dropped") << QByteArray(R"({"timeFail": "get", "drop": true})");
    // The first two elements alone have the usual places for the zone list and the settings; the
    // third makes the length wrong.
    QTest::newRow("three elements") << QByteArray(
        R"({"timeGetReply": [{"data": {"zonedata": []}}, {"data": {}}, {}]})");
    QTest::newRow("no zonedata") << QByteArray(
        R"({"timeGetReply": [{"data": {}}, {"data": {"timezone": "Paris"}}]})");
    QTest::newRow("no settings") << QByteArray(R"({"timeGetReply": [{"data": {"zonedata": []}}, {}]})");
    QTest::newRow("object") << QByteArray(R"({"timeGetReply": {"timezone": "Paris"}})");
}

void tst_LumenboxControllerSim::timezones()
{
    QFETCH(QByteArray, control);
    QWidget window;
    LumenboxController controller(&window);
    QSignalSpy done(&controller, &LumenboxController::SigLoadTimezoneDone);
    QSignalSpy failed(&controller, &LumenboxController::SigLoadTimezoneFailed);

    QVERIFY(Control(QStringLiteral("/__sim/system"), control.constData()));
    controller.LoadTimezone();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QCOMPARE(done.count(), 0);
    QVERIFY(controller.GetTimezoneList().isEmpty());
    QVERIFY(controller.GetSysTimezone().isEmpty());

    // The retry loads.
    controller.LoadTimezone();
    // No control is posted between the two loads, so this success shows that the fault applied to
    // one request only.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaitMs);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(controller.GetSysTimezone(), QStringLiteral("Amsterdam"));
    // Each pair holds the display text first and the zone's short name second; GetSysTimezone()
    // returns the short name, so it can be looked up among the second members.
    QVERIFY(controller.GetTimezoneList().contains(
        qMakePair(QStringLiteral("(GMT+01:00) Amsterdam, Berlin, Rome"), QStringLiteral("Amsterdam"))));
}

QTEST_MAIN(tst_LumenboxControllerSim)
#include "tst_LumenboxControllerSim.moc"
