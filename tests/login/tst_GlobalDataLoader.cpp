// The stores filled after a sign-in, against the simulator: the first stage as one parallel
// compound request and its failures, the second stage (home mode), abort in each stage, and
// the post-desktop loads with their optional members.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "common/WebApiIdle.h"
#include "core/JournalSender.h"
#include "desktop/UserSettingMgr.h"
#include "login/session/GlobalDataLoader.h"
#include "login/session/SessionKeyMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSortInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"

using TestSupport::kWaitMs;

class tst_GlobalDataLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void stagesInOrder();
    void firstStageFailure_data();
    void firstStageFailure();
    void failedInitDataCounts_data();
    void failedInitDataCounts();
    void abortDuringFirstStage();
    void abortDuringSecondStage();
    void postDesktopLoads_data();
    void postDesktopLoads();

private:
    void SignIn();
    QStringList Calls();

    SimServer m_sim;
    SessionKeyMgr *m_session = nullptr;
    Json::ArrayIndex m_logStart = 0;
};

void tst_GlobalDataLoader::initTestCase()
{
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    UserSettingMgr::CreateInstance();
}

void tst_GlobalDataLoader::cleanupTestCase()
{
    delete m_session;
    UserSettingMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_GlobalDataLoader::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    StoreLinks::isCrvHasQva = nullptr;
    QVERIFY(m_sim.Reset());
    SignIn();
}

// A real sign-in, then the session data, as the sign-in completion does before the loader.
void tst_GlobalDataLoader::SignIn()
{
    delete m_session;
    m_session = new SessionKeyMgr(nullptr, false);
    CrvConnectionInfo conn;
    conn.host = QStringLiteral("127.0.0.1");
    conn.port = m_sim.Port();
    m_session->Configure(conn, "admin", "admin", QString(), QString(), false);
    QSignalSpy finished(m_session, &SessionKeyMgr::SigFinished);
    m_session->DoLogin();
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(m_session->IsSessionValid());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(conn.host, conn.port, m_session->GetSession(), false, QString(), QString());
    info->SetUserName(QStringLiteral("admin"));
    info->SetUid(1024);
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy loaded(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    QVERIFY(loaded.wait(kWaitMs));
    m_logStart = m_sim.Log().size();
}

QStringList tst_GlobalDataLoader::Calls()
{
    QStringList calls;
    const Json::Value log = m_sim.Log();
    for (Json::ArrayIndex i = m_logStart; i < log.size(); ++i) {
        const Json::Value &entry = log[i];
        QString call = QString::fromStdString(entry["api"].asString() + "." + entry["api_method"].asString());
        if (entry["api"].asString() == "BORV.Entry.Request") {
            QStringList inner;
            for (const Json::Value &c : entry["params"]["compound"]) {
                inner << QString::fromStdString(c["method"].asString());
            }
            call += "(" + inner.join(',') + ")";
        }
        calls << call;
    }
    return calls;
}

void tst_GlobalDataLoader::stagesInOrder()
{
    GlobalDataLoader loader;
    QStringList order;
    connect(&loader, &GlobalDataLoader::SigFirstStageDone, this, [&] { order << "first"; });
    connect(&loader, &GlobalDataLoader::SigFinished, this,
            [&] { order << (loader.IsAllDone() ? "finished" : "failed"); });
    UserSettingMgr::GetInstance()->SetUserSetting(Json::Value());
    int status = 0;
    QByteArray reply;
    QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/personal/settings"),
                       R"({"account":"admin","settings":{"desktops":[]}})", &status, &reply));
    QCOMPARE(status, 200);
    loader.PreDesktopLoad();
    QVERIFY(loader.IsPending());
    QTRY_COMPARE_WITH_TIMEOUT(order, QStringList({"first", "finished"}), kWaitMs);
    QVERIFY(loader.IsFirstageComplete());
    QCOMPARE(loader.GetError(), 0);
    QVERIFY(!loader.IsPending());

    const QStringList calls = Calls();
    QCOMPARE(calls.value(0), QStringLiteral("BORV.Entry.Request.request(InitData,GblStorePreload)"));
    QVERIFY2(calls.filter("HomeMode").size() == 1, qPrintable(calls.join(' ')));
    // The first stage handed its replies to the stores.
    QVERIFY(UserSettingMgr::GetInstance()->GetUserSetting().isMember("desktops"));
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetSortInfo("cms_server_list").GetString(),
             QStringLiteral("name,desc"));
}

void tst_GlobalDataLoader::firstStageFailure_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("error");
    QTest::newRow("compound refused") << true << 119;
    QTest::newRow("session gone") << false << 106;
}

void tst_GlobalDataLoader::firstStageFailure()
{
    QFETCH(bool, refuse);
    QFETCH(int, error);
    if (refuse) {
        Json::Value script;
        script["match"]["api"] = "BORV.Entry.Request";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = error;
        QVERIFY(m_sim.Script(script));
    } else {
        GlobalStore::GetGlobalInfo()->SetConnectionInfo("127.0.0.1", m_sim.Port(), "sim-gone", false,
                                                        QString(), QString());
    }
    GlobalDataLoader loader;
    QSignalSpy first(&loader, &GlobalDataLoader::SigFirstStageDone);
    QSignalSpy finished(&loader, &GlobalDataLoader::SigFinished);
    loader.PreDesktopLoad();
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(!loader.IsAllDone());
    QVERIFY(!loader.IsFirstageComplete());
    QCOMPARE(loader.GetError(), error);
    QCOMPARE(first.count(), 0);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls().filter("HomeMode").size(), 0);
}

void tst_GlobalDataLoader::failedInitDataCounts_data()
{
    QTest::addColumn<bool>("journal");
    QTest::newRow("no journal") << false;
    QTest::newRow("journal open") << true;
}

void tst_GlobalDataLoader::failedInitDataCounts()
{
    // A failed "InitData" inside an answered compound fails the first stage whether or not the
    // failure is logged.
    QFETCH(bool, journal);
    std::unique_ptr<JournalCapture> capture(journal ? new JournalCapture : nullptr);
    QCOMPARE(JournalSender::GetInstance() != nullptr, journal);
    GlobalDataLoader loader;
    Json::Value reply;
    reply["error"]["code"] = 105;
    loader.InitDataBack(false, reply, Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(loader.GetError(), 105);
    QSignalSpy finished(&loader, &GlobalDataLoader::SigFinished);
    QSignalSpy first(&loader, &GlobalDataLoader::SigFirstStageDone);
    loader.SlotGetPrivBack();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(first.count(), 0);
    QVERIFY(!loader.IsAllDone());
}

void tst_GlobalDataLoader::abortDuringFirstStage()
{
    Json::Value script;
    script["match"]["api"] = "BORV.Entry.Request";
    script["hang"] = true;
    QVERIFY(m_sim.Script(script));
    GlobalDataLoader loader;
    QSignalSpy finished(&loader, &GlobalDataLoader::SigFinished);
    QSignalSpy aborted(&loader, &GlobalDataLoader::SigAbort);
    loader.PreDesktopLoad();
    QTRY_COMPARE_WITH_TIMEOUT(Calls().size(), 1, kWaitMs);
    loader.Abort();
    QVERIFY(!loader.IsPending());
    QCOMPARE(aborted.count(), 1);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(finished.count(), 0);
    QVERIFY(!loader.IsFirstageComplete());

    // Without a pending request the abort is still announced.
    loader.Abort();
    QCOMPARE(aborted.count(), 2);
}

void tst_GlobalDataLoader::abortDuringSecondStage()
{
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.HomeMode";
    script["hang"] = true;
    QVERIFY(m_sim.Script(script));
    GlobalDataLoader loader;
    QSignalSpy first(&loader, &GlobalDataLoader::SigFirstStageDone);
    QSignalSpy finished(&loader, &GlobalDataLoader::SigFinished);
    loader.PreDesktopLoad();
    QVERIFY(first.wait(kWaitMs));
    loader.Abort();
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(finished.count(), 0);  // the second stage's group is dropped without completion
    QVERIFY(!loader.IsAllDone());
}

void tst_GlobalDataLoader::postDesktopLoads_data()
{
    QTest::addColumn<bool>("analytics");
    QTest::newRow("plain server") << false;
    QTest::newRow("analytics model") << true;
}

void tst_GlobalDataLoader::postDesktopLoads()
{
    QFETCH(bool, analytics);
    StoreLinks::isCrvHasQva = [analytics](int) { return analytics; };
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_ARCHIVING, analytics);
    GlobalDataLoader loader;
    QSignalSpy done(&loader, &GlobalDataLoader::SigPostDesktopLoadDone);
    loader.PostDesktopLoad();
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(WebApiIdle::Wait());
    const QString calls = Calls().join(' ');
    for (const char *always : {"CamExtraSettingsLoad", "Layout", "SlavecrvList"}) {
        QVERIFY2(calls.contains(always), qPrintable(calls));
    }
    QCOMPARE(calls.contains("Archiving"), analytics);
    QCOMPARE(calls.contains("IVA") || calls.contains("Iva") || calls.contains("DVA"), analytics);
    // Every post-desktop request was sent before the group finished.
    QCOMPARE(done.count(), 1);
}

QTEST_MAIN(tst_GlobalDataLoader)
#include "tst_GlobalDataLoader.moc"
