// The sign-in state machine against the simulator, driven through a test login UI: the
// transitions of password and one-time-code sign-ins, the auth-error and e-mail error texts,
// a given session with and without fall-back to the account, cancel in each state, the
// completion (session data, standalone flag, token, announcement, history), version checks,
// the dual-authentication pause, loader failures, the session-error sign-out, the silent
// re-sign-in without a form, the login session archiver and the version helpers.

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "StoredLoginHistory.h"
#include "TestLoginHelper.h"
#include "TestLoginUi.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/standin/StandInTrace.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/update/UpdateSettings.h"
#include "desktop/update/UpdateVntClientDialog.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "login/LoginController.h"
#include "login/LoginSessionArchiver.h"
#include "login/connect/ConnectionMgr.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/session/GlobalDataLoader.h"
#include "login/session/SessionKeyMgr.h"
#include "login/ui/LoginButton.h"
#include "login/ui/LoginHelperUtils.h"
#include "login/ui/LoginHelperVtryc.h"
#include "login/ui/LoginPanel.h"
#include "login/ui/LoginWindowUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UpdateService.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvDialogMsgBox.h"

using TestSupport::kWaitMs;

// QSignalSpy and the data tables carry their values in QVariant, which needs both types declared:
// the error code is read back from a recorded signal with value<>(), and Json::Value is a column
// type in cancelInEachState and versionChecks.
Q_DECLARE_METATYPE(VTRY_WEBAPI_ERR_CODE)
Q_DECLARE_METATYPE(Json::Value)

class tst_LoginController : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, all in one process and against one
    // controller. Whatever a test changes in the controller, its helper or the stores reaches the
    // next test unless cleanup() or a scope guard puts it back.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void transitions_data();
    void transitions();
    void authErrors_data();
    void authErrors();
    void mailErrors_data();
    void mailErrors();
    void givenSession_data();
    void givenSession();
    void cancelInEachState_data();
    void cancelInEachState();
    void completionPublishesTheSession();
    void versionChecks_data();
    void versionChecks();
    void dualAuthPause_data();
    void dualAuthPause();
    void loaderFailureEndsTheAttempt();
    void cancelAfterTheDesktopsShowedSignsOut();
    void sessionErrorsSignOutOnlyWhenSignedIn_data();
    void sessionErrorsSignOutOnlyWhenSignedIn();
    void silentReSignInWithoutAForm();
    void silentReSignInAtAMovedAddress();
    void silentReSignInShowsNoLoginUi_data();
    void silentReSignInShowsNoLoginUi();
    void changedCertificateQuestion_data();
    void changedCertificateQuestion();
    void noConnectionLeftAfterAnAttempt_data();
    void noConnectionLeftAfterAnAttempt();
    void passwordForgottenAfterIdleSignOut_data();
    void passwordForgottenAfterIdleSignOut();
    void automaticSignInRetries();
    void savedPasswordSignInAtOnce_data();
    void savedPasswordSignInAtOnce();
    void uiBinding();
    void archiverParksAndRestores();
    void versionHelpers_data();
    void versionHelpers();
    void loginPanelInfo_data();
    void loginPanelInfo();

private:
    // Valid only between CreateInstance() in initTestCase and FreeInstance() in cleanupTestCase.
    LoginController *Login() { return LoginController::GetInstance(); }
    // The port is read from the simulator at each call, so this makes sense only once m_sim has
    // started.
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_sim.Port()); }
    // Types the account into the UI and presses login; false when the machine did not come to
    // rest (state 0, 3 or 2 waiting for the dual-authentication panel).
    bool Start(TestLoginUi &ui, const QString &user, const QString &password);
    // Waits for whichever state is passed, not just the idle one, and also for the connection
    // search to have ended. cancelInEachState passes 3 to wait for the code form. Returns false
    // after kWaitMs.
    bool WaitIdle(int state = LoginController::STATE_IDLE);
    QStringList Calls();
    Json::Value Sessions();
    bool Script(const Json::Value &match, const Json::Value &script);
    void StopSession();

    SimServer m_sim;
    UpdateService m_updates;
    // Holds the settings and configuration written during the run, and is removed together with
    // the test object.
    QTemporaryDir m_dir;
    // The helper the controller currently uses. Tests set its fields to play saved options, so the
    // pointer must be renewed whenever another helper is handed to the controller, as
    // savedPasswordSignInAtOnce does in its guard.
    TestLoginHelper *m_helper = nullptr;
    // Ids of the states entered since the last clear, oldest first, appended by the lambdas
    // connected in initTestCase. init() clears it, and a test that signs in twice clears it again
    // so that its expected path covers the second attempt alone.
    QList<int> m_path;
};

void tst_LoginController::initTestCase()
{
    // QSignalSpy can only record arguments whose type is known to the meta-type system at run
    // time.
    qRegisterMetaType<VTRY_WEBAPI_ERR_CODE>();
    QVERIFY(m_dir.isValid());
    // QSettings keeps one path per format, so both formats are redirected. This comes before the
    // environment and the singletons are set up, so that settings opened from then on lie in the
    // temporary directory and not in the account's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    // Qt takes the user's configuration directory from this variable on Linux, so it too has to be
    // set before anything asks for a path.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(InitKitTestEnv(false));
    // The second listener stands in for an address the server is moved to.
    QVERIFY2(m_sim.Start({QStringLiteral("--second-address"), QStringLiteral("127.0.0.2")}),
             qPrintable(m_sim.ErrorText()));
    // The incompatible sign-in asks the update service which version it offers.
    QVERIFY2(m_updates.Start(), qPrintable(m_updates.ErrorText()));
    QVERIFY(m_updates.Configure(
        R"({"offer":{"major":"9","minor":"9","hotfix":"9","build_number":"9999","name":"c.deb"}})"));
    // The client is pointed at the local update service and given that service's certificate as
    // its CA bundle; without the certificate the HTTPS query would fail its check.
    UpdateSettings::SetServerUrl(m_updates.Url(QStringLiteral("/update")));
    UpdateSettings::SetCaBundlePath(m_updates.CertPath());
    // The controller is created last, after the managers and stores, and cleanupTestCase frees the
    // instances in exactly the reverse order. A new singleton belongs at the matching place in
    // both lists.
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    UserSettingMgr::CreateInstance();
    FileDownloadMgr::CreateInstance();
    TaskQueueMgr::CreateInstance();
    HistoryManager::CreateInstance();
    HistoryManager::GetInstance()->Init();
    LoginController::CreateInstance();
    m_helper = new TestLoginHelper();
    Login()->SetLoginHelper(m_helper);
    // The path of states the machine goes through.
    auto *machine = Login()->findChild<QStateMachine *>();
    QVERIFY(machine);
    // Runs through STATE_SIGNED_IN inclusive and demands a state object for every id. A renamed or
    // missing state therefore fails here, where otherwise it would silently drop out of m_path and
    // make the path comparisons misleading.
    for (int id = 0; id <= LoginController::STATE_SIGNED_IN; ++id) {
        auto *state = machine->findChild<QState *>(QStringLiteral("login state %1").arg(id));
        QVERIFY(state);
        // The id is captured by value, so each connection reports its own state. Recording
        // entries, rather than polling the current state, also catches states that are left again
        // before a test could look.
        connect(state, &QState::entered, this, [this, id] { m_path << id; });
    }
}

void tst_LoginController::cleanupTestCase()
{
    // Undoes initTestCase from the end: the controller goes before the managers created ahead of
    // it, and the simulator stops once no client object is left to talk to it.
    LoginController::FreeInstance();
    HistoryManager::FreeInstance();
    TaskQueueMgr::FreeInstance();
    FileDownloadMgr::FreeInstance();
    UserSettingMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_LoginController::init()
{
    // The simulator's log, sessions and scripted replies belong to one test or data row; the
    // assertions on Calls() and Sessions() count from this reset.
    QVERIFY(m_sim.Reset());
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    m_path.clear();
    StandInTrace::Take();
    // All tests share one controller, so an attempt that an earlier test left running shows up
    // here and not as an odd path in the next one.
    QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_IDLE));
}

// Ends what a test left: the session, the bound UI, the stores.
void tst_LoginController::cleanup()
{
    // A message box is a top-level widget that can outlast the test that raised it, for example
    // when a check fails before its button is clicked. The search goes through all top-level
    // widgets because no test hands its boxes over.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvDialogMsgBox *>(widget)) {
            static_cast<BorvDialogMsgBox *>(widget)->CloseWithoutDefaultCloseSignal();
        }
    }
    if (Login()->GetCurrentState() != LoginController::STATE_IDLE) {
        // The test's UI objects are locals and already destroyed, so the cancel goes through the
        // controller's own signals. The code form and a running attempt have different cancels;
        // both are sent without asking which applies. A row that ends in state 3 goes back to 0
        // through the first one.
        emit Login()->SigUiCancelOtp();
        emit Login()->SigUiCancelLogin();
        WaitIdle();
    }
    Login()->BindLoginUi(nullptr);
    StopSession();
}

void tst_LoginController::StopSession()
{
    // Signing out is asynchronous, so the wait lasts until the server's own list is empty. Only
    // then are the local key and the stores blanked; the blanking is done even when there was no
    // valid session, to drop leftovers of a failed attempt.
    SessionKeyMgr *session = Login()->GetSessionKeyMgr();
    if (session->IsSessionValid()) {
        session->KillSession(nullptr, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(Sessions()["sessions"].empty(), kWaitMs);
    }
    session->SetSessionkey(QString(), QString(), false);
    GlobalStore::Reset();
}

bool tst_LoginController::WaitIdle(int state)
{
    // The state alone is not enough: the connection search can still be winding down after the
    // machine has changed state, and a test going on at that point would meet its late end.
    // qWaitFor keeps the event loop running, which the state machine needs to move at all.
    return QTest::qWaitFor(
        [&] { return Login()->GetCurrentState() == state && !Login()->GetConnectionMgr()->IsRunning(); },
        kWaitMs);
}

bool tst_LoginController::Start(TestLoginUi &ui, const QString &user, const QString &password)
{
    // Fills the form the controller will read and clicks login as a user would. The click can take
    // a while, since the connection search runs nested event loops inside it.
    ui.form.address = Address();
    ui.form.user = user;
    ui.form.password = password;
    ui.ClickLogin();
    return QTest::qWaitFor(
        [&] {
            // Waits on m_path and not on the current state, because the attempt starts from idle
            // and would look finished at once. For the same reason m_path must be empty when
            // Start() is called. Only states 0 and 3 count as rest here, so dualAuthPause, which
            // stops in state 2, clicks login itself.
            return !m_path.isEmpty() && (m_path.last() == LoginController::STATE_IDLE ||
                                         m_path.last() == LoginController::STATE_OTP_REQUIRED);
        },
        kWaitMs);
}

QStringList tst_LoginController::Calls()
{
    // Lists the requests the simulator has logged. An entry with api "BORV.Core.Desktop.Timeout"
    // and method "check" becomes "BORV.Core.Desktop.Timeout.check"; an entry without an api is
    // listed by its path.
    QStringList calls;
    for (const Json::Value &entry : m_sim.Log()) {
        const std::string api = entry["api"].asString();
        calls << (api.empty() ? QString::fromStdString(entry["path"].asString())
                              : QString::fromStdString(api + "." + entry["api_method"].asString()));
    }
    return calls;
}

Json::Value tst_LoginController::Sessions()
{
    // What the server holds, as opposed to what the client believes. Tests read the open sessions
    // from "sessions" and the users who were sent a code by e-mail from "mails".
    return m_sim.Control("GET", QStringLiteral("/__sim/session"))["data"];
}

bool tst_LoginController::Script(const Json::Value &match, const Json::Value &script)
{
    // Puts the match into a copy of the script and sends it as a list of one. cancelInEachState
    // calls this twice in a row and relies on both rules being in force.
    Json::Value one = script;
    one["match"] = match;
    Json::Value list(Json::arrayValue);
    list.append(one);
    return m_sim.Script(list);
}

namespace {

Json::Value Match(const char *api, const char *method)
{
    // Matches one method of an API. Tests that want every method of an API, as for the compound
    // request, build a match with the "api" key alone.
    Json::Value match;
    match["api"] = api;
    match["method"] = method;
    return match;
}

Json::Value PathMatch(const char *path)
{
    Json::Value match;
    match["path"] = path;
    return match;
}

Json::Value ErrorReply(int code)
{
    // Assigning to a member turns a null Json::Value into an object, so the nested reply is built
    // in place. ErrorReply(105) yields a "reply" holding success false and error code 105;
    // mailErrors adds the named reason below the same "error" object.
    Json::Value reply;
    reply["success"] = false;
    reply["error"]["code"] = code;
    Json::Value script;
    script["reply"] = reply;
    return script;
}

QString PathText(const QList<int> &path)
{
    // Turns a path into text for a failure message, so that {1, 2, 0} is printed as "1,2,0".
    QStringList ids;
    for (int id : path) {
        ids << QString::number(id);
    }
    return ids.join(QLatin1Char(','));
}

Json::Value Hang()
{
    // The matched request gets no answer, which holds the controller in the state that sent it
    // until the test cancels.
    Json::Value script;
    script["hang"] = true;
    return script;
}

}  // namespace

// ---- transitions ---------------------------------------------------------------------------

void tst_LoginController::transitions_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // After the first login: "code:<c>" types a code, "login", "cancelotp", "lostphone".
    QTest::addColumn<QStringList>("actions");
    // State ids in the order entered. In these rows 1 asks for a session, 2 loads the session
    // data, 3 waits for a code, 4 sends the code, 5 takes the place of 2 after an accepted code, 6
    // asks for the code by e-mail, and 8 comes just before the return to 0 on success.
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<bool>("signedIn");
    // The last error the UI was given. An empty text demands that there was no error during the
    // whole attempt, not just at its end.
    QTest::addColumn<QString>("message");

    // A wrong code and a missing one are expected to give the same text, so both rows share it.
    const QString wrongCode = StrTable::LoadStr(StrTable::login_otp_wrong_code);
    QTest::newRow("password") << "admin"
                              << "admin" << QStringList() << QList<int>{1, 2, 8, 0} << true << QString();
    QTest::newRow("wrong password") << "admin"
                                    << "nope" << QStringList() << QList<int>{1, 0} << false
                                    << StrTable::LoadStr(StrTable::login_error_cantlogin);
    QTest::newRow("code then the right code") << "operator"
                                              << "operator-pass" << QStringList{"code:246810", "login"}
                                              << QList<int>{1, 3, 4, 5, 8, 0} << true << QString();
    QTest::newRow("wrong code stays in the code form")
        << "operator"
        << "operator-pass" << QStringList{"code:111111", "login"} << QList<int>{1, 3, 4, 3} << false
        << wrongCode;
    QTest::newRow("no code stays in the code form")
        << "operator"
        << "operator-pass" << QStringList{"login"} << QList<int>{1, 3, 4, 3} << false << wrongCode;
    QTest::newRow("code form cancelled")
        << "operator"
        << "operator-pass" << QStringList{"cancelotp"} << QList<int>{1, 3, 0} << false << QString();
    QTest::newRow("lost phone") << "operator"
                                << "operator-pass" << QStringList{"lostphone"} << QList<int>{1, 3, 6, 3}
                                << false << QString();
    // A refused code leaves the server known: the e-mail goes to it, and the next code too.
    QTest::newRow("lost phone after a wrong code")
        << "operator"
        << "operator-pass" << QStringList{"code:111111", "login", "lostphone"} << QList<int>{1, 3, 4, 3, 6, 3}
        << false << wrongCode;
    // Signed in and still with a message: the UI helper keeps all errors it was shown, and the
    // refusal of the first code remains the last of them.
    QTest::newRow("the right code after a wrong one")
        << "operator"
        << "operator-pass" << QStringList{"code:111111", "login", "code:246810", "login"}
        << QList<int>{1, 3, 4, 3, 4, 5, 8, 0} << true << wrongCode;
    QTest::newRow("code form cancelled after a wrong code")
        << "operator"
        << "operator-pass" << QStringList{"code:111111", "login", "cancelotp"} << QList<int>{1, 3, 4, 3, 0}
        << false << wrongCode;
    QTest::newRow("password expired") << "viewer"
                                      << "viewer-pass" << QStringList() << QList<int>{1, 0} << false
                                      << StrTable::LoadStr(StrTable::login_error_pwd_expired);
}

void tst_LoginController::transitions()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, path);
    QFETCH(bool, signedIn);
    QFETCH(QString, message);

    TestLoginUi ui;
    // The spies must exist before Start(), which returns only when the machine has come to rest;
    // by then the signals of a password sign-in have already been sent.
    QSignalSpy signIn(Login(), &LoginController::SigLoginCtrlSignIn);
    QSignalSpy signInDone(Login(), &LoginController::SigLoginCrtlSignInDone);
    QVERIFY(Start(ui, user, password));
    for (const QString &action : actions) {
        // Typing a code only fills the form and moves no state, so there is nothing to wait for.
        // mid(5) drops the five characters "code:", leaving "246810" from "code:246810".
        if (action.startsWith(QLatin1String("code:"))) {
            ui.form.otpCode = action.mid(5);
            continue;
        }
        // Taken before the click, because a click can already move the machine before it returns.
        const int steps = m_path.size();
        if (action == QLatin1String("login")) {
            ui.ClickLogin();
        } else if (action == QLatin1String("cancelotp")) {
            ui.ClickCancelOtp();
        } else if (action == QLatin1String("lostphone")) {
            ui.ClickLostPhone();
        }
        // The machine rests in state 3 before the click, so the old 3 must not pass for the
        // result. From {1, 3} a wrong code adds 4 and then 3, two entries; cancelling adds only 0,
        // hence the second condition. Without this wait the next one would be met at once.
        QTRY_VERIFY_WITH_TIMEOUT(m_path.size() > steps + 1 || (m_path.size() > steps && (m_path.last() == 0)),
                                 kWaitMs);
        // Needed for longer ways: after the right code the wait above already ends at 4, 5, while
        // the machine still has 8 and 0 to go through.
        QTRY_VERIFY_WITH_TIMEOUT(m_path.last() == LoginController::STATE_IDLE ||
                                     m_path.last() == LoginController::STATE_OTP_REQUIRED,
                                 kWaitMs);
    }
    QCOMPARE(m_path, path);
    QCOMPARE(signIn.count(), signedIn ? 1 : 0);
    QCOMPARE(signInDone.count(), signedIn ? 1 : 0);
    QCOMPARE(Login()->GetSessionKeyMgr()->IsSessionValid(), signedIn);
    // The client's view is checked above; this is the server's. A refused code or a cancelled form
    // must not have opened a session there.
    QCOMPARE(Sessions()["sessions"].size(), signedIn ? 1u : 0u);
    if (message.isEmpty()) {
        QVERIFY(ui.errorMessages.isEmpty());
    } else {
        QVERIFY(!ui.errorMessages.isEmpty());
        QCOMPARE(ui.errorMessages.last().title, StrTable::LoadStr(StrTable::login_failed));
        QCOMPARE(ui.errorMessages.last().text, message);
        QVERIFY(ui.errorMessages.last().isError);
    }
    // The UI reflects the state it rests in: the code form, or the account form again.
    const bool inCodeForm = path.last() == LoginController::STATE_OTP_REQUIRED;
    // After a successful sign-in the controller has let go of the UI, so its form says nothing
    // more. In all other rows it must be usable again: enabled, with the login button back and no
    // loading display.
    if (!signedIn) {
        QCOMPARE(ui.formType, inCodeForm ? LoginUiBase::FORM_OTP : LoginUiBase::FORM_ACCOUNT);
        QVERIFY(ui.formEnabled);
        QVERIFY(ui.loginButton);
        QVERIFY(!ui.loading);
    }
    if (path.last() == LoginController::STATE_IDLE && !signedIn) {
        // Back in the account form nothing of the attempt is kept.
        QVERIFY(!Login()->GetConnectionMgr()->HasConnection());
        // The address of the failed attempt must not linger, or a later one could take up a server
        // the user no longer has in the form.
        QVERIFY(Login()->GetLoginInfo().GetHost().isEmpty());
    }
    if (actions.contains(QStringLiteral("lostphone"))) {
        QCOMPARE(ui.normalMessages, QStringList{StrTable::LoadStr(StrTable::login_otp_mail_sent)});
        // Shows that the request went out for the account in the form, and not merely that the UI
        // reported success.
        QCOMPARE(Sessions()["mails"][0].asString(), user.toStdString());
    }
}

// ---- error maps ----------------------------------------------------------------------------

void tst_LoginController::authErrors_data()
{
    QTest::addColumn<int>("code");
    // The string id is kept as an int, so the table needs no meta type for the enum; the test
    // loads the text when it compares.
    QTest::addColumn<int>("text");

    QTest::newRow("401") << 401 << int(StrTable::login_error_expired);
    QTest::newRow("402") << 402 << int(StrTable::login_error_noprivilege);
    QTest::newRow("405") << 405 << int(StrTable::login_error_invalid_port);
    QTest::newRow("406") << 406 << int(StrTable::login_error_otp_enforced);
    QTest::newRow("407") << 407 << int(StrTable::login_error_ip_blocked);
    QTest::newRow("408") << 408 << int(StrTable::login_error_pwd_expired_admin);
    QTest::newRow("409") << 409 << int(StrTable::login_error_pwd_expired);
    // Two codes share one text here, so the shown message does not tell 409 from 410.
    QTest::newRow("410 shown too") << 410 << int(StrTable::login_error_pwd_expired);
    QTest::newRow("411") << 411 << int(StrTable::login_error_account_locked);
    // 499 stands for every code without a text of its own: such a code falls back to the general
    // connection failure.
    QTest::newRow("unknown code") << 499 << int(StrTable::login_error_connect_failed);
}

void tst_LoginController::authErrors()
{
    QFETCH(int, code);
    QFETCH(int, text);

    // The account and password used below are right, so the scripted reply is the sole reason for
    // the refusal and the text can only come from its code.
    QVERIFY(Script(PathMatch("/webapi/auth.cgi"), ErrorReply(code)));
    TestLoginUi ui;
    QVERIFY(Start(ui, QStringLiteral("admin"), QStringLiteral("admin")));
    QCOMPARE(m_path, (QList<int>{1, 0}));
    QCOMPARE(ui.errorMessages.size(), 1);
    QCOMPARE(ui.errorMessages[0].title, StrTable::LoadStr(StrTable::login_failed));
    QCOMPARE(ui.errorMessages[0].text, StrTable::LoadStr(text));
    // The scripted answer stands in for the real login, so the server must not have opened a
    // session behind it.
    QVERIFY(Sessions()["sessions"].empty());
}

void tst_LoginController::mailErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("text");

    QTest::newRow("no emergency code")
        << "otp_no_emergency_code" << int(StrTable::login_otp_no_emergency_code);
    QTest::newRow("mail service off")
        << "mail_service_not_enable" << int(StrTable::login_otp_mail_service_off);
    QTest::newRow("no address") << "no_mail_address" << int(StrTable::login_otp_mail_no_address);
    // A reason the client has no special text for ends in the general system error.
    QTest::newRow("other") << "disk_full" << int(StrTable::common_error_system);
}

void tst_LoginController::mailErrors()
{
    QFETCH(QString, name);
    QFETCH(int, text);

    TestLoginUi ui;
    // The code form is the only place that offers the e-mail, so each row first gets there with a
    // right password. The script is added afterwards and matches just the mail request.
    QVERIFY(Start(ui, QStringLiteral("operator"), QStringLiteral("operator-pass")));
    Json::Value script = ErrorReply(400);
    // All rows use the same error code 400 and differ only in this name, which shows that the text
    // is chosen by the name and not by the code.
    script["reply"]["error"]["errors"]["err"] = name.toStdString();
    QVERIFY(Script(Match("BORV.Core.OTP.Mail", "send"), script));
    ui.ClickLostPhone();
    // The whole path is compared because the machine is in state 3 both before and after; only the
    // 6 in between proves that the request was made.
    QTRY_COMPARE_WITH_TIMEOUT(m_path, (QList<int>{1, 3, 6, 3}), kWaitMs);
    QVERIFY(ui.normalMessages.isEmpty());
    QCOMPARE(ui.errorMessages.size(), 1);
    QCOMPARE(ui.errorMessages[0].title, StrTable::LoadStr(StrTable::login_otp_mail_failed));
    QCOMPARE(ui.errorMessages[0].text, StrTable::LoadStr(text));
    QCOMPARE(ui.formType, LoginUiBase::FORM_OTP);
}

// ---- given session -------------------------------------------------------------------------

void tst_LoginController::givenSession_data()
{
    QTest::addColumn<bool>("validSid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("passwordSignIn");

    QTest::newRow("valid session") << true << "" << true << false;
    QTest::newRow("invalid, falls back to the account") << false << "admin" << true << true;
    // With an empty password the fall-back still sends a login request, which the server refuses.
    // That is why passwordSignIn is true although nobody is signed in at the end.
    QTest::newRow("invalid, no password") << false << "" << false << true;
}

void tst_LoginController::givenSession()
{
    QFETCH(bool, validSid);
    QFETCH(QString, password);
    QFETCH(bool, signedIn);
    QFETCH(bool, passwordSignIn);

    Json::Value body;
    body["account"] = "admin";
    // The valid session is opened directly at the simulator, without the client, as if handed over
    // from elsewhere. The other id was never issued, so the server does not know it.
    const QString sid =
        validSid ? QString::fromStdString(
                       m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body)["data"]["sid"]
                           .asString())
                 : QStringLiteral("sim-sid-gone");
    LoginFormData form;
    form.address = Address();
    form.user = QStringLiteral("admin");
    form.password = password;
    // What the start-up does with "--auto-login": the form, then the session.
    Login()->SetLoginData(form);
    Login()->SetForceLogin(true, sid, QString());
    TestLoginUi ui;
    // Constructing the TestLoginUi has bound it; this call now fills its form from the data set
    // above. It starts no sign-in: that happens in LoginUiShowed() below.
    Login()->GetPrevSignInStatus();
    QCOMPARE(ui.form.address, form.address);
    Login()->LoginUiShowed();
    // At least two entries are required so that the initial idle state cannot pass for the result;
    // the shortest attempt is 1, 0.
    QTRY_VERIFY_WITH_TIMEOUT(m_path.size() >= 2 && m_path.last() == 0, kWaitMs);
    QCOMPARE(m_path.first(), 1);
    QCOMPARE(Login()->GetSessionKeyMgr()->IsSessionValid(), signedIn);
    const QStringList calls = Calls();
    // The given session is checked first in every row. A login with the account follows only when
    // that check fails, and a valid session must keep the id it was given.
    QVERIFY(calls.contains(QStringLiteral("BORV.Core.Desktop.Timeout.check")));
    QCOMPARE(calls.contains(QStringLiteral("BORV.API.Auth.Login")), passwordSignIn);
    if (validSid) {
        QCOMPARE(Login()->GetSessionKeyMgr()->GetSession(), sid);
    }
    // The forced login counts for one attempt only. If it stayed set, the next sign-in would try
    // the old session again.
    QVERIFY(!Login()->IsForceLogin());
}

// ---- cancel --------------------------------------------------------------------------------

void tst_LoginController::cancelInEachState_data()
{
    // The request that is left unanswered. "state" is where the controller waits for it and
    // "after" is where the cancel must lead.
    QTest::addColumn<Json::Value>("match");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("after");

    QTest::newRow("connection search") << PathMatch("/") << "admin" << 1 << 0;
    QTest::newRow("session request") << PathMatch("/webapi/auth.cgi") << "admin" << 1 << 0;
    QTest::newRow("session data") << Match("BORV.Vantory.Info", "GetInfo") << "admin" << 2 << 0;
    Json::Value compound;
    // No method is given, so the match covers whichever method of this API the client calls.
    compound["api"] = "BORV.Entry.Request";
    QTest::newRow("first stage") << compound << "admin" << 2 << 0;
    // Cancelling the check of a code gives up only that check: the way leads back to the code form
    // (3), not to the account form (0).
    QTest::newRow("code request") << PathMatch("/webapi/auth.cgi") << "operator" << 4 << 3;
    // The login UI going away cancels like its cancel button.
    QTest::newRow("session data, UI closed")
        << Match("BORV.Vantory.Info", "GetInfo") << "admin:close" << 2 << 0;
}

void tst_LoginController::cancelInEachState()
{
    QFETCH(Json::Value, match);
    QFETCH(QString, user);
    QFETCH(int, state);
    QFETCH(int, after);

    // The suffix is a switch for the test and not part of the account: "admin:close" becomes the
    // user "admin" with closeUi set.
    const bool closeUi = user.endsWith(QLatin1String(":close"));
    user.remove(QStringLiteral(":close"));
    // Held by pointer so that the closing row can destroy the UI in the middle of the attempt.
    // After that the reference "ui" is dangling, so each later use is guarded by closeUi.
    auto owned = std::make_unique<TestLoginUi>();
    TestLoginUi &ui = *owned;
    ui.form.address = Address();
    ui.form.user = user;
    ui.form.password =
        user == QLatin1String("admin") ? QStringLiteral("admin") : QStringLiteral("operator-pass");
    // The password step and the code step use the same path, so the password step has to be over
    // before the stall is scripted; otherwise the attempt would hang in state 1 and never reach
    // the code.
    if (state == LoginController::STATE_REQUEST_SESSION_OTP) {
        ui.ClickLogin();
        QVERIFY(WaitIdle(LoginController::STATE_OTP_REQUIRED));
        ui.form.otpCode = QStringLiteral("246810");
    }
    const std::string path = match.get("path", "").asString();
    const std::string api = match.get("api", "").asString();
    QVERIFY2(Script(match, Hang()), match.toStyledString().c_str());
    if (path == "/") {
        // The search also probes the liveness page; neither may answer.
        QVERIFY(Script(PathMatch("/webman/pingpong.cgi"), Hang()));
    }
    // Taken after any first login, whose request to the same path is already logged and would
    // otherwise be taken for the stalled one.
    const Json::ArrayIndex logStart = m_sim.Log().size();
    if (path == "/") {
        // The search runs in nested event loops inside the login click: cancelled from there.
        bool searching = false;
        // The login click does not return while the search runs, so a cancel placed after it would
        // come too late. The timer fires inside the nested event loop and notes whether the search
        // was really under way at that moment.
        QTimer::singleShot(200, this, [&] {
            searching = Login()->GetConnectionMgr()->IsRunning() && Login()->GetCurrentState() == state;
            ui.ClickCancel();
            // The login button waits for the search to report its end.
            QVERIFY(!ui.loginButton);
        });
        ui.ClickLogin();
        // Without this check a search that ended before the 200 ms were over would let the row
        // pass without having cancelled anything.
        QVERIFY(searching);
        QVERIFY(WaitIdle(after));
        QVERIFY(ui.loginButton);
        QVERIFY(!Login()->GetConnectionMgr()->HasConnection());
        // A cancelled search must not go on to send the account to the server.
        QVERIFY(!Calls().contains(QStringLiteral("BORV.API.Auth.Login")));
        return;
    }
    ui.ClickLogin();
    // Cancelled once the stalled request has reached the server.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const Json::Value log = m_sim.Log();
            // A row gives either a path or an api. The tests for emptiness keep a row matched by
            // path from also accepting log entries whose api is empty.
            for (Json::ArrayIndex i = logStart; i < log.size(); ++i) {
                if ((!path.empty() && log[i]["path"].asString() == path) ||
                    (!api.empty() && log[i]["api"].asString() == api)) {
                    return true;
                }
            }
            return false;
        }(),
        kWaitMs);
    // Confirms that the cancel below hits the intended state and not one already left.
    QCOMPARE(Login()->GetCurrentState(), state);
    if (closeUi) {
        // Destroying the UI must both unbind it and cancel the attempt; nothing else tells the
        // controller to stop in this row.
        owned.reset();
        QVERIFY(!Login()->GetLoginUiBase());
    } else {
        ui.ClickCancel();
    }
    QVERIFY(WaitIdle(after));
    if (!closeUi) {
        QCOMPARE(ui.formType, after == 3 ? LoginUiBase::FORM_OTP : LoginUiBase::FORM_ACCOUNT);
        QVERIFY(ui.loginButton);
    }
    // Nothing of the attempt is left: no session on the server, no signed-in user here.
    QTRY_VERIFY_WITH_TIMEOUT(Sessions()["sessions"].empty(), kWaitMs);
    QVERIFY(!Login()->GetSessionKeyMgr()->IsSessionValid());
    QVERIFY(!Login()->GetSessionKeyMgr()->IsKeepAliveActive());
    QVERIFY(GlobalStore::GetGlobalInfo()->GetConnectionInfo().session.sid.isEmpty());
    // Replies that were still on their way have now arrived. The state is compared once more
    // because a late reply must not set the cancelled attempt going again.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Login()->GetCurrentState(), after);
}

// ---- completion ----------------------------------------------------------------------------

void tst_LoginController::completionPublishesTheSession()
{
    // Created before the sign-in so that everything it logs is captured for the search for secrets
    // at the end.
    JournalCapture journal;
    // Set on purpose: the flag is off again below only if the completion really clears it.
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(true);
    TestLoginUi ui;
    QSignalSpy ready(Login(), &LoginController::SigGblDataReady);
    QVERIFY(Start(ui, QStringLiteral("admin"), QStringLiteral("admin")));
    QCOMPARE(m_path, (QList<int>{1, 2, 8, 0}));
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const QString sid = Login()->GetSessionKeyMgr()->GetSession();
    QCOMPARE(info->GetConnectionInfo().session.sid, sid);
    QCOMPARE(info->GetUserName(), QStringLiteral("admin"));
    // A signed-in account is no stand-alone device session.
    QVERIFY(!info->GetIsLmxStandaloneMode());
    QCOMPARE(info->GetServName(), QStringLiteral("vantory-sim"));
    QVERIFY(!info->GetConnectionInfo().session.token.isEmpty());
    // The UI is let go once signed in; the history has the login.
    QVERIFY(!Login()->GetLoginUiBase());
    const BorvLoginInfo last = HistoryManager::GetInstance()->GetLastLoginHistory();
    QCOMPARE(last.GetHost(), QStringLiteral("127.0.0.1"));
    QCOMPARE(last.GetPort(), m_sim.Port());
    QCOMPARE(last.GetUsername(), QStringLiteral("admin"));
    // wait() counts only a signal sent while it is waiting, so this expects the data to become
    // ready after the machine has already returned to idle.
    QVERIFY(ready.wait(kWaitMs));
    // The server hears what client signed in.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.Control("GET", QStringLiteral("/__sim/login_info"))["data"].size(), 1u,
                              kWaitMs);
    const Json::Value announced = m_sim.Control("GET", QStringLiteral("/__sim/login_info"))["data"][0];
    QCOMPARE(announced["client_type"].asInt(), 7);
    QCOMPARE(QString::fromStdString(announced["client_version"].asString()),
             VersionUtils::GetClientFullVersion());
    QVERIFY(!announced["client_name"].asString().empty());
    QStringList secrets{sid};
    // Added only when there is one, because an empty search text is contained in every line and
    // would fail the check without cause.
    if (!Login()->GetSessionKeyMgr()->GetDeviceId().isEmpty()) {
        secrets << Login()->GetSessionKeyMgr()->GetDeviceId();
    }
    for (const QString &secret : secrets) {
        // The session id works like a password for as long as the session lives, so it must not
        // appear in the log. On failure the offending lines are printed.
        QVERIFY2(!journal.Contains(secret), qPrintable(journal.Lines().filter(secret).join('\n')));
    }
}

void tst_LoginController::versionChecks_data()
{
    QTest::addColumn<Json::Value>("serverInfo");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("text");
    QTest::addColumn<bool>("isError");
    QTest::addColumn<bool>("question");
    // The update service cannot be reached (common on closed video networks).
    QTest::addColumn<bool>("updatesDown");

    Json::Value newer;
    newer["VntClientMinVersion"] = "9.9.9-9999";
    Json::Value oldServer;
    // A JSON null, which counts as no demand on the client. The refusal of these rows comes from
    // the server's own package version in the next line.
    oldServer["VntClientMinVersion"] = Json::Value();
    oldServer["CMSMinVersion"] = "7.0.0-0100";
    Json::Value fits;
    // A minimum equal to the running version must let the client in: the comparison includes the
    // bound.
    fits["VntClientMinVersion"] = VersionUtils::GetClientFullVersion().toStdString();
    // A server that names no minimum client version but runs a package this client supports.
    Json::Value noMinimum;
    noMinimum["VntClientMinVersion"] = Json::Value();

    QTest::newRow("newer client demanded")
        << newer << false << int(StrTable::login_version_incompatible) << false << true << false;
    // The same demand as in the row above. With no update service to ask, the message becomes an
    // error and the question about updating is left out.
    QTest::newRow("newer client demanded, update service down")
        << newer << false << int(StrTable::login_version_incompatible) << true << false << true;
    QTest::newRow("old server naming no minimum")
        << oldServer << false << int(StrTable::login_error_old_server) << true << false << false;
    QTest::newRow("old server, update service down")
        << oldServer << false << int(StrTable::login_error_old_server) << true << false << true;
    // The text id -1 is never looked up, since the test returns before the message checks when the
    // sign-in succeeds.
    QTest::newRow("this very version") << fits << true << -1 << false << false << false;
    QTest::newRow("no minimum named, package new enough")
        << noMinimum << true << -1 << false << false << false;
}

void tst_LoginController::versionChecks()
{
    QFETCH(Json::Value, serverInfo);
    QFETCH(bool, signedIn);
    QFETCH(int, text);
    QFETCH(bool, isError);
    QFETCH(bool, question);
    QFETCH(bool, updatesDown);

    if (updatesDown) {
        // Nothing listens on port 1: the query fails at once.
        UpdateSettings::SetServerUrl(QStringLiteral("https://127.0.0.1:1/update"));
    }
    // A failing check returns from the test at once, so the address is put back by a guard. Later
    // rows and tests would otherwise ask a port where nobody answers.
    auto restoreUpdates =
        qScopeGuard([this] { UpdateSettings::SetServerUrl(m_updates.Url(QStringLiteral("/update"))); });
    m_sim.Control("POST", QStringLiteral("/__sim/server_info"), serverInfo);
    TestLoginUi ui;
    QVERIFY(Start(ui, QStringLiteral("admin"), QStringLiteral("admin")));
    QCOMPARE(m_path, signedIn ? (QList<int>{1, 2, 8, 0}) : (QList<int>{1, 2, 0}));
    // The version is judged before the first stage of data is requested, so a refused client must
    // not have sent the compound request. The calls are joined into one text so that the API name
    // is found whatever method follows it.
    QCOMPARE(Calls().join(' ').contains(QStringLiteral("BORV.Entry.Request")), signedIn);
    if (signedIn) {
        return;
    }
    const QString client = StrTable::LoadStr(StrTable::vtry_client_app_name);
    QCOMPARE(ui.errorMessages.size(), 1);
    // The text has a place for the client's name. For a text without "{0}" the replacement changes
    // nothing, so one comparison serves all rows.
    QCOMPARE(ui.errorMessages[0].text, StrTable::LoadStr(text).replace(QStringLiteral("{0}"), client));
    QCOMPARE(ui.errorMessages[0].isError, isError);
    QList<BorvDialogMsgBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BorvDialogMsgBox *>(widget)) {
            if (box->isVisible()) {
                boxes << box;
            }
        }
    }
    // The question appears only when the update service could name a version; both parts of it,
    // the demanded version and the client's platform, are checked next.
    QCOMPARE(boxes.size(), question ? 1 : 0);
    if (question) {
        const QString shown = boxes[0]->GetMsgWidget()->GetMsgLabel()->text();
        QVERIFY2(shown.contains(QStringLiteral("9.9.9-9999")), qPrintable(shown));
        QVERIFY2(shown.contains(VersionUtils::GetPlatformVersion()), qPrintable(shown));
        // Yes opens the update wizard without an offer: it asks the kind of client first.
        boxes[0]->GetMsgWidget()->GetButton(MSG_BTN_YES)->click();
        UpdateVntClientDialog *update = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<UpdateVntClientDialog *>(widget)) {
                update = dialog->isVisible() ? dialog : update;
            }
        }
        QVERIFY(update);
        // The history shows that the wizard opened on its first page and skipped none, and the
        // empty installer name shows that no offer was passed to it.
        QCOMPARE(update->GetWizard()->GetHistory(), QList<int>{UpdateVtrycWizard::PAGE_SELECT_TARGET});
        QVERIFY(update->GetWizard()->Field(QStringLiteral("FieldInstallerName")).toString().isEmpty());
        // cleanup() closes only message boxes, so this window has to be removed here.
        delete update;
    }
    QVERIFY(Sessions()["sessions"].empty());
}

void tst_LoginController::dualAuthPause_data()
{
    QTest::addColumn<QString>("supervisor");

    QTest::newRow("with supervisor") << "boss";
    QTest::newRow("without supervisor") << "";
}

void tst_LoginController::dualAuthPause()
{
    QFETCH(QString, supervisor);

    Json::Value session;
    session["SHOW_DUAL_AUTH_LOGIN_DIALOG"] = true;
    // Makes the server's session data ask for the second factor, which is what stops the
    // controller in state 2.
    m_sim.Control("POST", QStringLiteral("/__sim/session"), session);
    TestLoginUi ui;
    ui.form.address = Address();
    ui.form.user = QStringLiteral("admin");
    ui.form.password = QStringLiteral("admin");
    ui.ClickLogin();
    QTRY_COMPARE_WITH_TIMEOUT(ui.dualAuthPanels, 1, kWaitMs);
    // With no request left open, a loader that had wrongly gone on would be visible in the log by
    // now.
    QVERIFY(WebApiIdle::Wait());
    // Paused: no data is loaded until the second factor is through.
    QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_SESSION_DATA));
    QVERIFY(!Calls().join(' ').contains(QStringLiteral("BORV.Entry.Request")));
    // Cleared before the sign-in goes on, so that session data read from here on no longer asks
    // for a second factor.
    session["SHOW_DUAL_AUTH_LOGIN_DIALOG"] = false;
    m_sim.Control("POST", QStringLiteral("/__sim/session"), session);
    DualAuthSetLoginInfo info;
    info.dualAuthCookie = QStringLiteral("dual-cookie");
    info.profile = supervisor.isEmpty() ? QStringLiteral("default") : QStringLiteral("dual-auth");
    info.supervisor = supervisor;
    info.timeout = 300;
    // Created only now, so it can record nothing but the completion that SetDualAuthLogin() sets
    // off.
    QSignalSpy done(Login(), &LoginController::SigLoginCrtlSignInDone);
    Login()->SetDualAuthLogin(info);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetConnectionInfo().session.dualAuthCookie, info.dualAuthCookie);
    // The cookie has to reach two places, the connection info and the login helper.
    QCOMPARE(m_helper->dualAuthCookie, info.dualAuthCookie);
    QTRY_VERIFY_WITH_TIMEOUT(!m_sim.Control("GET", QStringLiteral("/__sim/login_info"))["data"].empty(),
                             kWaitMs);
    // The wait above ends with the first announcement. The number is final only when no request is
    // open any more, and with a supervisor a second one is still to come.
    QVERIFY(WebApiIdle::Wait());
    const Json::Value infos = m_sim.Control("GET", QStringLiteral("/__sim/login_info"))["data"];
    // One announcement at the end of every sign-in; the supervisor's first when there is one.
    QCOMPARE(infos.size(), supervisor.isEmpty() ? 1u : 2u);
    if (!supervisor.isEmpty()) {
        QCOMPARE(infos[0]["dual_auth_supervisor"].asString(), supervisor.toStdString());
        QCOMPARE(infos[0]["timeout"].asInt(), 300);
        QCOMPARE(infos[0]["client_type"].asInt(), 7);
    }
    // The closing announcement is the ordinary one, whether or not a supervisor took part.
    QVERIFY(!infos[infos.size() - 1].isMember("dual_auth_supervisor"));
}

void tst_LoginController::loaderFailureEndsTheAttempt()
{
    // The first stage is one compound request; the server refuses it.
    Json::Value compound;
    // No method is named, so the refusal meets the compound request whichever method it uses.
    compound["api"] = "BORV.Entry.Request";
    QVERIFY(Script(compound, ErrorReply(119)));
    TestLoginUi ui;
    QSignalSpy signIn(Login(), &LoginController::SigLoginCtrlSignIn);
    QVERIFY(Start(ui, QStringLiteral("admin"), QStringLiteral("admin")));
    QVERIFY2(m_path == (QList<int>{1, 2, 0}), qPrintable(PathText(m_path)));
    // The failure comes before the first stage is complete, so the desktops must never have been
    // told to show.
    QCOMPARE(signIn.count(), 0);
    QCOMPARE(ui.errorMessages.size(), 1);
    QCOMPARE(ui.errorMessages[0].title, StrTable::LoadStr(StrTable::login_failed));
    QCOMPARE(ui.errorMessages[0].text,
             StrTable::LoadStr(BorvWebApiMgr::GetErrorStrId(static_cast<VTRY_WEBAPI_ERR_CODE>(119))));
    // The login itself had succeeded, so there is a session on the server that the failed load has
    // to give back.
    QTRY_VERIFY_WITH_TIMEOUT(Sessions()["sessions"].empty(), kWaitMs);
    QVERIFY(GlobalStore::GetGlobalInfo()->GetUserName().isEmpty());
}

void tst_LoginController::cancelAfterTheDesktopsShowedSignsOut()
{
    // The second stage (home mode) stalls after the first stage has shown the desktops.
    QVERIFY(Script(Match("BORV.Vantory.HomeMode", "GetInfo"), Hang()));
    TestLoginUi ui;
    QSignalSpy signIn(Login(), &LoginController::SigLoginCtrlSignIn);
    QSignalSpy signOut(Login(), &LoginController::SigLoginCtrlSignOut);
    ui.form.address = Address();
    ui.form.user = QStringLiteral("admin");
    ui.form.password = QStringLiteral("admin");
    ui.ClickLogin();
    // The signal comes after the first stage while the second one hangs, so the controller is
    // still in state 2 when the cancel below reaches it.
    QVERIFY(signIn.wait(kWaitMs));
    QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_SESSION_DATA));
    ui.ClickCancel();
    QVERIFY(WaitIdle());
    // The main dialog signs out; the controller leaves the stores to it.
    QCOMPARE(signOut.count(), 1);
    // Unlike a failure in the first stage, where the user name is cleared, the name is still
    // there: the desktops are already showing, and their sign-out takes care of the stores.
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetUserName(), QStringLiteral("admin"));
    QTRY_VERIFY_WITH_TIMEOUT(Sessions()["sessions"].empty(), kWaitMs);
}

// ---- signed in -----------------------------------------------------------------------------

void tst_LoginController::sessionErrorsSignOutOnlyWhenSignedIn_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("userSignedIn");
    QTest::addColumn<bool>("signsOut");

    QTest::newRow("signed-in user") << true << true << true;
    QTest::newRow("no user signed in") << true << false << false;
    // The user column has no effect in this row, because there is no dialog to set it on.
    QTest::newRow("no main dialog") << false << false << false;
}

void tst_LoginController::sessionErrorsSignOutOnlyWhenSignedIn()
{
    QFETCH(bool, dialog);
    QFETCH(bool, userSignedIn);
    QFETCH(bool, signsOut);

    TestLoginUi ui;
    // Every row has a valid session. What differs is only whether a main dialog exists and says
    // that a user is signed in.
    QVERIFY(Start(ui, QStringLiteral("admin"), QStringLiteral("admin")));
    QVERIFY(Login()->GetSessionKeyMgr()->IsSessionValid());
    std::unique_ptr<FakeMainDialog> main;
    if (dialog) {
        main.reset(new FakeMainDialog({QRect(0, 0, 800, 600)}, 40));
        main->SetUserSignIn(userSignedIn);
    }
    QSignalSpy logout(Login(), &LoginController::SigLogoutRequired);
    QVERIFY(Script(Match("BORV.Vantory.Recording", "Keepalive"), ErrorReply(105)));
    // What the request path does when a reply says the session may be gone.
    QVERIFY(QMetaObject::invokeMethod(Login(), "SlotTestKeepAlive", Qt::QueuedConnection));
    QTRY_VERIFY_WITH_TIMEOUT(Calls().contains(QStringLiteral("BORV.Vantory.Recording.Keepalive")), kWaitMs);
    // The log shows that the request arrived, not that its reply was handled. Only after this wait
    // does a count of 0 mean that no sign-out was asked for.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(logout.count(), signsOut ? 1 : 0);
    if (signsOut) {
        QCOMPARE(logout[0][0].value<VTRY_WEBAPI_ERR_CODE>(), static_cast<VTRY_WEBAPI_ERR_CODE>(105));
    }
}

void tst_LoginController::silentReSignInWithoutAForm()
{
    {
        // Lives only for the first sign-in. The re-sign-in below has to manage without any bound
        // UI.
        TestLoginUi ui;
        QVERIFY(Start(ui, QStringLiteral("admin"), QStringLiteral("admin")));
    }
    const QString sid = Login()->GetSessionKeyMgr()->GetSession();
    QVERIFY(!sid.isEmpty());
    QVERIFY(!Login()->GetLoginUiBase());
    // Leaves only the re-sign-in in the path. It enters at 7, where a sign-in from a form enters
    // at 1.
    m_path.clear();
    // The first sign-in did use /webapi/auth.cgi, so the search for that path must start behind
    // its entries.
    const Json::ArrayIndex logStart = m_sim.Log().size();
    QSignalSpy fakeOut(Login(), &LoginController::SigFakeSignedOut);
    QSignalSpy done(Login(), &LoginController::SigLoginCrtlSignInDone);
    QSignalSpy signOut(Login(), &LoginController::SigLoginCtrlSignOut);
    // The sign-out closes the windows: the sign-in after it is to reopen them.
    WindowMgr *windows = WindowMgr::GetInstance();
    auto freeWindows = qScopeGuard([] { WindowMgr::FreeInstance(); });
    // Checked before the call as well, so that the flag found afterwards is known to come from the
    // re-sign-in.
    QVERIFY(!windows->IsTryLocalRestoreParam());
    Login()->FakeResignedIn(false);
    QVERIFY(windows->IsTryLocalRestoreParam());
    QCOMPARE(fakeOut.count(), 1);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(m_path, (QList<int>{7, 2, 8, 0}));
    QCOMPARE(signOut.count(), 0);
    // The same session again, checked rather than signed in anew.
    QCOMPARE(Login()->GetSessionKeyMgr()->GetSession(), sid);
    // Still one session on the server: a new login would have opened a second one.
    QCOMPARE(Sessions()["sessions"].size(), 1u);
    const Json::Value log = m_sim.Log();
    QStringList calls;
    for (Json::ArrayIndex i = logStart; i < log.size(); ++i) {
        calls << QString::fromStdString(log[i]["path"].asString() + " " + log[i]["api"].asString());
    }
    QVERIFY2(!calls.join('\n').contains(QStringLiteral("/webapi/auth.cgi")), qPrintable(calls.join('\n')));
    QVERIFY2(calls.join('\n').contains(QStringLiteral("BORV.Core.Desktop.Timeout")),
             qPrintable(calls.join('\n')));
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetUserName(), QStringLiteral("admin"));
}

// A network save that moves the server: the login connection and the connection search's result
// are moved to the new address (as the System app's network helper does), and the silent
// re-sign-in then goes there, and only there, with the same account, and the session goes on.
void tst_LoginController::silentReSignInAtAMovedAddress()
{
    {
        TestLoginUi ui;
        QVERIFY(Start(ui, QStringLiteral("admin"), QStringLiteral("admin")));
    }
    QVERIFY(Login()->GetSessionKeyMgr()->IsSessionValid());
    // The first sign-in's loads have all reached the server before the move.
    QVERIFY(WebApiIdle::Wait());
    // Read after the idle wait, since a late request to the old address would otherwise be counted
    // against the moved one.
    const Json::ArrayIndex logStart = m_sim.Log().size();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // A copy is changed in one field and put back, so session, token and the remaining connection
    // data stay as the sign-in left them. The search result below is treated in the same way; the
    // two have to name the same server.
    BorvConnectionInfo connection = info->GetConnectionInfo();
    QCOMPARE(connection.connection.host, QStringLiteral("127.0.0.1"));
    connection.connection.host = QStringLiteral("127.0.0.2");
    info->SetConnectionInfo(connection);
    AutoConnectResult result = Login()->GetConnectionMgr()->GetConnectResult();
    result.ip = QStringLiteral("127.0.0.2");
    result.port = m_sim.Port();
    Login()->GetConnectionMgr()->UpdateConnectResult(result);
    QCOMPARE(Login()->GetConnectionMgr()->GetUiDisplayUrl(), QStringLiteral("127.0.0.2:%1").arg(m_sim.Port()));
    WindowMgr::GetInstance();
    auto freeWindows = qScopeGuard([] { WindowMgr::FreeInstance(); });
    QSignalSpy done(Login(), &LoginController::SigLoginCrtlSignInDone);
    m_path.clear();
    Login()->FakeResignedIn(false);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(m_path, (QList<int>{7, 2, 8, 0}));
    QVERIFY(Login()->GetSessionKeyMgr()->IsSessionValid());
    QCOMPARE(info->GetConnectionInfo().connection.host, QStringLiteral("127.0.0.2"));
    QCOMPARE(info->GetConnectionInfo().connection.port, m_sim.Port());
    const Json::Value log = m_sim.Log();
    QStringList hosts;
    QStringList calls;
    for (Json::ArrayIndex i = logStart; i < log.size(); ++i) {
        for (const Json::Value &header : log[i]["headers"]) {
            if (QString::fromStdString(header[0].asString()).compare(QLatin1String("Host"), Qt::CaseInsensitive) == 0)
                hosts << QString::fromStdString(header[1].asString()).section(QLatin1Char(':'), 0, 0);
        }
        // Only for the failure message. value() returns an empty text for an index out of range,
        // so this also works before a first host has been found.
        calls << QString::fromStdString(log[i]["path"].asString() + " " + log[i]["api"].asString()) + " " + hosts.value(hosts.size() - 1);
    }
    // Without it the next check would pass on an empty list, as 0 equals 0.
    QVERIFY(!hosts.isEmpty());
    QVERIFY2(hosts.filter(QStringLiteral("127.0.0.2")).size() == hosts.size(), qPrintable(calls.join('\n')));
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetUserName(), QStringLiteral("admin"));
}

namespace {
// The main dialog's part in a silent re-sign-in: its local sign-out ends by asking for the
// sign-in UI, as the client's does.
class SignOutDialog : public FakeMainDialog
{
    Q_OBJECT
public:
    SignOutDialog() : FakeMainDialog({QRect(0, 0, 800, 600)}, 40) {}
public slots:
    // Reports the end of the sign-out straight away and ignores both arguments. The controller
    // hears this in both rows and must ask for the sign-in UI only in the failing one.
    void SlotSignOut(bool, bool) { LoginController::GetInstance()->NotifySignOut(); }
};
}  // namespace

void tst_LoginController::silentReSignInShowsNoLoginUi_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("signs in again") << false;
    QTest::newRow("fails") << true;
}

// Silent means no login window: only a silent re-sign-in that fails asks for one.
void tst_LoginController::silentReSignInShowsNoLoginUi()
{
    QFETCH(bool, fails);
    {
        TestLoginUi ui;
        QVERIFY(Start(ui, QStringLiteral("admin"), QStringLiteral("admin")));
    }
    SignOutDialog main;
    // The setting belongs to the shared controller, so the guard on the next line sets it back
    // even when a check fails.
    Login()->SetShowLoginWindows(false);
    auto restore = qScopeGuard([this] { Login()->SetShowLoginWindows(true); });
    if (fails) {
        // Scripted after the first sign-in, which needs the same request to succeed.
        QVERIFY(Script(Match("BORV.Vantory.Info", "GetInfo"), ErrorReply(105)));
    }
    m_path.clear();
    QSignalSpy uiRequested(Login(), &LoginController::SigSignInUiRequested);
    Login()->FakeResignedIn(false);
    // More than one entry is demanded so that the path is judged after the re-sign-in has run, not
    // while it is starting.
    QTRY_VERIFY_WITH_TIMEOUT(m_path.size() > 1 && m_path.last() == LoginController::STATE_IDLE, kWaitMs);
    QCOMPARE(m_path, fails ? (QList<int>{7, 2, 0}) : (QList<int>{7, 2, 8, 0}));
    QCOMPARE(uiRequested.count(), fails ? 1 : 0);
}

void tst_LoginController::changedCertificateQuestion_data()
{
    QTest::addColumn<bool>("acceptedBefore");
    QTest::addColumn<QString>("text");
    QTest::newRow("a certificate never accepted") << false << "The SSL certificate of the Corvale is not trusted.";
    QTest::newRow("another than the one accepted") << true << "The SSL certificate has been changed.";
}

// The certificate question of the login windows, asked by a sign-in over HTTPS: a server that
// presents another certificate than this login accepted before is said to have changed it.
void tst_LoginController::changedCertificateQuestion()
{
    QFETCH(bool, acceptedBefore);
    QFETCH(QString, text);
    TestCertificates certs;
    QVERIFY2(certs.Create(), qPrintable(certs.ErrorText()));
    Json::Value front;
    front["cert"] = certs.CertPath(QLatin1String(TestCertificates::kSelfB)).toStdString();
    front["key"] = certs.KeyPath(QLatin1String(TestCertificates::kSelfB)).toStdString();
    // The simulator opens an HTTPS listener with the given certificate and reports the port it
    // uses. 0 means that the reply held no port.
    const int port = m_sim.Control("POST", QStringLiteral("/__sim/tls/start"), front)["data"]["port"].asInt();
    QVERIFY(port > 0);
    auto forget = qScopeGuard([] { HistoryManager::GetInstance()->DeleteAllHistory(); });
    if (acceptedBefore) {
        // A history entry for the same host, port and user, but with the other certificate. The
        // server will present kSelfB where this login had accepted kSelfA.
        BorvLoginInfo login;
        login.SetHost(QStringLiteral("127.0.0.1"));
        login.SetPortNumber(port);
        login.SetHttps(true);
        login.SetUserPasswd(QStringLiteral("admin"), QString());
        login.SetCertificate(certs.Certificate(QLatin1String(TestCertificates::kSelfA)));
        HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("sim"), login, false);
    }
    TestLoginUi ui;
    ui.form.address = QStringLiteral("127.0.0.1:%1").arg(port);
    ui.form.user = QStringLiteral("admin");
    ui.form.password = QStringLiteral("admin");
    ui.form.https = true;
    ui.ClickLogin();
    // The sign-in stops at the untrusted certificate and hands the UI the member to call on
    // acceptance; a filled member means that the question is due. The limit is longer than
    // kWaitMs.
    QTRY_VERIFY_WITH_TIMEOUT(!ui.acceptMember.isEmpty(), 30000);
    // What the login window does with the question (members in Qt's signature notation).
    BorvDialogMsgBox *box = LoginWindowUtils::ShowSslErrorBox(nullptr, Login(), QStringLiteral("1SlotRequestSession()"),
                                                              QStringLiteral("2SigUiCancelLogin()"));
    const QString shown = box->GetMsgWidget()->GetMsgLabel()->text();
    QVERIFY2(shown.contains(text), qPrintable(shown));
    // With VANTORY_SCREENSHOT_DIR set (under Xvfb with QT_QPA_PLATFORM=xcb), a picture of it.
    const QString pictures = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->grab().save(pictures + QStringLiteral("/certificate-question-%1.png").arg(acceptedBefore ? 2 : 1));
    }
    // Stands for a click on Cancel. The machine returning to idle shows that the box was really
    // connected to the member passed above.
    emit box->SigCancelClicked();
    QVERIFY(WaitIdle());
    box->CloseWithoutDefaultCloseSignal();
}

namespace {
// Established TCP connections of the machine whose far end is this port (the simulator is this
// test's own, so they are this process's).
int ConnectionsTo(int port)
{
    int count = 0;
    // Both tables are read because a connection made through an IPv6 socket is listed only in the
    // second, even when it goes to an IPv4 address. A table that cannot be opened counts as empty.
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        // The first line holds the column titles.
        file.readLine();
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            // After splitting at blanks, field 1 is the local address, field 2 the remote one and
            // field 3 the state, where 01 means established. Connections that are already closing
            // are therefore not counted.
            if (fields.size() < 4 || fields[3] != "01") {
                continue;
            }
            const QByteArray remote = fields[2];
            // The port is the hexadecimal number behind the last colon: "0100007F:1389" gives
            // 0x1389, which is 5001. The comparison yields 0 or 1, which is added to the count.
            count += remote.mid(remote.lastIndexOf(':') + 1).toInt(nullptr, 16) == port;
        }
    }
    return count;
}
}  // namespace

void tst_LoginController::noConnectionLeftAfterAnAttempt_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("cancelCode");
    QTest::newRow("wrong password") << "admin" << "nope" << false;
    QTest::newRow("code form cancelled") << "operator" << "operator-pass" << true;
}

// A sign-in that failed or was cancelled leaves no connection to the server open: neither the
// connection search's probes nor the requests of the session.
void tst_LoginController::noConnectionLeftAfterAnAttempt()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, cancelCode);
    // The test's own control connection to the simulator.
    const int before = ConnectionsTo(m_sim.Port());
    TestLoginUi ui;
    QVERIFY(Start(ui, user, password));
    if (cancelCode) {
        ui.ClickCancelOtp();
        QVERIFY(WaitIdle());
    }
    QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_IDLE));
    // Not an exact comparison, because the connection counted at the start may itself have been
    // closed in the meantime. The wait allows for sockets that close a moment after the attempt
    // ends.
    QTRY_VERIFY_WITH_TIMEOUT(ConnectionsTo(m_sim.Port()) <= before, kWaitMs);
}

void tst_LoginController::passwordForgottenAfterIdleSignOut_data()
{
    // "idle" selects the sign-out for inactivity, and "password" is what the first form must then
    // show.
    QTest::addColumn<bool>("idle");
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<QString>("password");
    QTest::newRow("sign-out by the user") << false << false << "saved-pass";
    QTest::newRow("sign-out for inactivity") << true << false << "";
    QTest::newRow("inactivity, automatic sign-in chosen") << true << true << "saved-pass";
}

// After a sign-out for inactivity the login form does not hold the password the client still
// knows, unless the user chose to sign in automatically with it; the next form holds it again.
void tst_LoginController::passwordForgottenAfterIdleSignOut()
{
    QFETCH(bool, idle);
    QFETCH(bool, autoLogin);
    QFETCH(QString, password);
    m_helper->initialForm.address = Address();
    m_helper->initialForm.user = QStringLiteral("admin");
    m_helper->initialForm.password = QStringLiteral("saved-pass");
    m_helper->pwdSaved = true;
    m_helper->autoLoginOption = autoLogin;
    // The helper is shared by all tests; a saved password or the automatic sign-in left in it
    // would change what later forms start with.
    auto restore = qScopeGuard([this] {
        m_helper->initialForm = LoginFormData();
        m_helper->pwdSaved = false;
        m_helper->autoLoginOption = false;
    });
    if (idle) {
        // Called directly in place of waiting for the client to become inactive.
        Login()->ForgetPasswordOnce();
    }
    {
        TestLoginUi ui;
        // Filling this form uses up the request to forget, which is why the second form below,
        // filled by the same call, must have the password again.
        Login()->GetPrevSignInStatus();
        QCOMPARE(ui.form.user, QStringLiteral("admin"));
        QCOMPARE(ui.form.password, password);
    }
    // (Without the option, which also leaves no automatic sign-in pending for later tests.)
    m_helper->autoLoginOption = false;
    TestLoginUi next;
    Login()->GetPrevSignInStatus();
    QCOMPARE(next.form.password, QStringLiteral("saved-pass"));
}

void tst_LoginController::automaticSignInRetries()
{
    // A re-login once the server package is ready again signs in by itself and never shows a
    // failure to find the server: it tries again (every 10 s, the timer's slot called here).
    QTcpServer gone;
    // Port 0 lets the system pick a free port. Once the listener is closed nobody answers there,
    // so the search fails quickly without a fixed port that might be in use.
    QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
    const quint16 deadPort = gone.serverPort();
    gone.close();
    LoginFormData form;
    form.address = QStringLiteral("127.0.0.1:%1").arg(deadPort);
    form.user = QStringLiteral("admin");
    form.password = QStringLiteral("admin");
    Login()->ReloginAfterVntReady(form, QString(), QString());
    TestLoginUi ui;
    Login()->GetPrevSignInStatus();
    QVERIFY(Login()->IsAutoLogin());
    QCOMPARE(ui.form.address, form.address);
    Login()->LoginUiShowed();
    // The path stays at {1}: the failed search does not lead back to idle as it would for a
    // sign-in by hand. The controller stays in the attempt and waits for its next try.
    QTRY_VERIFY_WITH_TIMEOUT(m_path == QList<int>{1} && !Login()->GetConnectionMgr()->IsRunning(), kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(!Login()->GetConnectionMgr()->IsRunning());
    // Compared again after all requests have ended, to show that the state holds and was not just
    // caught on its way to 0.
    QCOMPARE(m_path, QList<int>{1});
    QVERIFY(ui.errorMessages.isEmpty());
    QVERIFY(ui.loading);
    // The address is changed in the form only, so the next try must read the form again to find
    // the running server.
    ui.form.address = Address();
    // Called by name and queued, which saves the test the wait for the timer.
    QVERIFY(QMetaObject::invokeMethod(Login(), "SlotRetryAutoLogin", Qt::QueuedConnection));
    // Still one continuous path: the retry goes on from state 1 without entering it a second time.
    QTRY_COMPARE_WITH_TIMEOUT(m_path, (QList<int>{1, 2, 8, 0}), kWaitMs);
    QVERIFY(!Login()->IsAutoLogin());
    QVERIFY(Login()->GetSessionKeyMgr()->IsSessionValid());
}

void tst_LoginController::savedPasswordSignInAtOnce_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QList<int>>("path");
    QTest::newRow("saved password") << false << QList<int>{1, 2, 8, 0};
    // Unreadable: the sign-in goes without a password, which the server refuses.
    QTest::newRow("unreadable saved password") << true << QList<int>{1, 0};
}

// A sign-in clicked as soon as the sign-in window shows a saved password, before anything read
// it: the click reads it and signs in with it (the server refuses anything else).
void tst_LoginController::savedPasswordSignInAtOnce()
{
    QFETCH(bool, damaged);
    QFETCH(QList<int>, path);
    // Stores a login with a password that the simulator accepts, under its current port, so that
    // the form can be filled from the history alone.
    BorvLoginInfo info;
    info.SetHost(QStringLiteral("127.0.0.1"));
    info.SetPortNumber(m_sim.Port());
    info.SetUserPasswd(QStringLiteral("admin"), QStringLiteral("admin"));
    HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("Sim"), info, true);
    auto clear = qScopeGuard([] { HistoryManager::GetInstance()->DeleteAllHistory(); });
    if (damaged) {
        // Done before the restart, so that the damage is in what the fresh history loads.
        QVERIFY(StoredLoginHistory::DamageNewestPassword());
    }
    // A fresh start's history, and the product's helper, which fills the form from it.
    StoredLoginHistory::Restart();
    Login()->SetLoginHelper(new LoginHelperVtryc());
    // Locals are destroyed in reverse order, so the panel is gone before its helper is exchanged,
    // and the history is deleted last. A new test helper is made because the earlier one was
    // replaced in the controller.
    auto restore = qScopeGuard([this] {
        m_helper = new TestLoginHelper();
        Login()->SetLoginHelper(m_helper);
    });
    JournalCapture journal;
    LoginPanel panel(nullptr, LoginInputPanel::CLIENT_LOGIN_WINDOW);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Showing the window must not have read the password yet. For the damaged row this is where a
    // read that came too early would show.
    QVERIFY(!journal.Contains(QStringLiteral("treated as not saved")));
    auto *signIn = qobject_cast<LoginButton *>(panel.GetInputPanel()->GetPart(QStringLiteral("login")));
    QVERIFY(signIn);
    QTest::mouseClick(signIn->Button(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_path, path, kWaitMs);
    QCOMPARE(Login()->GetSessionKeyMgr()->IsSessionValid(), !damaged);
    // The message is expected after the click in the damaged row only, which ties the reading of
    // the password to the click.
    QCOMPARE(journal.Contains(QStringLiteral("treated as not saved")), damaged);
}

void tst_LoginController::uiBinding()
{
    // A UI bound while the code is asked for shows the code form at once.
    TestLoginUi first;
    // Start() returns true in state 3 as well, so the attempt is now waiting for its code with the
    // first UI bound.
    QVERIFY(Start(first, QStringLiteral("operator"), QStringLiteral("operator-pass")));
    QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_OTP_REQUIRED));
    {
        TestLoginUi second;
        QCOMPARE(second.formType, LoginUiBase::FORM_OTP);
        QVERIFY(second.formEnabled);
        QCOMPARE(Login()->GetLoginUiBase(), static_cast<LoginUiBase *>(&second));
        // The earlier UI is no longer listened to.
        first.ClickCancelOtp();
        // Gives a signal that might have been queued the chance to arrive, so that the unchanged
        // state proves something.
        QCoreApplication::processEvents();
        QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_OTP_REQUIRED));
        // Going away cancels: the code form has no way back but its cancel, so the attempt ends
        // only when the controller is told (state 3 has no cancel transition of its own).
    }
    QVERIFY(!Login()->GetLoginUiBase());
    // No UI is bound any more, so the test sends the signal that the code form's cancel button
    // would have caused.
    emit Login()->SigUiCancelOtp();
    QVERIFY(WaitIdle());
    // Only the first UI of a process signs in by itself, whatever the saved options say.
    m_helper->initialForm.address = Address();
    m_helper->initialForm.user = QStringLiteral("admin");
    m_helper->initialForm.password = QStringLiteral("admin");
    m_helper->pwdSaved = true;
    // All that an automatic sign-in needs is now in place: account, password and option. If none
    // starts, the reason can only be that earlier UIs were bound in this process.
    m_helper->autoLoginOption = true;
    TestLoginUi third;
    Login()->GetPrevSignInStatus();
    QCOMPARE(third.form.user, QStringLiteral("admin"));
    Login()->LoginUiShowed();
    // The auto sign-in's queued start has run and started nothing.
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(!Login()->GetConnectionMgr()->IsRunning());
    QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_IDLE));
    m_helper->initialForm = LoginFormData();
    JournalCapture journal;
    // A state number that the UI setup has no case for. It must be reported in the log and do no
    // harm.
    Login()->SlotConfigureUi(9);
    QVERIFY(journal.Contains(QStringLiteral("Can't Handle")));
}

void tst_LoginController::archiverParksAndRestores()
{
    // Kept for comparison: after the archiver is gone the controller must hold these very objects
    // again, not equal new ones.
    SessionKeyMgr *session = Login()->GetSessionKeyMgr();
    ConnectionMgr *connection = Login()->GetConnectionMgr();
    int locks = 0;
    // The hook captures a local variable by reference, so it has to be removed before the test
    // returns, as the last line does.
    LoginSessionArchiver::SetLockHook([&locks] { ++locks; });
    {
        LoginSessionArchiver archiver;
        // Switched on first, so that finding the worker disabled afterwards is the effect of
        // Archive().
        TaskQueueMgr::GetInstance()->GetWorker()->SetEnable(true);
        QSignalSpy downloadsPaused(FileDownloadMgr::GetInstance(), &FileDownloadMgr::SigDisplayRefresh);
        archiver.Archive();
        QCOMPARE(downloadsPaused.count(), 1);
        QVERIFY(archiver.IsArchived());
        QVERIFY(!TaskQueueMgr::GetInstance()->GetWorker()->IsEnabled());
        // The controller is given fresh managers in place of the parked ones, and the archiver
        // becomes the parent of the old session manager. Code that kept a pointer from before now
        // holds the parked object.
        QVERIFY(Login()->GetSessionKeyMgr() != session);
        QVERIFY(Login()->GetConnectionMgr() != connection);
        QCOMPARE(session->parent(), static_cast<QObject *>(&archiver));
        QCOMPARE(locks, 1);  // the alert audio's stop
        JournalCapture journal;
        // A second call while something is parked is refused with a message, since it would
        // otherwise displace the managers already held.
        archiver.Archive();
        QVERIFY(
            journal.Contains(QStringLiteral("Already contain a set of archived session and connection mgr")));
    }
    // Destroyed while holding them: the parked managers are back.
    QCOMPARE(Login()->GetSessionKeyMgr(), session);
    QCOMPARE(Login()->GetConnectionMgr(), connection);
    QCOMPARE(session->parent(), static_cast<QObject *>(Login()));
    JournalCapture journal;
    LoginSessionArchiver empty;
    // Nothing was parked, so this only logs and leaves the controller's managers as they are.
    empty.Restore();
    QVERIFY(journal.Contains(QStringLiteral("not contain a set of valid session and connection mgr")));
    QCOMPARE(Login()->GetSessionKeyMgr(), session);
    LoginSessionArchiver::SetLockHook(nullptr);
}

// ---- version helpers -----------------------------------------------------------------------

void tst_LoginController::versionHelpers_data()
{
    QTest::addColumn<QString>("clientMin");
    QTest::addColumn<QString>("serverVersion");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("number");

    // All rows are worked out from the versions built into the client, so they remain right when
    // those change.
    const QString client = VersionUtils::GetClientFullVersion();
    const QString serverMin = VersionUtils::GetClientVntMinVersion();
    int major = 0, minor = 0, micro = 0, clientBuild = 0, serverBuild = 0;
    VersionUtils::ParseVersion(client, major, minor, micro, clientBuild);
    // One build above the client's: for a client 1.2.3-100 this gives 1.2.3-101, the smallest
    // demand it cannot meet. It has to be put together before the next ParseVersion() call, which
    // overwrites major, minor and micro.
    const QString nextBuild =
        QStringLiteral("%1.%2.%3-%4").arg(major).arg(minor).arg(micro).arg(clientBuild + 1);
    VersionUtils::ParseVersion(serverMin, major, minor, micro, serverBuild);
    // One build below what the client demands of the server: for a minimum of 7.0.0-100 this gives
    // 7.0.0-99.
    const QString olderServer =
        QStringLiteral("%1.%2.%3-%4").arg(major).arg(minor).arg(micro).arg(serverBuild - 1);

    QTest::newRow("both fit") << client << serverMin << 0 << "";
    QTest::newRow("no minimum named") << "" << serverMin << 0 << "";
    // Result 0 means that both fit, 1 that the server is too old and 2 that the client is.
    // "number" is the build the message has to name, here the one the client lacks.
    QTest::newRow("client one build short")
        << nextBuild << serverMin << 2 << QString::number(clientBuild + 1);
    QTest::newRow("server one build short") << client << olderServer << 1 << QString::number(serverBuild);
    // When both are too old the client's case wins. The empty number leaves the message unchecked
    // in this row.
    QTest::newRow("both short: the client's first") << nextBuild << olderServer << 2 << "";
}

void tst_LoginController::versionHelpers()
{
    QFETCH(QString, clientMin);
    QFETCH(QString, serverVersion);
    QFETCH(int, result);
    QFETCH(QString, number);

    Json::Value data;
    data["VntClientMinVersion"] = clientMin.toStdString();
    data["CMSMinVersion"] = serverVersion.toStdString();
    GlobalStore::GetGlobalInfo()->SetUserInfo(data);
    // A marker text: it must survive when the versions fit, which shows that the message is
    // written only in case of a mismatch.
    QString message = QStringLiteral("untouched");
    QCOMPARE(Login()->IsVerCompatible(message), result);
    if (result == 0) {
        QCOMPARE(message, QStringLiteral("untouched"));
    } else if (!number.isEmpty()) {
        const StrTable::StringID id = result == 2 ? StrTable::localdisplay_msg_incompatible_upgrade_tip
                                                  : StrTable::localdisplay_msg_ban_old_server_version;
        // Only the build number is put into the text, not the full version.
        QCOMPARE(message, StrTable::LoadStr(id).replace(QStringLiteral("{0}"), number));
    }
}

void tst_LoginController::loginPanelInfo_data()
{
    QTest::addColumn<QString>("farlinkId");
    QTest::addColumn<QString>("address");

    QTest::newRow("host and port") << ""
                                   << "10.0.0.8:5001";
    // With a relay id the login form shows the id alone, although the connection info also holds a
    // host and a port.
    QTest::newRow("relay id") << "my-nas"
                              << "my-nas";
}

void tst_LoginController::loginPanelInfo()
{
    QFETCH(QString, farlinkId);
    QFETCH(QString, address);

    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("10.0.0.8"), 5001, QString(), true, farlinkId, QString());
    info->SetUserName(QStringLiteral("admin"));
    info->SetPassword(QStringLiteral("secret"));
    LoginFormData form;
    // Rebuilds the login form from the running session's data, so no sign-in is needed: the
    // connection, user and password are set in the store directly.
    m_helper->FillFakeSignedInInfo(form);
    QCOMPARE(form.address, address);
    QCOMPARE(form.user, QStringLiteral("admin"));
    QCOMPARE(form.password, QStringLiteral("secret"));
    QVERIFY(form.https);
}

// Supplies main() with a QApplication, which the windows in these tests need. The moc file is
// included after it because the classes with Q_OBJECT are defined in this source and not in a
// header.
QTEST_MAIN(tst_LoginController)
#include "tst_LoginController.moc"
