#pragma once
// Drives one sign-in from the typed address to the signed-in desktop. A login UI binds itself
// (BindLoginUi) and the controller's state machine configures it in each state and starts the
// next step: the connection search, the certificate check, the session (password, one-time
// code, an emergency code by e-mail), then the completion once the session is granted: session
// data and privileges, the version check, dual authentication, the global data load, and the
// announcements to the server, the login history and the main dialog.
//
// States: 0 idle, 1 requesting session, 2 session data, 3 one-time code required, 4 requesting
// session with code, 5 session data after code, 6 sending the emergency code, 7 silent
// re-sign-in, 8 signed in (left at once for 0). Every failure emits SigFailed(), which ends the
// search and the session and resets what the attempt set up (once the desktops showed, it asks
// the main dialog to sign out instead); a cancel returns to idle (to the code form from state 4;
// the code form has a cancel of its own). A refused or cancelled code keeps the connection and
// the login data for the code form (the next code, the e-mailed emergency code); leaving the
// code form resets them. A silent re-sign-in (FakeResignedIn) shows no login window unless it
// fails. Only the first login UI of a process may sign in by
// itself (a saved password with the auto-login option, or the command line's forced sign-in,
// which first tries the given session and falls back to the account).
//
// The main dialog sits above this layer: it connects SigLoginCtrlSignIn, SigLoginCrtlSignInDone,
// SigLoginCtrlSignOut, SigLogoutRequired and SigGblDataReady itself. NotifySignOut() without a
// bound UI emits SigSignInUiRequested() and, unless a listener bound a UI meanwhile, shows the
// login window (the open-in-new-window dialog in that mode) over the hidden main dialog.
// The password, session id, cookie, device id and one-time code are never logged.
// GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <json/json.h>

#include "login/history/BorvLoginInfo.h"
#include "login/ui/DualAuthSetLoginInfo.h"
#include "login/ui/LoginFormData.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"

class ConnectionMgr;
class GlobalDataLoader;
class LoginHelperBase;
class LoginUiBase;
class QState;
class QStateMachine;
class SessionKeyMgr;

class ServerLinkMonitor;

class LoginController : public QObject
{
    Q_OBJECT
public:
    enum STATE_ID
    {
        STATE_IDLE = 0,
        STATE_REQUEST_SESSION = 1,
        STATE_SESSION_DATA = 2,
        STATE_OTP_REQUIRED = 3,
        STATE_REQUEST_SESSION_OTP = 4,
        STATE_SESSION_DATA_OTP = 5,
        STATE_SEND_OTP_EMAIL = 6,
        STATE_FAKE_SIGN_IN = 7,
        STATE_SIGNED_IN = 8,
    };
    Q_ENUM(STATE_ID)

    static constexpr int RETRY_MS = 10000;

    static void CreateInstance();
    static LoginController *GetInstance();
    static void FreeInstance();

    // For the login UIs.
    void BindLoginUi(LoginUiBase *ui);
    void GetPrevSignInStatus();
    void LoginUiShowed();
    // The bound UI reads the saved password it shows unread, if it still does (the start-up
    // calls it once the sign-in window's first frame is up and libcrypto is set up).
    void ReadPendingPassword();
    // The next login UI is filled without the password unless the user chose automatic sign-in
    // with the password saved (the main dialog's sign-out for inactivity).
    void ForgetPasswordOnce();
    // The command-line form: given to the bound UI, and kept for the first UI of a forced sign-in.
    void SetLoginData(const LoginFormData &form);
    void ShowErrorMessage(const QString &title, const QString &text, bool isError);
    void ShowNormalMessage(const QString &text);
    void HideMessage();
    LoginUiBase *GetLoginUiBase() const { return m_loginUi; }
    // The bound UI's widget, or null.
    QWidget *GetLoginUiWidget() const { return LoginUiWidget(); }
    void SetLoginWinActive();
    int GetLoginWindowScreen() const { return m_loginWindowScreen; }
    bool IsAutoLogin() const { return m_loginMode != 0; }

    // For the start-up and the main dialog.
    void SetForceLogin(bool force, const QString &sid, const QString &dualAuthCookie);
    void NotifySignOut();
    // Whether NotifySignOut() makes a login window itself (true by default; tests that bind
    // their own UI turn it off).
    void SetShowLoginWindows(bool show) { m_blShowLoginWindows = show; }
    void FakeResignedIn(bool ignoreRestoreParam);
    ConnectionMgr *GetConnectionMgr() const { return m_connectionMgr; }
    SessionKeyMgr *GetSessionKeyMgr() const { return m_sessionKeyMgr; }
    // Watches the signed-in server's reachability (started at sign-in done by the main dialog,
    // stopped at sign-out).
    ServerLinkMonitor *GetLinkMonitor() const { return m_linkMonitor; }
    GlobalDataLoader *GetGlobalDataLoader() const { return m_loader; }
    bool IsRelayConnect() const;
    LoginFormData GetLoginData() const { return m_cmdLineForm; }
    bool IsForceLogin() const { return m_blForceLogin; }
    int GetCurrentState() const { return m_currentState; }
    const BorvLoginInfo &GetLoginInfo() const { return m_loginInfo; }

    // Sign-in completion.
    void SendSetLoginInfo(const Json::Value &extra);
    void SetDualAuthLogin(const DualAuthSetLoginInfo &info);
    // The dual-authentication step failed where no panel can show it: the sign-in ends with
    // the message.
    void FailDualAuthLogin(const QString &message);
    int IsVerCompatible(QString &message);

    // For the re-login paths and the login session archiver.
    void ReloginAfterVntReady(const LoginFormData &form, const QString &sid, const QString &dualAuthCookie);
    bool IsReloginAfterVntReady() const { return m_blReloginAfterVntReady; }
    // Exchange the current manager with the given one (which becomes the controller's child).
    void SwapConnectionMgr(ConnectionMgr *&mgr);
    void SwapSessionKeyMgr(SessionKeyMgr *&mgr);
    void ResetData();
    void ResetState();
    // The product's login helper (the desktop client's by default); the controller owns it.
    void SetLoginHelper(LoginHelperBase *helper);
    LoginHelperBase *GetLoginHelper() const { return m_loginHelper; }

signals:
    void SigOtpRequired();
    void SigFailed();
    void SigMailDone();
    void SigFinished();
    void SigLoginCtrlSignOut();
    void SigLoginCrtlSignInDone();
    void SigLoginCtrlSignIn();
    void SigUiClickLogin();
    void SigUiCancelLogin();
    void SigUiLostPhoneClicked();
    void SigUiCancelOtp();
    void SigFakeSignedOut();
    void SigFakeSignIn();
    void SigLogoutRequired(VTRY_WEBAPI_ERR_CODE code);
    void SigEnterCompatibleMode();
    void SigSessionReady();
    void SigGblDataReady();
    // No login UI is bound and none can be made here: the login window should show.
    void SigSignInUiRequested();

public slots:
    // Invoked by the request path when a reply says the session may be gone.
    void SlotTestKeepAlive();
    void SlotCheckConnection();
    void SlotConnCheckFinished();
    void SlotRequestSession();
    void SlotGetSessionDone();
    void SlotSessionDataReady();
    void SlotGblDataLoadFinished();
    void SlotSendOtpEmail();
    void SlotCancelLogin();
    void SlotLoginFailed();
    void SlotUiDestroyed();
    void SlotConfigureUi(int state);
    void SlotActionExecute(int state);
    void SlotFinished();
    void SlotAutologin();
    void SlotRetryAutoLogin();
    void SlotLogoutForSessionError(VTRY_WEBAPI_ERR_CODE errorCode);
    void SlotShowUpgradeVtrycWizard();

private:
    LoginController();
    ~LoginController() override;

    void BuildStateMachine();
    // A recorder with a local display signs in on a full-screen form of the first screen.
    void ShowLocalLoginScreen();
    void SaveLoginInfoByUi();
    void CheckHttpsValid(int result);
    void KillConnectionAndSession();
    // Ends a failed or cancelled attempt; backToCodeForm: only the one-time code failed, so the
    // connection and the login data stay for the code form.
    void FailAttempt(bool log, bool backToCodeForm);
    void SendOtpEmailCallback(bool ok, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void ShowLoginFailed(const QString &text, bool isError = true);
    QWidget *LoginUiWidget() const;

    // Sign-in completion.
    void SessionReady();
    void PrepareSessionData();
    void PrivInfoCallback(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    // code: what IsVerCompatible found (2: this client is below the server's minimum; 1: the
    // server is below this client's minimum).
    void HandleVtrycVersionIncompatible(const QString &compatibleVersion, int code);

    bool m_blReloginAfterVntReady = false;
    bool m_blAutoLoginPending = true;
    bool m_blForceLogin = false;
    bool m_blShowLoginWindows = true;
    // A silent re-sign-in runs: its local sign-out (m_blSilentSignOut, only during the main
    // dialog's sign-out call) shows no login window; the login window comes only when it fails.
    bool m_blSilentSignIn = false;
    bool m_blSilentSignOut = false;
    bool m_blForgetPassword = false;
    QPointer<QWidget> m_localLoginScreen;
    LoginUiBase *m_loginUi = nullptr;
    QStateMachine *m_machine = nullptr;
    QState *m_states[9] = {};
    int m_error = 0;
    BorvLoginInfo m_loginInfo;
    bool m_blNeedReset = false;
    QTimer m_retryTimer;
    int m_loginMode = 0;
    int m_currentState = STATE_IDLE;
    LoginHelperBase *m_loginHelper = nullptr;
    LoginFormData m_reloginForm;
    LoginFormData m_cmdLineForm;
    ConnectionMgr *m_connectionMgr = nullptr;
    SessionKeyMgr *m_sessionKeyMgr = nullptr;
    ServerLinkMonitor *m_linkMonitor = nullptr;
    int m_loginWindowScreen = 1;
    GlobalDataLoader *m_loader = nullptr;

    static LoginController *m_pMgr;
};
