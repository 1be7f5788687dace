// The camera status path against the simulator: one stream per server (the host directly, a
// recording server through the host's redirect), scripted changes reaching a client, parts
// without their optional key, failures resetting a server's items and the recovery after them,
// a server reported abnormal, equal re-registration keeping the stream, the last unregistration
// and a destroyed client stopping it, and the sign-out stopping every stream and clearing the
// records. The simulator's raw (unencoded) request form is accepted too.
#include <QtTest>

#include <functional>
#include <memory>

#include "media/net/MultipartFetch.h"
#include "player/camera/CamStatusMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"

namespace tst_CamStatusMgrSim_ {

const int kWaitMs = 15000;

ItemIdentifier Camera(int id, int crvId)
{
    return ItemIdentifier(LAYOUT_ITEM_CAMERA, id, crvId);
}

}  // namespace tst_CamStatusMgrSim_

using namespace tst_CamStatusMgrSim_;

class TestCamStatusMgrSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void oneStreamPerServer();
    void scriptedChangesReachClients();
    void partsWithoutOptionalKeys();
    void failuresResetItems();
    void abnormalServerResetsItems();
    void reportsOfListedServersAreKept();
    void equalRegistrationKeepsStream();
    void lastUnregistrationStopsStream();
    void destroyedClientStopsStream();
    void signOutStopsAllAndClears();
    void rawQueryAccepted();

private:
    void SignIn();
    bool Set(const Json::Value &body);
    Json::Value Streams();
    int OpenStreams() { return Streams()["open"].asInt(); }
    // Registers `client` for the items and waits until every item's record has arrived.
    bool RegisterAndWait(QObject *client, const QSet<ItemIdentifier> &items);
    // Waits for a camera record of the item that passes the test, among the records the
    // manager sent since the one the previous wait found (a control call may let them through
    // before the wait begins).
    bool WaitForCamera(const ItemIdentifier &item, const std::function<bool(const CameraStatusInfo &)> &test);

    SimServer m_sim;
    QString m_sid;
    QList<CameraStatusInfo> m_sent;
    int m_checked = 0;
};

void TestCamStatusMgrSim::initTestCase()
{
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void TestCamStatusMgrSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void TestCamStatusMgrSim::init()
{
    GlobalStore::Reset();
    ClearRecCrvStatusList();
    QVERIFY(m_sim.Reset());
    SignIn();
    CamStatusMgr::CreateInstance();
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    m_sent.clear();
    m_checked = 0;
    connect(mgr, &CamStatusMgr::SigCamStatusChanged, this, [this](const CameraStatusInfo &info) { m_sent.append(info); });
    mgr->SetActivate(true);
    mgr->RegisterCrvInfo(0);
    mgr->RegisterCrvInfo(3);
    Json::Value fast;
    fast["cycle_ms"] = 100;
    QVERIFY(Set(fast));
}

void TestCamStatusMgrSim::cleanup()
{
    CamStatusMgr::FreeInstance();
    QTRY_COMPARE_WITH_TIMEOUT(OpenStreams(), 0, kWaitMs);
}

void TestCamStatusMgrSim::SignIn()
{
    Json::Value account;
    account["account"] = "admin";
    const Json::Value data = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account);
    m_sid = QString::fromStdString(data["data"]["sid"].asString());
    QVERIFY(!m_sid.isEmpty());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), m_sid, false, QString(), QString());
    info->SetUserName(QStringLiteral("admin"));
    info->SetLmxStandaloneMode(false);
    info->SetUid(1024);
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy loaded(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    QVERIFY(loaded.wait(kWaitMs));
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    QVERIFY(serversDone.last().at(0).toBool());
}

bool TestCamStatusMgrSim::Set(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), body)["success"].asBool();
}

Json::Value TestCamStatusMgrSim::Streams()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/cam_status"))["data"];
}

bool TestCamStatusMgrSim::RegisterAndWait(QObject *client, const QSet<ItemIdentifier> &items)
{
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    mgr->RegisterClient(client, items, nullptr);
    return QTest::qWaitFor(
        [&] {
            for (const ItemIdentifier &item : items)
                if (!mgr->HasStatus(item))
                    return false;
            return true;
        },
        kWaitMs);
}

bool TestCamStatusMgrSim::WaitForCamera(const ItemIdentifier &item,
                                        const std::function<bool(const CameraStatusInfo &)> &test)
{
    return QTest::qWaitFor(
        [&] {
            for (; m_checked < m_sent.size(); ++m_checked) {
                const CameraStatusInfo &info = m_sent.at(m_checked);
                if (info.key == item && test(info)) {
                    ++m_checked;
                    return true;
                }
            }
            return false;
        },
        kWaitMs);
}

void TestCamStatusMgrSim::oneStreamPerServer()
{
    QObject view;
    QObject list;
    QVERIFY(RegisterAndWait(&view, {Camera(1, 0), Camera(12, 3), ItemIdentifier(LAYOUT_ITEM_IOMODULE, 4, 3)}));
    QVERIFY(RegisterAndWait(&list, {Camera(2, 0), ItemIdentifier(LAYOUT_ITEM_POS, 7, 0),
                                    ItemIdentifier(LAYOUT_ITEM_IPSPEAKER, 9, 0)}));
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    QCOMPARE(mgr->GetStreamServers(), (QList<int>{0, 3}));
    QTRY_COMPARE_WITH_TIMEOUT(OpenStreams(), 2, kWaitMs);
    // The second client restarted the host's stream with both clients' items.
    const Json::Value requests = Streams()["requests"];
    const Json::Value &last = requests[requests.size() - 1];
    QCOMPARE(last["crvId"].asInt(), 0);
    const QStringList ids = QString::fromStdString(last["id_list"].asString()).split(',');
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()), (QSet<QString>{"1", "2"}));
    QCOMPARE(QString::fromStdString(last["posIds"].asString()), QStringLiteral("7"));
    QCOMPARE(QString::fromStdString(last["speakerIds"].asString()), QStringLiteral("9"));
    QVERIFY(!last["raw"].asBool());
    bool redirected = false;
    for (const Json::Value &request : requests) {
        if (request["crvId"].asInt() == 3) {
            redirected = true;
            QCOMPARE(QString::fromStdString(request["id_list"].asString()), QStringLiteral("12"));
            QCOMPARE(QString::fromStdString(request["iomoduleIds"].asString()), QStringLiteral("4"));
        }
    }
    QVERIFY(redirected);
    QCOMPARE(mgr->GetCameraStatus(Camera(12, 3)).connStatus, 1);
    QCOMPARE(mgr->GetCameraStatus(ItemIdentifier(LAYOUT_ITEM_IPSPEAKER, 9, 0)).connStatus, 1);
    QCOMPARE(mgr->GetIoModuleStatus(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 4, 3)).status, 1);
}

void TestCamStatusMgrSim::scriptedChangesReachClients()
{
    QObject view;
    QVERIFY(RegisterAndWait(&view, {Camera(12, 3), ItemIdentifier(LAYOUT_ITEM_IOMODULE, 4, 3)}));
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    QSignalSpy reload(mgr, &CamStatusMgr::SigNeedToReloadAlert);
    QSignalSpy itemAlerts(mgr, &CamStatusMgr::SigItemAlertChanged);
    QSignalSpy ioChanges(mgr, &CamStatusMgr::SigIoModuleStatusChanged);
    Json::Value change;
    change["item"]["crvId"] = 3;
    change["item"]["type"] = "camera";
    change["item"]["id"] = 12;
    change["item"]["connStatus"] = 15;
    change["item"]["volume"] = 20;
    change["item"]["mute"] = 1;
    change["item"]["di"] = 2;
    change["alertTime"].append(1700000000);
    change["alertTime"].append(1700000005);
    QVERIFY(Set(change));
    QVERIFY(WaitForCamera(Camera(12, 3), [](const CameraStatusInfo &info) {
        return info.connStatus == 15 && info.volume == 20 && info.mute && info.diAlert == 2;
    }));
    QTRY_VERIFY_WITH_TIMEOUT(reload.count() >= 2, kWaitMs);
    QCOMPARE(reload.at(0).at(0).toBool(), true);
    QCOMPARE(reload.at(1).at(0).toBool(), false);
    // The DI alert travels in the key's DI port index.
    QTRY_VERIFY_WITH_TIMEOUT(!itemAlerts.isEmpty(), kWaitMs);
    QCOMPARE(itemAlerts.last().at(0).value<ItemIdentifier>().GetDIPortIdx(), 2);
    Json::Value module;
    module["item"]["crvId"] = 3;
    module["item"]["type"] = "iomodule";
    module["item"]["id"] = 4;
    module["item"]["status"] = 3;
    QVERIFY(Set(module));
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetIoModuleStatus(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 4, 3)).status == 3, kWaitMs);
    QVERIFY(!ioChanges.isEmpty());
}

void TestCamStatusMgrSim::partsWithoutOptionalKeys()
{
    JournalCapture journal;
    Json::Value omit;
    omit["omit"] = "speakerStatus";
    QVERIFY(Set(omit));
    QObject view;
    QVERIFY(RegisterAndWait(&view, {Camera(1, 0)}));
    // Empty parts count as good ones: the stream stays and nothing is reset.
    Json::Value empty;
    empty["empty"] = true;
    QVERIFY(Set(empty));
    const int parts = Streams()["parts"].asInt();
    QTRY_VERIFY_WITH_TIMEOUT(Streams()["parts"].asInt() >= parts + 5, kWaitMs);
    QCOMPARE(CamStatusMgr::GetInstance()->GetCameraStatus(Camera(1, 0)).connStatus, 1);
    QCOMPARE(Streams()["requests"].size(), 1u);
    QVERIFY(!journal.Contains(QStringLiteral("Incorrect multipart data")));
}

void TestCamStatusMgrSim::failuresResetItems()
{
    QObject view;
    QVERIFY(RegisterAndWait(&view, {Camera(12, 3), ItemIdentifier(LAYOUT_ITEM_POS, 7, 3)}));
    // Parts without "timestamp=" are rejected: three in a row reset the server's items.
    Json::Value omit;
    omit["omit"] = "timestamp";
    QVERIFY(Set(omit));
    QVERIFY(WaitForCamera(Camera(12, 3),
                          [](const CameraStatusInfo &info) { return info.connStatus == 0 && info.posStatus == 9; }));
    omit["omit"] = Json::Value();
    QVERIFY(Set(omit));
    QVERIFY(WaitForCamera(Camera(12, 3), [](const CameraStatusInfo &info) { return info.connStatus == 1; }));
    // A dropped stream whose reconnects are refused: reset again, then back once accepted.
    Json::Value drop;
    drop["drop"] = true;
    drop["refuse"] = 4;
    QVERIFY(Set(drop));
    QVERIFY(WaitForCamera(ItemIdentifier(LAYOUT_ITEM_POS, 7, 3),
                          [](const CameraStatusInfo &info) { return info.posStatus == 9; }));
    QVERIFY(WaitForCamera(Camera(12, 3), [](const CameraStatusInfo &info) { return info.connStatus == 1; }));
    QCOMPARE(CamStatusMgr::GetInstance()->GetStreamServers(), QList<int>{3});
}

void TestCamStatusMgrSim::abnormalServerResetsItems()
{
    // The server list's servers are remembered at activation; server 3 starts normal.
    QCOMPARE(GetRecCrvStatus(QStringLiteral("3")), 0);
    QObject view;
    QVERIFY(RegisterAndWait(&view, {Camera(12, 3), Camera(1, 0)}));
    Json::Value abnormal;
    abnormal["crvStatus"]["3"] = 2;
    QVERIFY(Set(abnormal));
    QVERIFY(WaitForCamera(Camera(12, 3),
                          [](const CameraStatusInfo &info) { return info.connStatus == 0 && info.posStatus == 9; }));
    QCOMPARE(GetRecCrvStatus(QStringLiteral("3")), 2);
    // The host's own stream is never abnormal.
    QCOMPARE(CamStatusMgr::GetInstance()->GetCameraStatus(Camera(1, 0)).connStatus, 1);
}

// The host's stream reports every recording server of its list (here 3 and 5): each is known,
// so each report is kept, and no line is written for it, part after part.
void TestCamStatusMgrSim::reportsOfListedServersAreKept()
{
    JournalCapture journal;
    QObject view;
    QVERIFY(RegisterAndWait(&view, {Camera(1, 0)}));
    Json::Value report;
    report["crvStatus"]["5"] = 4;
    QVERIFY(Set(report));
    QTRY_COMPARE_WITH_TIMEOUT(GetRecCrvStatus(QStringLiteral("5")), 4, kWaitMs);
    QCOMPARE(GetRecCrvStatus(QStringLiteral("3")), 0);
    QVERIFY2(!journal.Contains(QStringLiteral("Can't find crv")), qPrintable(journal.Lines().join('\n')));
    // A sign-out forgets them: the next user's host may manage others.
    CamStatusMgr::GetInstance()->SetActivate(false);
    QCOMPARE(GetRecCrvStatus(QStringLiteral("5")), -1);
}

void TestCamStatusMgrSim::equalRegistrationKeepsStream()
{
    QObject view;
    QVERIFY(RegisterAndWait(&view, {Camera(1, 0), Camera(2, 0)}));
    const Json::Value::ArrayIndex before = Streams()["requests"].size();
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    QSignalSpy changes(mgr, &CamStatusMgr::SigCamStatusChanged);
    mgr->RegisterClient(&view, {Camera(2, 0), Camera(1, 0)}, nullptr);
    // The records come again on the next pass of the event loop, from what is stored.
    QVERIFY(changes.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(changes.count() >= 2, kWaitMs);
    QTest::qWait(300);
    QCOMPARE(Streams()["requests"].size(), before);
    QCOMPARE(OpenStreams(), 1);
    // Another item set is a new request.
    mgr->RegisterClient(&view, {Camera(1, 0)}, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(Streams()["requests"].size(), before + 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(OpenStreams(), 1, kWaitMs);
}

void TestCamStatusMgrSim::lastUnregistrationStopsStream()
{
    QObject view;
    QObject list;
    QVERIFY(RegisterAndWait(&view, {Camera(12, 3)}));
    QVERIFY(RegisterAndWait(&list, {Camera(12, 3)}));
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    mgr->UnregisterClient(&view);
    QCOMPARE(mgr->GetStreamServers(), QList<int>{3});
    mgr->UnregisterClient(&list);
    QVERIFY(mgr->GetStreamServers().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(OpenStreams(), 0, kWaitMs);
    // The records stay and go out again when a client shows the item anew.
    QVERIFY(mgr->HasStatus(Camera(12, 3)));
    QSignalSpy changes(mgr, &CamStatusMgr::SigCamStatusChanged);
    mgr->RegisterClient(&view, {Camera(12, 3)}, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!changes.isEmpty(), kWaitMs);
}

void TestCamStatusMgrSim::destroyedClientStopsStream()
{
    auto view = std::make_unique<QObject>();
    QVERIFY(RegisterAndWait(view.get(), {Camera(1, 0)}));
    QTRY_COMPARE_WITH_TIMEOUT(OpenStreams(), 1, kWaitMs);
    view.reset();
    QVERIFY(CamStatusMgr::GetInstance()->GetStreamServers().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(OpenStreams(), 0, kWaitMs);
}

void TestCamStatusMgrSim::signOutStopsAllAndClears()
{
    QObject view;
    QVERIFY(RegisterAndWait(&view, {Camera(1, 0), Camera(12, 3)}));
    QTRY_COMPARE_WITH_TIMEOUT(OpenStreams(), 2, kWaitMs);
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    QSignalSpy changes(mgr, &CamStatusMgr::SigCamStatusChanged);
    mgr->SetActivate(false);
    QVERIFY(mgr->GetStreamServers().isEmpty());
    QVERIFY(!mgr->HasStatus(Camera(1, 0)));
    QVERIFY(!mgr->HasStatus(Camera(12, 3)));
    QTRY_COMPARE_WITH_TIMEOUT(OpenStreams(), 0, kWaitMs);
    // Nothing that was still on its way shows after the sign-out.
    QTest::qWait(300);
    QVERIFY(changes.isEmpty());
    QVERIFY(!mgr->HasStatus(Camera(1, 0)));
    // Inactive: a registration is refused and starts nothing.
    mgr->RegisterClient(&view, {Camera(1, 0)}, nullptr);
    QVERIFY(mgr->GetStreamServers().isEmpty());
}

void TestCamStatusMgrSim::rawQueryAccepted()
{
    // The unencoded form of the direct request, quotes as they stand.
    const QByteArray path = QByteArray("/webapi/") + QByteArray(55, '_') +
                            "entry.cgi?api=BORV.Vantory.Camera.Status&version=3&method=Cycle&id_list=\"1,2\""
                            "&iomoduleIds=\"\"&posIds=\"\"&speakerIds=\"\"&ivaIds=\"\"&cycle_time=1.000000"
                            "&includeDeleted=true";
    const QByteArray cookie = "id=" + m_sid.toLatin1();
    MultipartFetch fetch("127.0.0.1", m_sim.Port(), path.constData(), "0", "", cookie.constData(), false);
    unsigned size = 0;
    char header[512] = {};
    QCOMPARE(fetch.NextPartInfo(size, header, sizeof(header)), 0);
    QByteArray body(int(size) + 1, '\0');
    QCOMPARE(fetch.FetchContent(reinterpret_cast<unsigned char *>(body.data()), unsigned(body.size())), 0);
    QVERIFY(body.contains("status=[1 1 0 0 50 0"));
    QVERIFY(body.contains("[2 1 0 0 50 0"));
    fetch.AbortConnection();
    const Json::Value requests = Streams()["requests"];
    QVERIFY(requests[requests.size() - 1]["raw"].asBool());
    QCOMPARE(requests[requests.size() - 1]["id_list"].asString(), std::string("1,2"));
    // Without the sign-in cookie there is no stream.
    MultipartFetch refused("127.0.0.1", m_sim.Port(), path.constData(), "0", "", "", false);
    QVERIFY(refused.NextPartInfo(size, header, sizeof(header)) != 0);
}

QTEST_GUILESS_MAIN(TestCamStatusMgrSim)
#include "tst_CamStatusMgrSim.moc"
