// The feature stores against the simulator: the source list's loads (in one request and in
// parts, with the restart when the parts disagree), each store's load and push updates, the
// coupling with the server list, and a reset that leaves nothing of the previous server.
#include <QtTest>

#include "ReplyRecorder.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvEmapInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/LvStmKeyList.h"
#include "store/StoreLinks.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"

namespace {
// Upper bound for a single wait, in milliseconds. The waits below end as soon as their condition
// holds, so the full time is spent only when a test is about to fail.
const int kWaitMs = 20000;

// Sorted, so that comparisons do not depend on the order in which replies or parts arrived.
// Duplicates stay in the result, so a camera stored twice makes a comparison fail.
QList<int> Ids(const QList<BorvDevInfo> &list)
{
    QList<int> ids;
    for (const BorvDevInfo &dev : list) {
        ids.append(dev.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}
}  // namespace

// Qt Test runs the private slots as tests, with init() before each test function and each data
// row, so a test starts from emptied stores and a fresh sign-in. The helpers are plain private
// methods, which keeps them from being run as tests.
class tst_FeatureStoresSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sourcesLoad();
    void splitLoadParameters_data();
    void splitLoadParameters();
    void idsHashRestart();
    void otherStoresLoad();
    void layoutsFollowServices_data();
    void layoutsFollowServices();
    void pushUpdates();
    void serverListCoupling();
    void resetLeavesNothing();

private:
    void SignIn();
    Json::Value Camera(const Json::Value &entries, int index);
    Json::Value Entries(const char *api, const char *method);
    void Preload();
    bool Change(const char *body);
    void OpenPush();

    // One simulator serves the whole run; init() resets it in place instead of starting another.
    SimServer m_sim;
};

void tst_FeatureStoresSim::initTestCase()
{
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    // The manager and the stores are created once for the whole run. Between tests they are only
    // reset, so a pointer to a store stays usable across a reset, which resetLeavesNothing()
    // relies on.
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // Stands in for the application's lookup from app name to app number. A name outside the table
    // gives -1. The 48 for "Archiving" is the number that otherStoresLoad() expects with the badge
    // count.
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{{"CMS", 16},          {"IOModule", 17},  {"Lumenbox", 38},
                                              {"Transactions", 44}, {"Archiving", 48}, {"IPSpeaker", 55},
                                              {"TimeLapse", 58}};
        return types.value(name, -1);
    };
}

// The client side goes down first and the simulator last, so the push connection and the web API
// manager do not outlive the server they talk to.
void tst_FeatureStoresSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// The order matters: the push connection is closed before the stores are emptied, so that a late
// push of the previous test cannot fill them again, and the sign-in comes last because it needs a
// session from the simulator after its reset.
void tst_FeatureStoresSim::init()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    SignIn();
}

// Brings the client to the state after a login without going through one: the simulator's control
// call hands out the session id, and then the session data, the app status and the server list are
// loaded one after the other. It runs inside init(), so a failed check here keeps Qt Test from
// running the test body.
void tst_FeatureStoresSim::SignIn()
{
    Json::Value account;
    account["account"] = "admin";
    const Json::Value data = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account);
    const QString sid = QString::fromStdString(data["data"]["sid"].asString());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // Address, port and session id must be set before the first store loads, as the requests that
    // follow are made with them.
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(), QString());
    info->SetUserName(QStringLiteral("admin"));
    info->SetLmxStandaloneMode(false);
    BorvSessionData *session = GlobalStore::GetSession();
    // The spy has to exist before Load() is called. QSignalSpy::wait() counts only signals that
    // arrive during the wait, so this form is used where the reply cannot come before control
    // returns to the event loop.
    QSignalSpy loaded(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    QVERIFY(loaded.wait(kWaitMs));
    // The app status is awaited here because the source list consults it later to decide which
    // device families to ask for.
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    QSignalSpy appsDone(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
    apps->LoadAppsStatus();
    QVERIFY(appsDone.wait(kWaitMs));
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    GlobalStore::GetGlobalInfo()->SetUid(1024);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
}

// Picks the requests for one API and method out of the simulator's log, in log order. The result
// starts as an empty array, so no match gives size 0. Tests that care only about later requests
// take the size first and compare against it afterwards.
Json::Value tst_FeatureStoresSim::Entries(const char *api, const char *method)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            out.append(entry);
        }
    }
    return out;
}

// The result says that the simulator accepted the change, not that the client has seen it. The
// push travels separately, so callers wait for its effect in the store.
bool tst_FeatureStoresSim::Change(const char *body)
{
    Json::Value value;
    VTRYJson::Parse(body, value);
    return m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), value)["success"].asBool();
}

// Activate() returns before the connection stands, so the simulator is asked until it counts
// exactly one open socket. A change made earlier could find no socket to be pushed to.
void tst_FeatureStoresSim::OpenPush()
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1, kWaitMs);
}

// Control calls run an event loop, so a pushed change may already have arrived when they
// return: the tests wait on signal counts, not on the next signal.

// The first stage's preload parts, then the source list's own preload; waits for readiness.
void tst_FeatureStoresSim::Preload()
{
    BorvSrcList *src = GlobalStore::GetSrcList();
    ReplyRecorder preload;
    // A single reply carries the groups, the e-maps and the mounts. It is fetched here by hand and
    // passed to the source list's reply handlers below.
    SendWebApi(QStringLiteral("BORV.Vantory.Preload"), QStringLiteral("GblStorePreload"), 1, 0, Json::Value(),
               preload.Callback());
    QTRY_COMPARE_WITH_TIMEOUT(preload.replies.size(), 1, kWaitMs);
    QVERIFY(preload.replies[0].ok);
    const Json::Value &data = preload.replies[0].data;
    // The handlers take different slices of the same reply: the groups get "camGroup", the e-maps
    // get "emapData", and the mounts get the whole data object. The request parameters and the
    // context pointer are left empty, as no request of the store's own stands behind these calls.
    src->UpdateCamGrpBack(true, data["camGroup"], Json::Value(), QSharedPointer<Destructible>());
    src->PreloadEmapBack(data["emapData"]);
    src->UpdateMntListBack(true, data, Json::Value(), QSharedPointer<Destructible>());
    // Several requests answer during the source list's preload, but readiness has to be announced
    // once, after the last of them. The count of 1 below would catch an announcement made per
    // reply.
    QSignalSpy ready(src, &BorvSrcList::SigAllSrcReady);
    QVERIFY(!src->Preload().isEmpty());
    QVERIFY(ready.wait(kWaitMs));
    QCOMPARE(ready.count(), 1);
    QVERIFY(src->IsAllSrcReady());
}

void tst_FeatureStoresSim::sourcesLoad()
{
    Preload();
    const BorvSrcList *src = GlobalStore::GetSrcList();
    // The camera list's 19 cameras: 1 deleted (6), 1 unrecognised (7) left out of a full list;
    // 9 is the host's intercom.
    QCOMPARE(Ids(src->GetAllServerSrc().cameras),
             (QList<int>{1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    QCOMPARE(Ids(src->GetAllServerSrc().deletedCameras), (QList<int>{6}));
    // The 17 live cameras less 4, 11, 12, 14 and 15, which belong to other servers, leave these 12
    // on the host. Cameras 4 and 14 turn up again under recording server 3 below.
    QCOMPARE(Ids(src->GetLocalSrc().cameras), (QList<int>{1, 2, 3, 5, 8, 9, 10, 13, 16, 17, 18, 19}));
    QCOMPARE(src->GetRecSrcMap().keys(), (QList<int>{3, 5}));
    QCOMPARE(src->GetRecSrcMap().value(3).name, QStringLiteral("Lobby NVR"));
    QCOMPARE(Ids(src->GetRecSrcMap().value(3).cameras), (QList<int>{4, 14}));
    // The mapping is checked in both directions: server 3's own id 1001 leads to camera 4 in the
    // host's numbering, and camera 14 leads back to 1002 on server 3.
    QCOMPARE(src->GetCamIdOnHost(3, 1001), 4);
    QCOMPARE(src->GetCamIdOnRec(3, 14), 1002);
    // Camera 6 is in the deleted list, yet the lookup by id still has to find its record.
    QVERIFY(src->GetCamInfo(-1, 6, 0, 0).multicast);
    // The port index counts from zero, so index 3 is the port named "DI 4".
    QCOMPARE(src->GetIOPortName(false, 1001, 3, 0), QStringLiteral("DI 4"));
    // I/O modules, speakers and transactions are enabled apps: every family is asked for.
    QCOMPARE(src->GetAllServerSrc().ioModules.size(), 4);
    QCOMPARE(src->GetIOModuleIdOnHost(3, 7), 22);
    QCOMPARE(src->GetIOPortInfo(true, 21, 0, 0).pairedCamId, 1);
    QCOMPARE(src->GetAllPosInfo().size(), 12);
    QCOMPARE(static_cast<int>(Entries("BORV.Vantory.Transactions.Device", "Enum").size()), 1);
    QCOMPARE(src->GetIpSpeakerInfo(5, 0, 9).id, 42);
    QCOMPARE(src->GetIpSpeakerGrpInfo(51).members.size(), 2);
    // Groups, e-maps and mounts from the preload.
    QCOMPARE(src->GetGroupSrcMap().keys(), (QList<int>{1, 2}));
    QCOMPARE(Ids(src->GetAllGroupSrc().cameras), (QList<int>{1, 2, 4}));
    QCOMPARE(src->GetMountSrcMap().keys(), QList<int>{61});
    QCOMPARE(src->GetEmapIdJsonMap().keys(), (QList<int>{1, 2, 3}));
    // The camera request carried the store's parameters, in one request (no split settings).
    const Json::Value list = Entries("BORV.Vantory.Camera", "List");
    QCOMPARE(static_cast<int>(list.size()), 1);
    QCOMPARE(list[0]["version"].asInt(), 8);
    QCOMPARE(list[0]["params"]["privCamType"].asInt(), 3);
    QVERIFY(list[0]["params"]["blIncludeDeletedCam"].asBool());
    // The ids hash serves to compare parts with each other, so a load in one request does not ask
    // for it.
    QVERIFY(!list[0]["params"].isMember("blIncludeIdsHash"));

    // The server switches the transactions app on and the I/O module app off.
    Json::Value apps;
    apps["Transactions"] = true;
    apps["IOModule"] = false;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/apps"), apps)["success"].asBool());
    // The new app status has to reach its store before the source list loads again, otherwise the
    // second load would still go by the old switches.
    QSignalSpy appsDone(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigLoadAppsStatusDone);
    GlobalStore::GetAppsStatus()->LoadAppsStatus();
    QVERIFY(appsDone.wait(kWaitMs));
    // Taken before the second load. The same count afterwards shows that no I/O module request was
    // sent while that app was off.
    const int ioLoads = static_cast<int>(Entries("BORV.Vantory.IOModule", "Enum").size());
    QSignalSpy ready(GlobalStore::GetSrcList(), &BorvSrcList::SigAllSrcReady);
    // Calls the store directly and not the helper, since the groups, e-maps and mounts are already
    // in place and only the devices have to be loaded again.
    GlobalStore::GetSrcList()->Preload();
    QVERIFY(ready.wait(kWaitMs));
    QCOMPARE(src->GetAllPosInfo().size(), 12);  // the fixture's devices
    QCOMPARE(src->GetPosIdOnHost(3, 2), 32);
    QCOMPARE(static_cast<int>(Entries("BORV.Vantory.IOModule", "Enum").size()), ioLoads);
}

void tst_FeatureStoresSim::splitLoadParameters_data()
{
    // The first two columns are the settings under test, the last two the expected request
    // parameters. A -1 stands for a parameter that is absent from the request, which is how a load
    // in one piece looks.
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("workers");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("limits");
    // 1000 cameras over 4 workers make 250 per part, so the parts start at 0, 250, 500 and 750.
    // The last one is sent with limit 0, which leaves its end open.
    QTest::newRow("four parts") << 200 << 4 << QList<int>{0, 250, 500, 750} << QList<int>{250, 250, 250, 0};
    // 1000 / 3 is 333 in whole numbers. Two parts of 333 cover 0 to 665, and the open last part
    // from 666 picks up the remaining 334, so the remainder of the division is not lost.
    QTest::newRow("three parts, the last takes the rest")
        << 0 << 3 << QList<int>{0, 333, 666} << QList<int>{333, 333, 0};
    // 1000 cameras do not reach the threshold of 2000, so the four workers are not used.
    QTest::newRow("below the threshold") << 2000 << 4 << QList<int>{-1} << QList<int>{-1};
    // The threshold of 0 would allow a split, but with no workers there is nothing to split
    // between, so the list must come in one request.
    QTest::newRow("no workers") << 0 << 0 << QList<int>{-1} << QList<int>{-1};
}

void tst_FeatureStoresSim::splitLoadParameters()
{
    QFETCH(int, threshold);
    QFETCH(int, workers);
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, limits);
    Json::Value size;
    size["cameras"] = 997;  // 1000 with the three of the host
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/size"), size)["success"].asBool());
    BorvSessionData *session = GlobalStore::GetSession();
    // The split is worked out from these session values, so they are set after the sign-in has
    // loaded the session, which could otherwise overwrite them, and before the preload reads them.
    // The total has to agree with the size given to the simulator.
    session->SetVarData(QStringLiteral("totalCamCnt"), 1000);
    session->SetVarData(QStringLiteral("CAM_BATCH_LOAD_THRESHOLD"), threshold);
    session->SetVarData(QStringLiteral("CAM_BATCH_LOAD_WORKER"), workers);
    Preload();
    const Json::Value list = Entries("BORV.Vantory.Camera", "List");
    QList<int> gotStarts;
    QList<int> gotLimits;
    // Absent parameters are recorded as -1 to match the expectation rows. The hash flag must be
    // present exactly when the row expects more than one part.
    for (const Json::Value &entry : list) {
        gotStarts.append(entry["params"].isMember("start") ? entry["params"]["start"].asInt() : -1);
        gotLimits.append(entry["params"].isMember("limit") ? entry["params"]["limit"].asInt() : -1);
        QCOMPARE(entry["params"].isMember("blIncludeIdsHash"), starts.size() > 1);
    }
    std::sort(gotStarts.begin(), gotStarts.end());
    QCOMPARE(gotStarts, starts);
    // Parts may reach the log in any order, so both sides are sorted: limits of 250, 250, 250 and
    // 0 are compared as 0, 250, 250, 250.
    QList<int> sortedLimits = limits;
    std::sort(sortedLimits.begin(), sortedLimits.end());
    std::sort(gotLimits.begin(), gotLimits.end());
    QCOMPARE(gotLimits, sortedLimits);
    // However it came, the list is whole: 1000 cameras, every tenth 6/7 deleted but for those the
    // camera list holds live (10, 19) and the editor's seed cameras (20, 29), 8/9 unrecognised
    // but for the camera list's (11, 12, recognised there; its 7 is not).
    const BorvSrcList *src = GlobalStore::GetSrcList();
    // 193 unrecognised cameras are left out, which leaves 807. With 196 of them deleted, 611 live
    // cameras remain; idsHashRestart() expects the same totals after its second load.
    QCOMPARE(src->GetAllServerSrc().cameras.size() + src->GetAllServerSrc().deletedCameras.size(),
             1000 - 193);
    QCOMPARE(src->GetAllServerSrc().deletedCameras.size(), 196);
}

void tst_FeatureStoresSim::idsHashRestart()
{
    Json::Value size;
    size["cameras"] = 997;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/size"), size)["success"].asBool());
    // Makes the simulator give a differing hash once for the part that starts at 500. That start
    // must be one the split really uses: with 1000 cameras and 4 workers it is the third part.
    Json::Value skew;
    skew["start"] = 500;
    skew["count"] = 1;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/skew"), skew)["success"].asBool());
    BorvSessionData *session = GlobalStore::GetSession();
    session->SetVarData(QStringLiteral("totalCamCnt"), 1000);
    session->SetVarData(QStringLiteral("CAM_BATCH_LOAD_THRESHOLD"), 100);
    session->SetVarData(QStringLiteral("CAM_BATCH_LOAD_WORKER"), 4);
    Preload();
    // The parts disagreed once: the list was loaded again, in four new parts.
    const Json::Value list = Entries("BORV.Vantory.Camera", "List");
    QVERIFY2(list.size() == 8u, qPrintable(QString::number(list.size())));
    const BorvSrcList *src = GlobalStore::GetSrcList();
    QCOMPARE(src->GetAllServerSrc().cameras.size() + src->GetAllServerSrc().deletedCameras.size(), 807);
    QCOMPARE(src->GetCamTotalCount(), 611);
    // Nothing of the first load's parts was kept twice.
    QCOMPARE(Ids(src->GetAllServerSrc().cameras).toSet().size(), 611);
}

void tst_FeatureStoresSim::layoutsFollowServices_data()
{
    QTest::addColumn<int>("service");
    // The services travel through the data table as int, which needs no meta type registration for
    // the enum; the test casts them back.
    QTest::newRow("door") << static_cast<int>(ADDON_SERVICE_DOOR);
    QTest::newRow("transactions") << static_cast<int>(ADDON_SERVICE_TRANSACTIONS);
    QTest::newRow("IP speaker") << static_cast<int>(ADDON_SERVICE_IPSPEAKER);
}

// Live-view layouts hold items of these services: switching one asks for the layouts again.
void tst_FeatureStoresSim::layoutsFollowServices()
{
    QFETCH(int, service);
    const auto which = static_cast<ADDON_SERVICE>(service);
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    // Nothing has asked for layouts yet, so the three found at the end can only come from the load
    // that the switch sets off.
    QVERIFY(layouts->GetLiveviewLayoutData().isNull());
    const int lists = static_cast<int>(Entries("BORV.Vantory.Layout", "List").size());
    QSignalSpy updated(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    // Flips whatever state the service has after sign-in, so the test does not depend on which
    // services the simulator enables.
    apps->SetServiceStatus(which, !apps->IsServiceEnabled(which));
    QVERIFY(updated.wait(kWaitMs));
    QCOMPARE(static_cast<int>(Entries("BORV.Vantory.Layout", "List").size()), lists + 1);
    QCOMPARE(layouts->GetLiveviewLayoutData().size(), 3u);
}

void tst_FeatureStoresSim::otherStoresLoad()
{
    Preload();
    // Layouts: the sequence keeps only the step that names an ordinary layout.
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    // Both loads run at the same time and either may finish first. Waiting for both counts
    // together avoids missing a signal that was emitted while waiting for the other one.
    QSignalSpy lv(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    QSignalSpy tl(layouts, &BorvLayoutInfo::SigTlLayoutUpdated);
    layouts->UpdateLvLayout();
    layouts->UpdateTlLayout();
    QTRY_VERIFY_WITH_TIMEOUT(lv.count() == 1 && tl.count() == 1, kWaitMs);
    const Json::Value lvData = layouts->GetLiveviewLayoutData();
    QCOMPARE(lvData.size(), 3u);
    QCOMPARE(VTRYJson::Write(lvData[1]["Channels"]), std::string(R"([{"cameraname":"Grid 4","itemId":1}])"));
    QVERIFY(!lvData[0]["Channels"][0].isMember("preview"));
    QCOMPARE(layouts->GetLvLayoutSortInfo().GetString(), QStringLiteral("name,desc"));
    QCOMPARE(layouts->GetTimelineLayoutData()[0]["id"].asInt(), 11);
    layouts->ReloadAutoLayout();
    QTRY_COMPARE_WITH_TIMEOUT(lv.count(), 2, kWaitMs);
    QCOMPARE(layouts->GetLiveviewLayoutNameById(0), QStringLiteral("Auto"));

    // E-maps: a nested and cyclic tree.
    BorvEmapInfo *emaps = GlobalStore::GetSrcList()->GetEmapInfo();
    // The walk from map 1 adds to the given set and includes map 1 itself. Since the maps refer to
    // each other, it has to stop at ids already visited, or it would not end.
    QSet<int> tree;
    emaps->GetEmapTreeIdSet(1, tree);
    QCOMPARE(tree, (QSet<int>{1, 2}));
    QVERIFY(emaps->IsEmapTreeHasItem(1, ItemIdentifier(LAYOUT_ITEM_CAMERA, 4, 3), false));

    // Home mode of the host and of recording server 3 (through the redirect), and a switch.
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    QSignalSpy homeUpdated(home, &HomeModeInfo::SigInfoUpdated);
    // For a server not cached yet, GetJson() returns null and starts the load in the background.
    // The two calls therefore account for the two update signals awaited below.
    QVERIFY(home->GetJson(3).isNull());
    QVERIFY(home->GetJson(0).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(homeUpdated.count(), 2, kWaitMs);
    QVERIFY(home->IsHomeModeOn(3));
    QVERIFY(!home->IsHomeModeOn(0));
    QVERIFY(home->IsHomeModeOnAndStmProfileEnabled(0) == false);
    QVERIFY(home->IsCameraApplied(0, 13));
    QVERIFY(!home->IsCameraApplied(0, 12));
    // The switch is followed by one more update signal, the third, and only then is the new state
    // read.
    home->Switch(3, false);
    QTRY_COMPARE_WITH_TIMEOUT(homeUpdated.count(), 3, kWaitMs);
    QVERIFY(!home->IsHomeModeOn(3));

    // The task caches.
    BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    QSignalSpy ivaDone(iva, &BorvIvaInfo::SigTaskUpdated);
    iva->SlotLoad();
    QVERIFY(ivaDone.wait(kWaitMs));
    QCOMPARE(iva->GetNameIdList().size(), 2);
    QVERIFY(iva->IsTaskEnabled(71));
    QVERIFY(iva->IsCamInTask(5));
    QList<QPair<int, int>> badges;
    // The hook is a global function object and the lambda refers to the local list, so it is
    // cleared again below before that list goes out of scope.
    StoreLinks::setBadgeNum = [&badges](int app, int count) { badges.append(qMakePair(app, count)); };
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy archDone(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    QVERIFY(archDone.wait(kWaitMs));
    // The tasks of the "Abnormal" entry: 82, 87, 88, 89, 90 and 94 (not the deleted 83, nor 92,
    // migrating).
    QCOMPARE(badges.last(), qMakePair(48, 6));
    QCOMPARE(arch->GetSameStorageTaskCnt(QStringLiteral("/volume1/archive")), 2);
    QVERIFY(arch->IsOneTimeTask(82));
    StoreLinks::setBadgeNum = nullptr;

    BorvTimeLapseInfo *tl2 = GlobalStore::GetTimeLapseInfo();
    QSignalSpy tlDone(tl2, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack);
    tl2->SlotPreload();
    QVERIFY(tlDone.wait(kWaitMs));
    QCOMPARE(tl2->GetTaskMap(0).keys(), (QList<int>{91, 92, 101, 102, 103, 104, 105, 106}));
    // Shortens the polling interval so that a repeated load can be seen within the test. The
    // default is put back at the end of this block because the store object lives on into the
    // following tests.
    tl2->SetReloadInterval(50);
    // Registrations are counted: after two of them, the first removal leaves server 3 registered
    // and the second one ends it.
    tl2->RegCrvId(3);
    tl2->RegCrvId(3);
    QVERIFY(tl2->IsPreloading(3));
    // One signal is already there from the preload. The second belongs to the first load of server
    // 3 and the third to a further poll.
    QTRY_VERIFY_WITH_TIMEOUT(tlDone.count() >= 3, kWaitMs);  // loaded, then polled again
    QCOMPARE(tl2->GetTaskName(3, 93), QStringLiteral("Dock day"));
    tl2->UnregCrvId(3);
    QVERIFY(tl2->IsRegistered(3));
    tl2->UnregCrvId(3);
    QVERIFY(!tl2->IsRegistered(3));
    tl2->SetReloadInterval(BorvTimeLapseInfo::kReloadMs);
    const Json::Value redirected = Entries("BORV.Vantory.CMS", "Redirect");
    QVERIFY(redirected.size() >= 3u);  // home mode twice, time lapse

    // Camera extras and stream keys.
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    QSignalSpy presets(extra, &BorvCamExtraCfg::SigCamPresetUpdated);
    extra->LoadCamExtraCfg();
    QVERIFY(presets.wait(kWaitMs));
    QCOMPARE(extra->GetPresetMap(0, 2).value(3).speed, 5);
    QCOMPARE(extra->GetPresetInfo(3, 1001, 1).name, QStringLiteral("Ramp"));
    QCOMPARE(extra->GetPatrolInfo(0, 2, 1).stayTime, 10);
    QCOMPARE(extra->GetRegionInfo(0, 1, 1).subregions.value(0).zoom, 32);
    LvStmKeyList *keys = GlobalStore::GetStmKeyList();
    QSignalSpy keysReady(keys, &LvStmKeyList::SigStmKeyReady);
    keys->SendStmKeyWebapi();
    // Sending the request does not make the list ready; that has to wait for the reply.
    QVERIFY(!keys->IsReady());
    QVERIFY(keysReady.wait(kWaitMs));
    // The key is looked up by server 3 and that server's own camera id 1001, which is camera 4 in
    // the host's numbering, hence the 4 in the expected prefix.
    QVERIFY(keys->GetStmKey(3, 1001).startsWith(QStringLiteral("stm-4-")));
    QVERIFY(keys->GetStmKey(0, 6).isEmpty());  // a deleted camera has no key
    const Json::Value keyCall = Entries("BORV.Vantory.Camera", "GetStmKey");
    QCOMPARE(keyCall[0]["params"]["crvIds"], Json::Value("-1"));  // the number as text

    // Central management: the host.
    CMSInfo *cms = CMSInfo::GetInstance();
    QSignalSpy refreshed(cms, &CMSInfo::SigRefeshDone);
    cms->Refresh();
    QVERIFY(refreshed.wait(kWaitMs));
    QVERIFY(cms->IsCmsHost());
}

void tst_FeatureStoresSim::pushUpdates()
{
    // Capturing starts before the first load, so that the checks at the end of the test cover the
    // journal of everything done in between.
    JournalCapture journal;
    Preload();
    OpenPush();
    BorvSrcList *src = GlobalStore::GetSrcList();
    QSignalSpy srcUpdated(src, &BorvSrcList::SigSrcListUpdated);
    QVERIFY(Change(R"({"kind": "camera", "update": {"id": 4, "name": "Renamed", "ownerCrvId": 3,
                       "camIdOnRecServer": 1001, "isStatusUnrecognized": false}})"));
    QTRY_COMPARE_WITH_TIMEOUT(srcUpdated.count(), 1, kWaitMs);
    QCOMPARE(src->GetCamInfo(3, 0, 1001, 0).name, QStringLiteral("Renamed"));
    QVERIFY(Change(R"({"kind": "camera", "delete": 14})"));
    QTRY_COMPARE_WITH_TIMEOUT(srcUpdated.count(), 2, kWaitMs);
    // A lookup that finds nothing gives a record with id 0, which is how the deletion shows.
    QCOMPARE(src->GetCamInfo(-1, 14, 0, 0).id, 0);
    QCOMPARE(Ids(src->GetServSrcInfo(3).cameras), (QList<int>{4}));
    // A malformed deletion part: the update part stays, no signal.
    Json::Value frames;
    // Sent as a raw frame and not through Change(), so the test decides the exact shape of both
    // parts.
    frames["frames"].append(R"({"camUpdate": {"camRecord": {"updData": {"data": {"cameras": [
        {"id": 16, "isStatusUnrecognized": false}]}}, "delData": {"data": {"id": 4}}}}})");
    m_sim.Control("POST", QStringLiteral("/__sim/push/send"), frames);
    QTRY_COMPARE_WITH_TIMEOUT(src->GetCamInfo(0, 16, 0, 0).id, 16, kWaitMs);
    QCOMPARE(srcUpdated.count(), 2);
    QCOMPARE(src->GetCamInfo(-1, 4, 0, 0).id, 4);

    // From here on the device families are awaited through their sizes, counted from the loaded
    // state: 4 I/O modules drop to 3 and 12 transaction devices grow to 13.
    QVERIFY(Change(R"({"kind": "iomodule", "delete": 22})"));
    QTRY_COMPARE_WITH_TIMEOUT(src->GetAllServerSrc().ioModules.size(), 3, kWaitMs);
    QVERIFY(Change(R"({"kind": "pos", "update": {"id": 33, "crv_id": 0, "name": "Till 3"}})"));
    QTRY_COMPARE_WITH_TIMEOUT(src->GetAllPosInfo().size(), 13, kWaitMs);
    QVERIFY(Change(R"({"kind": "speaker", "delete": 42})"));
    QTRY_COMPARE_WITH_TIMEOUT(src->GetAllIpSpeakerInfo().size(), 1, kWaitMs);
    QVERIFY(Change(R"({"kind": "speakergroup", "update": {"id": 52, "name": "Yard"}})"));
    QTRY_COMPARE_WITH_TIMEOUT(src->GetIpSpeakerGrpInfoList().size(), 2, kWaitMs);
    QVERIFY(Change(R"({"kind": "camgroup", "delete": 2})"));
    QTRY_COMPARE_WITH_TIMEOUT(src->GetGroupSrcMap().keys(), QList<int>{1}, kWaitMs);

    QSignalSpy emapUpdated(src, &BorvSrcList::SigEmapUpdated);
    QVERIFY(Change(R"({"kind": "emap", "update": {"id": 4, "name": "New", "item": []}})"));
    QTRY_VERIFY_WITH_TIMEOUT(emapUpdated.count() >= 1, kWaitMs);
    QVERIFY(src->GetEmapIdJsonMap().contains(4));

    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy layoutModified(layouts, &BorvLayoutInfo::SigLvLayoutModified);
    QVERIFY(Change(R"({"kind": "layout", "delete": 1})"));
    QTRY_VERIFY_WITH_TIMEOUT(layoutModified.count() >= 1, kWaitMs);
    // The second argument of the signal lists the ids of the removed layouts.
    QCOMPARE(layoutModified.last()[1].value<QList<int>>(), QList<int>{1});

    BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    QSignalSpy ivaChanged(iva, &BorvIvaInfo::SigIvaTaskChanged);
    QVERIFY(Change(R"({"kind": "iva", "update": {"id": 73, "name": "Gate count", "owner_crv_id": 0}})"));
    QTRY_VERIFY_WITH_TIMEOUT(ivaChanged.count() >= 1, kWaitMs);
    QCOMPARE(iva->GetTaskName(73), QStringLiteral("Gate count"));

    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy archRemoved(arch, &BorvArchivingInfo::SigArchivingTaskRemoved);
    // Archiving changes have their own control path in the simulator, so Change() does not serve
    // here.
    Json::Value removal;
    removal["delete"] = 81;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/change"), removal)["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(archRemoved.count() >= 1, kWaitMs);
    BorvTimeLapseInfo *tl = GlobalStore::GetTimeLapseInfo();
    QSignalSpy tlChanged(tl, &BorvTimeLapseInfo::SigTimeLapseTaskChanged);
    QVERIFY(Change(R"({"kind": "timelapse", "update": {"id": 94, "name": "Night"}})"));
    QTRY_VERIFY_WITH_TIMEOUT(tlChanged.count() >= 1, kWaitMs);
    QCOMPARE(tl->GetTaskName(0, 94), QStringLiteral("Night"));

    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    QSignalSpy patrols(extra, &BorvCamExtraCfg::SigCamPatrolUpdated);
    QVERIFY(Change(
        R"({"kind": "patrol", "update": {"crvId": 3, "camId": 1001, "list": [{"id": 4, "name": "Ramp tour"}]}})"));
    QTRY_VERIFY_WITH_TIMEOUT(patrols.count() >= 1, kWaitMs);
    QCOMPARE(patrols.last()[0].value<QList<int>>(), QList<int>{4});
    QCOMPARE(extra->GetPatrolInfo(3, 1001, 4).name, QStringLiteral("Ramp tour"));

    // Home mode: the first task batch sets the mark, the next home-mode task reloads the
    // servers of the open home-mode windows.
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    // Starts a load for the host. Its one signal is the baseline against which the two pushed
    // tasks below are counted.
    home->GetJson(0);
    QSignalSpy homeUpdated(home, &HomeModeInfo::SigInfoUpdated);
    QTRY_VERIFY_WITH_TIMEOUT(homeUpdated.count() >= 1, kWaitMs);
    // Reports server 3 as the one with an open home-mode window, so a reload set off by a task
    // must concern server 3 and not the host loaded above. The hook is cleared further down
    // because it would otherwise stay in force for later tests.
    StoreLinks::openAppServerIds = [](int app) {
        return app == HomeModeInfo::kHomeModeApp ? QList<int>{3} : QList<int>{};
    };
    QVERIFY(Change(R"({"kind": "homemode", "update": {"crvId": 3, "on": false}})"));
    // The first task only moves the stored task id above 0. The signal count still standing at 1
    // shows that nothing was reloaded for it.
    QTRY_VERIFY_WITH_TIMEOUT(home->GetLastTaskId() > 0, kWaitMs);
    QCOMPARE(homeUpdated.count(), 1);
    QVERIFY(Change(R"({"kind": "homemode", "update": {"crvId": 3, "on": true}})"));
    QTRY_VERIFY_WITH_TIMEOUT(homeUpdated.count() >= 2, kWaitMs);
    QCOMPARE(homeUpdated.last()[0].toInt(), 3);
    QVERIFY(home->IsHomeModeOn(3));
    StoreLinks::openAppServerIds = nullptr;

    // Stream keys and recording servers' secrets never reach the journal.
    LvStmKeyList *keys = GlobalStore::GetStmKeyList();
    QSignalSpy keysReady(keys, &LvStmKeyList::SigStmKeyReady);
    // The keys are loaded here so that there is a real key value to search the journal for.
    keys->SendStmKeyWebapi();
    QTRY_VERIFY_WITH_TIMEOUT(keysReady.count() >= 1, kWaitMs);
    QVERIFY(!journal.Contains(keys->GetStmKey(0, 1)));
    QVERIFY(!journal.Contains(QStringLiteral("crv3-access-token")));
}

void tst_FeatureStoresSim::serverListCoupling()
{
    Preload();
    OpenPush();
    BorvSrcList *src = GlobalStore::GetSrcList();
    QSignalSpy synced(src, &BorvSrcList::SigServerSynced);
    // The baseline for both steps: the added server must leave this count as it is, and the server
    // coming online must raise it by exactly one.
    const int cameraLoads = static_cast<int>(Entries("BORV.Vantory.Camera", "List").size());
    // An added server without a status change: the sets follow the list, the devices are not
    // asked again.
    m_sim.Control("POST", QStringLiteral("/__sim/stores/crv"), [] {
        Json::Value body;
        body["update"]["id"] = 8;
        body["update"]["name"] = "Dock";
        body["update"]["enable"] = true;
        body["update"]["status"] = 3;
        return body;
    }());
    QTRY_VERIFY_WITH_TIMEOUT(synced.count() >= 1, kWaitMs);
    // The fourth argument of the signal lists the servers that came online. It is empty for the
    // newly added server and holds 5 in the next step.
    QVERIFY(synced.last()[3].value<QList<int>>().isEmpty());
    QCOMPARE(static_cast<int>(Entries("BORV.Vantory.Camera", "List").size()), cameraLoads);
    // Server 8 gets its entry from the server list alone, although no device load has run for it.
    QVERIFY(src->GetRecSrcMap().contains(8));
    // Server 5 comes online: the devices load again, then the sets follow the list.
    Json::Value online;
    online["update"]["id"] = 5;
    online["update"]["status"] = 0;
    m_sim.Control("POST", QStringLiteral("/__sim/stores/crv"), online);
    QTRY_VERIFY_WITH_TIMEOUT(synced.count() >= 2, kWaitMs);
    QCOMPARE(synced.last()[3].value<QList<int>>(), QList<int>{5});
    QCOMPARE(static_cast<int>(Entries("BORV.Vantory.Camera", "List").size()), cameraLoads + 1);
    QCOMPARE(src->GetRecSrcMap().keys(), (QList<int>{3, 5, 8}));
    // A deleted server leaves the sets at once.
    Json::Value gone;
    gone["delete"] = 3;
    m_sim.Control("POST", QStringLiteral("/__sim/stores/crv"), gone);
    QTRY_VERIFY_WITH_TIMEOUT(synced.count() >= 3, kWaitMs);
    QCOMPARE(src->GetRecSrcMap().keys(), (QList<int>{5, 8}));
}

void tst_FeatureStoresSim::resetLeavesNothing()
{
    Preload();
    GlobalStore::GetLayoutInfo()->UpdateLvLayout();
    GlobalStore::GetIvaInfo()->SlotLoad();
    // Requests still running when the user signs out never land.
    Json::Value slow;
    // Holds back up to five answers of the camera API by 300 ms, so that these requests are still
    // open when the stores are reset. The stream key request belongs to the same API and is
    // delayed too.
    slow["match"]["api"] = "BORV.Vantory.Camera";
    slow["delay_ms"] = 300;
    slow["count"] = 5;
    QVERIFY(m_sim.Script(slow));
    BorvSrcList *src = GlobalStore::GetSrcList();
    // No event loop runs between these calls and the reset, so even the home-mode reply, which is
    // not delayed, cannot be handled before it.
    src->LoadSrcList();
    GlobalStore::GetStmKeyList()->SendStmKeyWebapi();
    GlobalStore::GetHomeModeInfo()->Load(0);
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    // Wait until the simulator has answered everything, then let the replies arrive.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            for (const Json::Value &entry : m_sim.Log()) {
                if (entry["finished_ms"].isNull()) {
                    return false;
                }
            }
            return true;
        }(),
        kWaitMs);
    // An answer finished by the simulator may not have been handled by the client yet. This runs
    // the event loop a little longer, so that a reply which wrongly lands would show in the checks
    // below.
    QTest::qWait(100);
    // The pointer was taken before the reset: the store is emptied in place and not replaced.
    QVERIFY(src->GetAllServerSrc().cameras.isEmpty());
    QVERIFY(src->GetRecSrcMap().isEmpty());
    QVERIFY(src->GetGroupSrcMap().isEmpty());
    QVERIFY(src->GetMountSrcMap().isEmpty());
    QVERIFY(src->GetEmapIdJsonMap().isEmpty());
    QVERIFY(!src->IsAllSrcReady());
    QVERIFY(GlobalStore::GetLayoutInfo()->GetLiveviewLayoutData().isNull());
    QVERIFY(!GlobalStore::GetIvaInfo()->HasIvaTask());
    QVERIFY(!GlobalStore::GetStmKeyList()->IsReady());
    // Requests dropped by the reset must also leave the count of pending loads, or the store would
    // go on waiting for replies that it no longer accepts.
    QVERIFY(GlobalStore::GetHomeModeInfo()->GetPendingCount() == 0);
    QVERIFY(!CMSInfo::GetInstance()->IsCmsInfoReady());
}

// Supplies main() with an application object, which the event loops and timers of these tests
// need. The moc output is included after it because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(tst_FeatureStoresSim)
#include "tst_FeatureStoresSim.moc"
