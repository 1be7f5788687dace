// The stores against the simulator: session script, user info of the three user classes,
// privileges, time zone and clock, recording-server list, add-on app states, network list,
// e-map and sort settings; push-driven updates through the push websocket; no secret of a
// recording server in the journal.
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include "core/UtilsStoreBridge.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/StoreLinks.h"
#include "store/TimeInfo.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiContext.h"
#include "webapi/WebSocketNotifier.h"

namespace {
const int kWaitMs = 15000;

// Receives the user-info reply the sign-in would hand to the global info.
class UserInfoRequester : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    void Back(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        if (ok) {
            GlobalStore::GetGlobalInfo()->SetUserInfo(data);
        }
        done = true;
    }
};

// Keeps one reply.
class ReplyCatcher : public QObject
{
    Q_OBJECT
public:
    bool ok = false;
    int answered = 0;
    Json::Value data;
    void Back(bool success, const Json::Value &reply, const Json::Value &, QSharedPointer<Destructible>)
    {
        ok = success;
        data = reply;
        ++answered;
    }
};
}  // namespace

class tst_StoresSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void signInOfUserClasses_data();
    void signInOfUserClasses();
    void serverListLoad();
    void serverListLoadFailureKeepsList();
    void appsNetworkEmapAndSort();
    void pushDrivenUpdates();
    void posDevicesFollowTheAddOn_data();
    void posDevicesFollowTheAddOn();
    void cameraListReadOnTheReplyThread();

private:
    QString SignIn(const QString &account);
    Json::Value Control(const QString &path, const QByteArray &body);
    Json::Value Entries(const char *api, const char *method);
    void LoadSessionAndUser();

    SimServer m_sim;
};

void tst_StoresSim::initTestCase()
{
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{
            {"CMS", 16}, {"LMX", 38}, {"Transactions", 44}, {"Archiving", 48}};
        return types.value(name, -1);
    };
}

void tst_StoresSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_StoresSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
}

Json::Value tst_StoresSim::Control(const QString &path, const QByteArray &body)
{
    int status = 0;
    QByteArray reply;
    Json::Value json;
    if (!m_sim.Call("POST", path, body, &status, &reply) || status != 200 ||
        VTRYJson::Parse(reply.toStdString(), json) != 0) {
        return Json::Value();
    }
    return json["data"];
}

QString tst_StoresSim::SignIn(const QString &account)
{
    const Json::Value data = Control(QStringLiteral("/__sim/stores/signin"),
                                     QStringLiteral("{\"account\":\"%1\"}").arg(account).toUtf8());
    const QString sid = QString::fromStdString(data["sid"].asString());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(), QString());
    info->SetUserName(account);
    info->SetLmxStandaloneMode(account.isEmpty());
    return sid;
}

Json::Value tst_StoresSim::Entries(const char *api, const char *method)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            out.append(entry);
        }
    }
    return out;
}

void tst_StoresSim::LoadSessionAndUser()
{
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy sessionChanged(session, &BorvSessionData::SigInfoChanged);
    QVERIFY(session->Load() > 0);
    QVERIFY(sessionChanged.wait(kWaitMs));
    GlobalStore::GetGlobalInfo()->SetBorvToken(session->GetStrData(QStringLiteral("BorvToken"), QString()));

    UserInfoRequester requester;
    QSignalSpy infoDone(GlobalStore::GetGlobalInfo(), &BorvGlobalInfo::SigLoadInfoDone);
    QVERIFY(SendWebApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("GetInfo"), 6, 0, Json::Value(),
                       QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<UserInfoRequester>(
                           &requester, &UserInfoRequester::Back))) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(requester.done, kWaitMs);
    QCOMPARE(infoDone.count(), 1);
}

void tst_StoresSim::signInOfUserClasses_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("priv");
    QTest::addColumn<unsigned>("uid");
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<QList<int>>("denied");
    QTest::newRow("administrator") << "admin" << 1 << 1024u << QList<int>{0, 2, 35, 66} << QList<int>{67};
    QTest::newRow("operator (manager)")
        << "operator" << 2 << 1026u << QList<int>{0, 34, 36} << QList<int>{35};
    QTest::newRow("viewer") << "viewer" << 4 << 1028u << QList<int>{0, 1, 3} << QList<int>{2, 4, 17, 66};
}

void tst_StoresSim::signInOfUserClasses()
{
    QFETCH(QString, account);
    QFETCH(int, priv);
    QFETCH(unsigned, uid);
    QFETCH(QList<int>, allowed);
    QFETCH(QList<int>, denied);

    SignIn(account);
    LoadSessionAndUser();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    QCOMPARE(info->GetUid(), uid);
    QCOMPARE(info->GetUserPriv(), priv);
    QCOMPARE(info->GetServName(), QStringLiteral("vantory-sim"));
    const QVariantMap version = info->GetVntVerMap();
    QCOMPARE(QStringLiteral("%1.%2.%3-%4")
                 .arg(version.value("major").toString(), version.value("minor").toString(),
                      version.value("small").toString(), version.value("build").toString()),
             QStringLiteral("9.1.2-11800"));
    QCOMPARE(info->GetClientMinVersion(), QStringLiteral("1.2.0-0100"));
    QCOMPARE(info->GetConnectionInfo().session.token, QStringLiteral("tok-session-1"));
    // The request path reads the same connection and host record from the stores.
    QCOMPARE(WebApiContext::GetConnectionInfo().session.token, QStringLiteral("tok-session-1"));
    QCOMPARE(WebApiContext::GetServerInfo(0).GetPort(), m_sim.Port());
    QCOMPARE(PrivUtils::IsAdmin(), priv == 1);
    QCOMPARE(PrivUtils::HasMgrPriv(), priv != 4);
    QVERIFY(!PrivUtils::IsLmxStandaloneMode());
    for (int oper : allowed) {
        QVERIFY2(PrivUtils::IsOperAllow(oper), qPrintable(QString::number(oper)));
    }
    for (int oper : denied) {
        QVERIFY2(!PrivUtils::IsOperAllow(oper), qPrintable(QString::number(oper)));
    }
    // The session script carries the user's own name and the zone data.
    BorvSessionData *session = GlobalStore::GetSession();
    QCOMPARE(session->GetStrData(QStringLiteral("USER_NAME"), QString()), account);
    QCOMPARE(session->GetIntData(QStringLiteral("MAX_LAYOUT"), 0), 100);

    // Time zone and clock from the session: Taipei, server 90 s behind this computer.
    TimeInfo *time = GlobalStore::GetTimeInfo();
    time->SlotUpdateTimeFromSession();
    QCOMPARE(time->GetServerZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), 28800);
    QVERIFY2(qAbs(time->GetTimeDiff() - 90) <= 2, qPrintable(QString::number(time->GetTimeDiff())));
    // The common helpers see the same session and clock.
    const UtilsStoreBridge *bridge = UtilsStoreBridge::Get();
    QCOMPARE(bridge->GetSessionStr(QStringLiteral("DATE_FORMAT"), QString()), QStringLiteral("YYYY/MM/DD"));
    QCOMPARE(bridge->GetDateTimeFromUtc(1000, true).toSecsSinceEpoch(), 1000 + time->GetTimeDiff());
    time->SetTimeSource(false);
    QCOMPARE(bridge->GetTimezoneOffsetMinutes(QDateTime::currentDateTimeUtc(), true), 480);
    time->SetTimeSource(true);

    // Add-on services from the session: the list sets services 0..9.
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    apps->ImportSessionServiceStatus();
    QVERIFY(apps->IsServiceEnabled(ADDON_SERVICE_CMS));
    QVERIFY(apps->IsServiceEnabled(ADDON_SERVICE_LUMENBOX));  // the default server runs every add-on
    QVERIFY(!apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER));
    QVERIFY(apps->IsServiceEnabled(ADDON_SERVICE_TRANSACTIONS));
    QVERIFY(apps->IsServiceEnabled(ADDON_SERVICE_IPSPEAKER));

    // Sign-out: nothing of this user or server stays.
    GlobalStore::Reset();
    QCOMPARE(info->GetUid(), BorvGlobalInfo::kNoUid);
    QCOMPARE(info->GetUserPriv(), 0);
    QVERIFY(info->GetServName().isEmpty());
    QVERIFY(info->GetConnectionInfo().session.sid.isEmpty());
    QVERIFY(!info->GetCertificate().IsValid());
    QVERIFY(info->GetIsLmxStandaloneMode());
    QVERIFY(!PrivUtils::IsOperAllow(0));
    QVERIFY(!apps->IsServiceEnabled(ADDON_SERVICE_CMS));
    QCOMPARE(time->GetTimeDiff(), 0);
}

void tst_StoresSim::serverListLoad()
{
    SignIn(QStringLiteral("admin"));
    LoadSessionAndUser();
    BorvServerList *list = GlobalStore::GetServerList();
    QSignalSpy done(list, &BorvServerList::SigServerLoadDone);
    QVERIFY(list->LoadServerList() > 0);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.last()[0].toBool(), true);
    QVERIFY(list->IsReady());
    QCOMPARE(list->GetRecServMap().keys(), (QList<int>{3, 5}));
    const BorvServerInfo lobby = list->GetServerInfo(3);
    QCOMPARE(lobby.GetName(), QStringLiteral("Lobby NVR"));
    QCOMPARE(lobby.GetSid(), QStringLiteral("crv3-access-token"));
    QCOMPARE(lobby.GetPort(), 5000);
    QVERIFY(list->IsRecServOnline(3));
    QVERIFY(!list->IsRecServOnline(5));
    QVERIFY(list->GetServerInfo(5).IsHttps());
    // The request carried the load parameters and the signed-in user's id.
    const Json::Value load = Entries("BORV.Vantory.CMS.SlavecrvList", "Load");
    QCOMPARE(static_cast<int>(load.size()), 1);
    QCOMPARE(load[0]["params"]["UserId"].asUInt(), 1024u);
    QCOMPARE(load[0]["params"]["slaveMode"].asInt(), -1);
    QVERIFY(load[0]["params"]["blNeedStatus"].asBool());
    // The host record follows the login connection.
    QCOMPARE(list->GetLocalhost().GetPort(), m_sim.Port());
}

void tst_StoresSim::serverListLoadFailureKeepsList()
{
    SignIn(QStringLiteral("operator"));
    LoadSessionAndUser();
    BorvServerList *list = GlobalStore::GetServerList();
    QSignalSpy done(list, &BorvServerList::SigServerLoadDone);
    list->LoadServerList();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(list->GetRecServMap().size(), 2);
    // The host refuses a load for another user: the list stays, the store is still ready.
    GlobalStore::GetGlobalInfo()->SetUid(1);
    list->LoadServerList();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.last()[0].toBool(), false);
    QCOMPARE(list->GetRecServMap().size(), 2);
    QVERIFY(list->IsReady());
    // A second load while one is in flight aborts the first: one answer arrives.
    done.clear();
    GlobalStore::GetGlobalInfo()->SetUid(1026);
    Json::Value slow;
    slow["match"]["api"] = "BORV.Vantory.CMS.SlavecrvList";
    slow["delay_ms"] = 300;
    QVERIFY(m_sim.Script(slow));
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    const int first = list->LoadServerList();
    list->LoadServerList();
    QVERIFY(aborted.count() == 1 && aborted[0][0].toInt() == first);  // never answered
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.last()[0].toBool(), true);
}

void tst_StoresSim::appsNetworkEmapAndSort()
{
    SignIn(QStringLiteral("admin"));
    LoadSessionAndUser();

    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    QSignalSpy appsDone(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
    QVERIFY(apps->LoadAppsStatus() > 0);
    QVERIFY(appsDone.wait(kWaitMs));
    QVERIFY(apps->IsAppEnabled(static_cast<BORV_APP>(16)));
    // The default server runs every add-on: "Lumenbox" is the decoder app, 44 the transactions.
    QVERIFY(apps->IsAppEnabled(static_cast<BORV_APP>(38)));
    QVERIFY(apps->IsAppEnabled(static_cast<BORV_APP>(44)));
    QVERIFY(apps->IsAppEnabled(static_cast<BORV_APP>(48)));

    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SlotLoadNetwork();
    QTRY_COMPARE_WITH_TIMEOUT(info->GetIp(), QStringLiteral("192.168.10.20"), kWaitMs);

    QSignalSpy emapBack(info, &BorvGlobalInfo::SigQueryEmapSettingBack);
    QCOMPARE(info->GetSubEmapOpenType(0), 0);
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    const int first = info->QueryEmapSetting(3);
    info->QueryEmapSetting(0);
    QVERIFY(aborted.count() == 1 && aborted[0][0].toInt() == first);  // never answered
    QVERIFY(emapBack.wait(kWaitMs));
    QCOMPARE(emapBack.count(), 1);
    QCOMPARE(info->GetSubEmapOpenType(0), 2);
    QVERIFY(info->GetEmapFixedAspectRatio(0));
    QCOMPARE(info->GetSubEmapOpenType(3), 0);

    // A failed query caches the defaults.
    Json::Value failure;
    failure["match"]["api"] = "BORV.Vantory.Emap";
    failure["reply"]["success"] = false;
    failure["reply"]["error"]["code"] = 105;
    QVERIFY(m_sim.Script(failure));
    info->QueryEmapSetting(0);
    QTRY_COMPARE_WITH_TIMEOUT(emapBack.count(), 2, kWaitMs);
    QCOMPARE(info->GetSubEmapOpenType(0), 0);
    QVERIFY(!info->GetEmapFixedAspectRatio(0));

    // The first-stage preload replies feed the app states and the sort settings.
    ReplyCatcher init;
    ReplyCatcher gbl;
    Json::Value clientType;
    clientType["clientType"] = 7;
    SendWebApi(QStringLiteral("BORV.Vantory.Preload"), QStringLiteral("InitData"), 1, 0, clientType,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ReplyCatcher>(&init, &ReplyCatcher::Back)));
    SendWebApi(QStringLiteral("BORV.Vantory.Preload"), QStringLiteral("GblStorePreload"), 1, 0, Json::Value(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ReplyCatcher>(&gbl, &ReplyCatcher::Back)));
    QTRY_VERIFY_WITH_TIMEOUT(init.answered && gbl.answered, kWaitMs);
    QVERIFY(init.ok && gbl.ok);
    apps->UpdateAppStatus(init.data);
    QVERIFY(apps->IsAppEnabled(static_cast<BORV_APP>(38)));
    QVERIFY(apps->IsAppEnabled(static_cast<BORV_APP>(16)));
    info->LoadSortInfo(gbl.data["sortInfo"]);
    QCOMPARE(info->GetSortInfo(QStringLiteral("cms_server_list")), BorvSortInfo(1467, Qt::DescendingOrder));

    // Sort settings: the preload's object, then a change saved on the server.
    info->LoadSortInfo(Json::Value(Json::objectValue));
    QCOMPARE(info->GetSortInfo(QStringLiteral("cms_server_list")), BorvSortInfo());
    info->SetSortInfo(0, QStringLiteral("cms_server_list"), BorvSortInfo(1468, Qt::DescendingOrder));
    QCOMPARE(info->GetSortInfo(QStringLiteral("cms_server_list")).GetString(), QStringLiteral("ip,desc"));
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(Entries("BORV.Vantory.Sort", "Set").size()), 1, kWaitMs);
    const Json::Value set = Entries("BORV.Vantory.Sort", "Set")[0]["params"];
    QCOMPARE(set["moduleName"].asString(), std::string("cms_server_list"));
    QCOMPARE(set["sortInfo"].asString(), std::string("ip,desc"));
}

void tst_StoresSim::pushDrivenUpdates()
{
    JournalCapture journal;
    const QString sid = SignIn(QStringLiteral("admin"));
    LoadSessionAndUser();
    BorvServerList *list = GlobalStore::GetServerList();
    QSignalSpy done(list, &BorvServerList::SigServerLoadDone);
    list->LoadServerList();
    QVERIFY(done.wait(kWaitMs));
    GlobalStore::GetTimeInfo()->SlotUpdateTimeFromSession();

    // The push websocket (the control calls run an event loop: pushes may arrive inside them) to the
    // simulator, with the signed-in session.
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    int status = 0;
    QByteArray body;
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Call("GET", QStringLiteral("/__sim/push/state"), QByteArray(), &status, &body) &&
            body.contains("\"open\": 1"),
        kWaitMs);

    QSignalSpy updated(list, &BorvServerList::SigServerListUpdated);
    // Server 5 comes online: an update and a status change.
    Control(QStringLiteral("/__sim/stores/crv"), R"({"update":{"id":5,"status":0}})");
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, kWaitMs);
    QCOMPARE(updated.last()[0].value<QList<int>>(), QList<int>{5});
    QCOMPARE(updated.last()[3].value<QList<int>>(), QList<int>{5});
    QVERIFY(list->IsRecServOnline(5));
    // Server 3 goes to the mode without recording storage: online before and after.
    Control(QStringLiteral("/__sim/stores/crv"), R"({"update":{"id":3,"status":14}})");
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 2, kWaitMs);
    QVERIFY(updated.last()[3].value<QList<int>>().isEmpty());
    QVERIFY(list->GetServerInfo(3).IsNonRecMode());
    // A new server, then its deletion.
    Control(QStringLiteral("/__sim/stores/crv"), R"({"update":{"id":8,"name":"Dock","enable":true}})");
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 3, kWaitMs);
    QCOMPARE(updated.last()[2].value<QList<int>>(), QList<int>{8});
    Control(QStringLiteral("/__sim/stores/crv"), R"({"delete":3})");
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 4, kWaitMs);
    QCOMPARE(updated.last()[1].value<QList<int>>(), QList<int>{3});
    QVERIFY(!list->IsRecServExist(3));

    // The server moves to another zone and its clock 600 s back.
    Control(QStringLiteral("/__sim/stores/clock"), R"({"zone":"Newfoundland","dst":true,"offset_sec":-600})");
    TimeInfo *time = GlobalStore::GetTimeInfo();
    QTRY_COMPARE_WITH_TIMEOUT(time->GetServerZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), -9000,
                              kWaitMs);
    QVERIFY2(qAbs(time->GetTimeDiff() - 600) <= 2, qPrintable(QString::number(time->GetTimeDiff())));

    WebSocketNotifier::GetInstance()->DeActivate();
    // The journal had every debug line, yet no recording server's token or cookie and no sid.
    QVERIFY(!journal.Lines().isEmpty());
    QVERIFY(!journal.Contains(QStringLiteral("crv3-access-token")));
    QVERIFY(!journal.Contains(QStringLiteral("crv5-access-token")));
    QVERIFY(!journal.Contains(QStringLiteral("crv5-cookie")));
    QVERIFY(!journal.Contains(sid));
}

// The Transactions add-on switched on mid-session loads its devices at once, whatever the app
// states said at sign-in: told by its service's change (the main dialog sets the service before
// the app), or, its service on all along, by the app states loaded again with the app on; switched
// off, every set drops them. A full list replaces what was held.
void tst_StoresSim::posDevicesFollowTheAddOn_data()
{
    QTest::addColumn<bool>("byService");
    QTest::newRow("its service switched") << true;
    QTest::newRow("its app switched, the service on all along") << false;
}

void tst_StoresSim::posDevicesFollowTheAddOn()
{
    QFETCH(bool, byService);
    // The default server runs every add-on: the Transactions one (app 4 of the application centre)
    // is stopped before the sign-in.
    Json::Value stop;
    stop["service"]["id"] = 4;
    stop["service"]["enabled"] = false;
    QVERIFY(!m_sim.Control("POST", QStringLiteral("/__sim/appcenter"), stop).isNull());
    SignIn(QStringLiteral("admin"));
    LoadSessionAndUser();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    QSignalSpy appsDone(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
    QVERIFY(apps->LoadAppsStatus() > 0);
    QVERIFY(appsDone.wait(kWaitMs));
    QVERIFY(!apps->IsAppEnabled(static_cast<BORV_APP>(44)));
    // The sign-in's load of the sources, with the app off: no device asked for (what follows is the
    // add-on's change after it).
    QVERIFY(!sources->Preload().isEmpty());
    QVERIFY(sources->GetAllPosInfo().isEmpty());
    QSignalSpy changed(sources, &BorvSrcList::SigPosListChanged);
    const auto switchTo = [&](bool on) {
        if (byService) {
            // Its service's change is told at once; the app follows (the main dialog's order).
            apps->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, on);
            apps->SetAppEnabled(static_cast<BORV_APP>(44), on);
        } else {
            apps->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);  // no change: no word of it
            apps->SetAppEnabled(static_cast<BORV_APP>(44), on);
            apps->NotifySignInDone();  // as the app states loaded again
        }
    };
    if (byService) {
        apps->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, false);
    }
    switchTo(true);
    QVERIFY(changed.wait(kWaitMs));
    QCOMPARE(sources->GetAllPosInfo().size(), 12);
    QCOMPARE(sources->GetPosInfo(0, 31, 0).name, QStringLiteral("Till 1"));
    QVERIFY(!sources->GetLocalSrc().posDevices.isEmpty());
    // An unrelated add-on, or the same state told again, leaves them (and loads nothing more).
    changed.clear();
    apps->SetServiceStatus(ADDON_SERVICE_IPSPEAKER, true);
    apps->NotifySignInDone();
    QTest::qWait(50);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(sources->GetAllPosInfo().size(), 12);
    switchTo(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(sources->GetAllPosInfo().isEmpty());
    QVERIFY(sources->GetLocalSrc().posDevices.isEmpty());
    QCOMPARE(sources->GetPosInfo(0, 31, 0).id, 0);
}

// The camera list's reply is read on the reply thread, never on the GUI thread, and the lists
// hold what the same reply read here gives: the same cameras in the same order, in the set of
// all servers and in the host's, the deleted ones apart; a second load replaces the first.
void tst_StoresSim::cameraListReadOnTheReplyThread()
{
    SignIn(QStringLiteral("admin"));
    LoadSessionAndUser();
    QThread *gui = QThread::currentThread();
    QAtomicInt onGui;
    QAtomicInt elsewhere;
    BorvSrcList::SetCamReadHook([gui, &onGui, &elsewhere] {
        (QThread::currentThread() == gui ? onGui : elsewhere).ref();
    });
    const auto unhook = qScopeGuard([] { BorvSrcList::SetCamReadHook({}); });
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const auto shown = [](const QList<BorvDevInfo> &list) {
        QStringList rows;
        for (const BorvDevInfo &dev : list) {
            rows << QStringLiteral("%1:%2:%3:%4").arg(dev.crvId).arg(dev.id).arg(dev.name, dev.host);
        }
        return rows;
    };
    QStringList loaded[4];
    for (int round = 0; round < 2; ++round) {
        QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
        const QList<int> ids = sources->LoadSrcList();
        const auto answered = [&removed, &ids] {
            QSet<int> done;
            for (const QList<QVariant> &args : removed) {
                done.insert(args.at(0).toInt());
            }
            return std::all_of(ids.begin(), ids.end(), [&done](int id) { return id <= 0 || done.contains(id); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered(), kWaitMs);
        const QStringList now[4] = {shown(sources->GetAllServerSrc().cameras), shown(sources->GetLocalSrc().cameras),
                                    shown(sources->GetAllServerSrc().deletedCameras),
                                    shown(sources->GetLocalSrc().deletedCameras)};
        QVERIFY(!now[0].isEmpty());
        for (int i = 0; i < 4; ++i) {
            if (round == 1) {
                QCOMPARE(now[i], loaded[i]);
            }
            loaded[i] = now[i];
        }
    }
    QCOMPARE(onGui.loadAcquire(), 0);
    QCOMPARE(elsewhere.loadAcquire(), 2);
    // The same reply read on this thread, as a push or a caller's own data are.
    ReplyCatcher reply;
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8, 0, BorvSrcList::CamListParams(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ReplyCatcher>(&reply, &ReplyCatcher::Back)));
    QTRY_VERIFY_WITH_TIMEOUT(reply.answered, kWaitMs);
    QVERIFY(reply.ok);
    sources->UpdateCamList(reply.data, true);
    QCOMPARE(onGui.loadAcquire(), 1);
    QCOMPARE(shown(sources->GetAllServerSrc().cameras), loaded[0]);
    QCOMPARE(shown(sources->GetLocalSrc().cameras), loaded[1]);
    QCOMPARE(shown(sources->GetAllServerSrc().deletedCameras), loaded[2]);
    QCOMPARE(shown(sources->GetLocalSrc().deletedCameras), loaded[3]);
}

QTEST_MAIN(tst_StoresSim)
#include "tst_StoresSim.moc"
