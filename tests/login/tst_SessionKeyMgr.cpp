// The session with one server against the simulator: password sign-in with the encrypted
// credentials, one-time codes and trusted devices, the auth-error table, a given session id
// with and without fall-back to the account, the ready check, keep-alive errors, fast polling
// with the liveness ping, and sign-out after the pending requests.

#include <QSignalSpy>
#include <QtTest>

#include "TestWebApiContext.h"
#include "WebApiSim.h"
#include "common/WebApiIdle.h"
#include "login/session/LocalSessionMgr.h"
#include "login/session/SessionKeyMgr.h"
#include "login/ui/LoginHelperBase.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

using TestSupport::kWaitMs;

Q_DECLARE_METATYPE(VTRY_WEBAPI_ERR_CODE)

namespace {

// Records the cookies the session-key manager hands over.
class CookieHelper : public LoginHelperBase
{
public:
    void FillInitialLoginInfo(LoginFormData &, bool &, bool &, bool &) override {}
    int CheckVersionCompatible(QString &) override { return 0; }
    void FillFakeSignedInInfo(LoginFormData &) override {}
    void FillPreviousCookie(QString &sid, QString &dual) override
    {
        sid = this->sid;
        dual = this->dual;
    }
    void UpdateCookie(const QString &sid, const QString &dual) override
    {
        this->sid = sid;
        this->dual = dual;
        ++updates;
    }
    QString sid;
    QString dual;
    int updates = 0;
};

}  // namespace

// Receives the end of a sign-out (an old-style slot, as KillSession takes it).
class LogoutReceiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    void Done(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>) { ++echoes; }
    int echoes = 0;
public slots:
    void SlotLoggedOut()
    {
        ++calls;
        emit SigCalled();
    }
signals:
    void SigCalled();
};

class tst_SessionKeyMgr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void passwordSignInSendsOnlyEncryptedCredentials();
    void secretsNeverReachTheJournal();
    void accountRules_data();
    void accountRules();
    void trustedDeviceSkipsTheCode();
    void givenSession_data();
    void givenSession();
    void failedStepsEndTheAttempt_data();
    void failedStepsEndTheAttempt();
    void keepAliveErrors_data();
    void keepAliveErrors();
    void fastPollingUntilTheKeepAliveAnswers();
    void bootingServerDuringFastPollingRequiresLogout();
    void killSessionWithoutSessionCallsBackLater();
    void killSessionWaitsForPendingRequests();
    void killSessionWithNothingPendingClearsTheCookie();
    void killSessionDuringKeepAlive();
    void localSessionBecomesTheLocalConnection();
    void localSessionRetriesAFailedSignIn();

private:
    CrvConnectionInfo Conn() const;
    // Signs in with the account; true when SigFinished came.
    bool Login(SessionKeyMgr &mgr, const QString &user, const QString &password,
               const QString &code = QString(), const QString &deviceId = QString(), bool trust = false);
    Json::Value Requests(const QString &path);
    Json::Value Sessions();

    SimServer m_sim;
};

void tst_SessionKeyMgr::initTestCase()
{
    qRegisterMetaType<VTRY_WEBAPI_ERR_CODE>();
    QVERIFY2(WebApiSim::Start(m_sim), qPrintable(m_sim.ErrorText()));
}

void tst_SessionKeyMgr::cleanupTestCase()
{
    WebApiSim::Stop(m_sim);
}

void tst_SessionKeyMgr::init()
{
    BorvWebApi::SetTransferTimeouts(120000, 1800000);
    QVERIFY(m_sim.Reset());
}

CrvConnectionInfo tst_SessionKeyMgr::Conn() const
{
    CrvConnectionInfo conn;
    conn.host = QStringLiteral("127.0.0.1");
    conn.port = m_sim.Port();
    return conn;
}

bool tst_SessionKeyMgr::Login(SessionKeyMgr &mgr, const QString &user, const QString &password,
                              const QString &code, const QString &deviceId, bool trust)
{
    mgr.Configure(Conn(), user, password, code, deviceId, trust);
    QSignalSpy finished(&mgr, &SessionKeyMgr::SigFinished);
    mgr.DoLogin();
    if (!finished.wait(kWaitMs)) {
        return false;
    }
    // A second SigFinished would come from a request still out or from what the first queued.
    if (!WebApiIdle::Wait()) {
        return false;
    }
    return finished.count() == 1;
}

Json::Value tst_SessionKeyMgr::Requests(const QString &path)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : m_sim.Log()) {
        if (QString::fromStdString(entry["path"].asString()) == path) {
            out.append(entry);
        }
    }
    return out;
}

Json::Value tst_SessionKeyMgr::Sessions()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/session"))["data"];
}

void tst_SessionKeyMgr::passwordSignInSendsOnlyEncryptedCredentials()
{
    SessionKeyMgr mgr(nullptr, false);
    CookieHelper helper;
    mgr.SetLoginHelper(&helper);
    QVERIFY(Login(mgr, QStringLiteral("admin"), QStringLiteral("admin")));
    QVERIFY(mgr.IsSessionValid());
    QVERIFY(mgr.IsVntReady());
    QVERIFY(mgr.IsKeepAliveActive());
    QVERIFY(!mgr.IsFastPolling());
    QCOMPARE(mgr.GetError(), WEBAPI_ERR_NONE);
    QCOMPARE(helper.sid, mgr.GetSession());
    QCOMPARE(QString::fromStdString(Sessions()["sessions"][mgr.GetSession().toStdString()].asString()),
             QStringLiteral("admin"));

    const Json::Value log = m_sim.Log();
    QStringList paths;
    for (const Json::Value &entry : log) {
        paths << QString::fromStdString(entry["path"].asString());
    }
    QCOMPARE(paths, QStringList({"/webapi/encryption.cgi", "/webapi/auth.cgi", "/webapi/entry.cgi"}));
    const Json::Value &login = log[1];
    QCOMPARE(login["params"]["session"].asString(), std::string("Vantory"));
    QCOMPARE(login["params"]["format"].asString(), std::string("sid"));
    const QString query = QString::fromStdString(login["query_string"].asString());
    QVERIFY(!query.contains(QStringLiteral("passwd")));
    QVERIFY(!query.contains(QStringLiteral("account")));
    QVERIFY(!login["params"].isMember("enable_device_token"));
    QCOMPARE(log[2]["cookies"]["id"].asString(), mgr.GetSession().toStdString());
}

void tst_SessionKeyMgr::secretsNeverReachTheJournal()
{
    JournalCapture journal;
    QString sid;
    QString did;
    {
        SessionKeyMgr mgr(nullptr, false);
        QVERIFY(Login(mgr, "operator", "operator-pass", "246810", "", true));
        QVERIFY(mgr.IsSessionValid());
        sid = mgr.GetSession();
        did = mgr.GetDeviceId();
        mgr.TestKeepAlive();
        QTRY_COMPARE_WITH_TIMEOUT(Requests("/webapi/entry.cgi").size(), 2u, kWaitMs);
        LogoutReceiver receiver;
        QSignalSpy called(&receiver, &LogoutReceiver::SigCalled);
        mgr.KillSession(&receiver, SLOT(SlotLoggedOut()), {});
        QVERIFY(called.wait(kWaitMs));
    }
    QVERIFY(
        journal.Contains(QStringLiteral("Login Url: http://127.0.0.1:%1/webapi/auth.cgi").arg(m_sim.Port())));
    QVERIFY(journal.Contains(QStringLiteral("Logout url")));
    for (const QString &secret : {QStringLiteral("operator-pass"), QStringLiteral("246810"), sid, did}) {
        QVERIFY2(!journal.Contains(secret), qPrintable(journal.Lines().filter(secret).join('\n')));
    }
}

void tst_SessionKeyMgr::accountRules_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("authError");

    QTest::newRow("wrong password") << "admin"
                                    << "nope"
                                    << "" << 400;
    QTest::newRow("unknown account") << "ghost"
                                     << "admin"
                                     << "" << 400;
    QTest::newRow("code needed") << "operator"
                                 << "operator-pass"
                                 << "" << 403;
    QTest::newRow("wrong code") << "operator"
                                << "operator-pass"
                                << "111111" << 404;
    QTest::newRow("right code") << "operator"
                                << "operator-pass"
                                << "246810" << 0;
    QTest::newRow("password expired") << "viewer"
                                      << "viewer-pass"
                                      << "" << 410;
}

void tst_SessionKeyMgr::accountRules()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, code);
    QFETCH(int, authError);

    SessionKeyMgr mgr(nullptr, false);
    QVERIFY(Login(mgr, user, password, code, QString(), false));
    QCOMPARE(mgr.GetAuthError(), authError);
    QCOMPARE(mgr.IsSessionValid(), authError == 0);
    QCOMPARE(mgr.IsKeepAliveActive(), authError == 0);
    const Json::Value login = Requests(QStringLiteral("/webapi/auth.cgi"))[0];
    QCOMPARE(login["params"].isMember("enable_device_token"), !code.isEmpty());
    if (!code.isEmpty()) {
        QCOMPARE(login["params"]["enable_device_token"].asString(), std::string("no"));
    }
    // A failed sign-in goes no further than the login call.
    QCOMPARE(Requests(QStringLiteral("/webapi/entry.cgi")).size(), authError == 0 ? 1u : 0u);
}

void tst_SessionKeyMgr::trustedDeviceSkipsTheCode()
{
    SessionKeyMgr first(nullptr, false);
    QVERIFY(Login(first, "operator", "operator-pass", "246810", "", true));
    const QString did = first.GetDeviceId();
    QVERIFY(did.startsWith(QStringLiteral("sim-did-")));

    SessionKeyMgr second(nullptr, false);
    QVERIFY(Login(second, "operator", "operator-pass", "", did, false));
    QCOMPARE(second.GetAuthError(), 0);
    QVERIFY(second.IsSessionValid());
    QCOMPARE(second.GetDeviceId(), did);  // a reply without "did" keeps the given one

    SessionKeyMgr stranger(nullptr, false);
    QVERIFY(Login(stranger, "operator", "operator-pass", "", "sim-did-unknown", false));
    QCOMPARE(stranger.GetAuthError(), 403);
}

void tst_SessionKeyMgr::givenSession_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("fallBack");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("error");

    QTest::newRow("valid") << true << false << true << 0;
    QTest::newRow("invalid, account fall-back") << false << true << true << 0;
    QTest::newRow("invalid, halt") << false << false << false << 106;
}

void tst_SessionKeyMgr::givenSession()
{
    QFETCH(bool, valid);
    QFETCH(bool, fallBack);
    QFETCH(bool, signedIn);
    QFETCH(int, error);

    QString sid = QStringLiteral("sim-sid-unknown");
    if (valid) {
        Json::Value body;
        body["account"] = "admin";
        sid = QString::fromStdString(
            m_sim.Control("POST", "/__sim/stores/signin", body)["data"]["sid"].asString());
        QVERIFY(!sid.isEmpty());
    }
    SessionKeyMgr mgr(nullptr, false);
    mgr.Configure(Conn(), "admin", "admin", QString(), QString(), false);
    mgr.SetSessionkey(sid, QString(), fallBack);
    QSignalSpy finished(&mgr, &SessionKeyMgr::SigFinished);
    mgr.DoLogin();
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(mgr.IsSessionValid(), signedIn);
    QCOMPARE(static_cast<int>(mgr.GetError()), error);
    if (valid) {
        QCOMPARE(mgr.GetSession(), sid);
    }
    // The account is asked only when the given session failed and a fall-back is allowed.
    QCOMPARE(Requests(QStringLiteral("/webapi/encryption.cgi")).size(), (!valid && fallBack) ? 1u : 0u);
}

void tst_SessionKeyMgr::failedStepsEndTheAttempt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("sessionValid");

    QTest::newRow("encryption info") << "/webapi/encryption.cgi" << 119 << false;
    QTest::newRow("package not ready") << "/webapi/entry.cgi" << 102 << true;
}

void tst_SessionKeyMgr::failedStepsEndTheAttempt()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(bool, sessionValid);

    Json::Value script;
    script["match"]["path"] = path.toStdString();
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = code;
    QVERIFY(m_sim.Script(script));
    SessionKeyMgr mgr(nullptr, false);
    QVERIFY(Login(mgr, "admin", "admin"));
    QCOMPARE(static_cast<int>(mgr.GetError()), code);
    QCOMPARE(mgr.GetAuthError(), 0);
    QCOMPARE(mgr.IsSessionValid(), sessionValid);
    QVERIFY(!mgr.IsVntReady());
    QVERIFY(!mgr.IsKeepAliveActive());
}

void tst_SessionKeyMgr::keepAliveErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("logout");
    QTest::addColumn<bool>("sessionKept");

    QTest::newRow("not ready") << 102 << true << true;
    QTest::newRow("privilege") << 105 << true << false;
    QTest::newRow("timed out") << 106 << true << false;
    QTest::newRow("interrupted") << 107 << true << false;
    QTest::newRow("session privilege") << 160 << true << false;
    QTest::newRow("other error") << 117 << false << true;
}

void tst_SessionKeyMgr::keepAliveErrors()
{
    QFETCH(int, code);
    QFETCH(bool, logout);
    QFETCH(bool, sessionKept);

    SessionKeyMgr mgr(nullptr, false);
    CookieHelper helper;
    mgr.SetLoginHelper(&helper);
    QVERIFY(Login(mgr, "admin", "admin"));
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Recording";
    script["match"]["method"] = "Keepalive";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = code;
    QVERIFY(m_sim.Script(script));

    QSignalSpy logoutSpy(&mgr, &SessionKeyMgr::SigLogoutRequired);
    const int updatesBefore = helper.updates;
    mgr.TestKeepAlive();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("/webapi/entry.cgi").size(), 2u, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(mgr.IsVntReady() == (code != 102 && sessionKept), kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(logoutSpy.count(), logout ? 1 : 0);
    if (logout) {
        QCOMPARE(logoutSpy[0][0].value<VTRY_WEBAPI_ERR_CODE>(), static_cast<VTRY_WEBAPI_ERR_CODE>(code));
    }
    QCOMPARE(mgr.IsKeepAliveActive(), !logout);
    QCOMPARE(mgr.IsSessionValid(), sessionKept);
    // A lost session also clears the stored cookie.
    QCOMPARE(helper.updates > updatesBefore, !sessionKept);
    QCOMPARE(helper.sid.isEmpty(), !sessionKept);
}

void tst_SessionKeyMgr::fastPollingUntilTheKeepAliveAnswers()
{
    SessionKeyMgr mgr(nullptr, false);
    QVERIFY(Login(mgr, "admin", "admin"));
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Recording";
    script["match"]["method"] = "Keepalive";
    script["count"] = 2;
    script["status"] = 502;
    script["body"] = "bad gateway";
    QVERIFY(m_sim.Script(script));

    mgr.SlotKeepAlive();
    QTRY_VERIFY_WITH_TIMEOUT(mgr.IsFastPolling(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Requests("/webman/pingpong.cgi").size(), 1u, kWaitMs);
    QVERIFY(mgr.IsSessionValid());
    QVERIFY(mgr.IsKeepAliveActive());

    // A second unanswered keep-alive does not start a second ping chain.
    mgr.SlotKeepAlive();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("/webapi/entry.cgi").size(), 3u, kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Requests("/webman/pingpong.cgi").size(), 1u);
    QVERIFY(mgr.IsFastPolling());

    // The first answer ends fast polling.
    mgr.SlotKeepAlive();
    QTRY_VERIFY_WITH_TIMEOUT(!mgr.IsFastPolling(), kWaitMs);
    QVERIFY(mgr.IsVntReady());
}

void tst_SessionKeyMgr::bootingServerDuringFastPollingRequiresLogout()
{
    SessionKeyMgr mgr(nullptr, false);
    QVERIFY(Login(mgr, "admin", "admin"));
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Recording";
    script["match"]["method"] = "Keepalive";
    script["status"] = 502;
    script["body"] = "bad gateway";
    Json::Value ping;
    ping["match"]["path"] = "/webman/pingpong.cgi";
    ping["reply"]["success"] = true;
    ping["reply"]["boot_done"] = false;
    QVERIFY(m_sim.Script(script));
    QVERIFY(m_sim.Script(ping));

    QSignalSpy logoutSpy(&mgr, &SessionKeyMgr::SigLogoutRequired);
    mgr.SlotKeepAlive();
    QVERIFY(logoutSpy.wait(kWaitMs));
    QCOMPARE(logoutSpy[0][0].value<VTRY_WEBAPI_ERR_CODE>(), WEBAPI_ERR_SERVICE_DISABLED);
    QVERIFY(!mgr.IsKeepAliveActive());
    // The ping carries no session.
    QVERIFY(!Requests("/webman/pingpong.cgi")[0]["cookies"].isMember("id"));
}

void tst_SessionKeyMgr::killSessionWithoutSessionCallsBackLater()
{
    SessionKeyMgr mgr(nullptr, false);
    LogoutReceiver receiver;
    QSignalSpy called(&receiver, &LogoutReceiver::SigCalled);
    mgr.KillSession(&receiver, SLOT(SlotLoggedOut()), {});
    QCOMPARE(receiver.calls, 0);  // after the current event, not inside the call
    QVERIFY(called.wait(kWaitMs));
    QCOMPARE(receiver.calls, 1);
    QCOMPARE(Requests("/webapi/auth.cgi").size(), 0u);
}

void tst_SessionKeyMgr::killSessionWaitsForPendingRequests()
{
    SessionKeyMgr mgr(nullptr, false);
    CookieHelper helper;
    mgr.SetLoginHelper(&helper);
    QVERIFY(Login(mgr, "admin", "admin"));
    const std::string sid = mgr.GetSession().toStdString();
    TestWebApiContext::Get()->SetConnectionInfo("127.0.0.1", m_sim.Port(), mgr.GetSession(), false);

    Json::Value slow;
    slow["match"]["api"] = "SIM.Test";
    slow["match"]["method"] = "Echo";
    slow["delay_ms"] = 400;
    QVERIFY(m_sim.Script(slow));
    LogoutReceiver receiver;
    const int pending =
        SendWebApi("SIM.Test", "Echo", 1, 0, Json::Value(Json::objectValue),
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<LogoutReceiver>(&receiver, &LogoutReceiver::Done)));
    QVERIFY(pending > 0);

    QSignalSpy called(&receiver, &LogoutReceiver::SigCalled);
    mgr.KillSession(&receiver, SLOT(SlotLoggedOut()));
    QVERIFY(!mgr.IsSessionValid());
    QVERIFY(mgr.GetPassword().isEmpty());
    QVERIFY(!mgr.IsKeepAliveActive());
    QVERIFY(called.wait(kWaitMs));
    QCOMPARE(receiver.echoes, 1);

    const Json::Value log = m_sim.Log();
    Json::Value echo, logout;
    for (const Json::Value &entry : log) {
        if (entry["api"].asString() == "SIM.Test") {
            echo = entry;
        } else if (entry["path"].asString() == "/webapi/auth.cgi" &&
                   entry["params"]["method"].asString() == "Logout") {
            logout = entry;
        }
    }
    QVERIFY(!logout.isNull());
    QVERIFY(logout["received_ms"].asDouble() >= echo["finished_ms"].asDouble());
    QCOMPARE(logout["cookies"]["id"].asString(), sid);
    QVERIFY(!Sessions()["sessions"].isMember(sid));
    QTRY_VERIFY_WITH_TIMEOUT(helper.sid.isEmpty(), kWaitMs);
    TestWebApiContext::Get()->Reset();
}

void tst_SessionKeyMgr::killSessionWithNothingPendingClearsTheCookie()
{
    SessionKeyMgr mgr(nullptr, false);
    CookieHelper helper;
    mgr.SetLoginHelper(&helper);
    QVERIFY(Login(mgr, "admin", "admin"));
    const QString sid = mgr.GetSession();
    QCOMPARE(helper.sid, sid);

    LogoutReceiver receiver;
    QSignalSpy called(&receiver, &LogoutReceiver::SigCalled);
    const int updatesBefore = helper.updates;
    mgr.KillSession(&receiver, SLOT(SlotLoggedOut()), {});
    // The signed-out id must not stay behind for the next start to reuse.
    QVERIFY(helper.sid.isEmpty());
    QVERIFY(helper.dual.isEmpty());
    QCOMPARE(helper.updates, updatesBefore + 1);
    QVERIFY(called.wait(kWaitMs));
    QVERIFY(!Sessions()["sessions"].isMember(sid.toStdString()));
    QCOMPARE(helper.updates, updatesBefore + 1);
}

void tst_SessionKeyMgr::killSessionDuringKeepAlive()
{
    SessionKeyMgr mgr(nullptr, false);
    QVERIFY(Login(mgr, "admin", "admin"));
    Json::Value hang;
    hang["match"]["api"] = "BORV.Vantory.Recording";
    hang["match"]["method"] = "Keepalive";
    hang["hang"] = true;
    QVERIFY(m_sim.Script(hang));
    mgr.TestKeepAlive();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("/webapi/entry.cgi").size(), 2u, kWaitMs);

    // The keep-alive in flight is the session's own: it is aborted, never waited for.
    LogoutReceiver receiver;
    QSignalSpy called(&receiver, &LogoutReceiver::SigCalled);
    mgr.KillSession(&receiver, SLOT(SlotLoggedOut()));
    QVERIFY(called.wait(kWaitMs));
    QCOMPARE(Requests("/webapi/auth.cgi").size(), 2u);
}

void tst_SessionKeyMgr::localSessionBecomesTheLocalConnection()
{
    LocalSessionMgr local(nullptr, QStringLiteral("admin"), m_sim.Port());
    QSignalSpy got(&local, &LocalSessionMgr::SigGotSession);
    local.DoLogin();
    QVERIFY(got.wait(kWaitMs));
    const QString sid = local.GetConnectionInfo().session.sid;
    QVERIFY(!sid.isEmpty());

    // Local requests now carry the local session.
    LogoutReceiver receiver;
    SendWebApi("SIM.Test", "Echo", 1, 0, Json::Value(Json::objectValue), QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<LogoutReceiver>(&receiver, &LogoutReceiver::Done)),
               nullptr, BorvWebApi::REDIRECT_NONE, true, true);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.echoes, 1, kWaitMs);
    Json::Value echo;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "SIM.Test") {
            echo = entry;
        }
    }
    QCOMPARE(QString::fromStdString(echo["cookies"]["id"].asString()), sid);
    BorvWebApiMgr::GetInstance()->SetLocalConnection(BorvConnectionInfo());
}

void tst_SessionKeyMgr::localSessionRetriesAFailedSignIn()
{
    // No local administrator password set: every sign-in fails and is tried again.
    LocalSessionMgr local(nullptr, QString(), m_sim.Port());
    QSignalSpy got(&local, &LocalSessionMgr::SigGotSession);
    local.DoLogin();
    QTRY_VERIFY_WITH_TIMEOUT(Requests("/webapi/auth.cgi").size() >= 3u, kWaitMs);
    QCOMPARE(got.count(), 0);
}

QTEST_MAIN(tst_SessionKeyMgr)
#include "tst_SessionKeyMgr.moc"
