/*
 * Drives the sign-in from the login form to the loaded desktop as a state machine. Entering a
 * state configures the form and starts that state's work; the connection manager, session manager
 * and loader answer to slots, which emit the signals that move the machine on. m_loginInfo carries
 * the attempt's server, account and session between the steps. Failure and cancel signals go both
 * to the machine, which changes state, and to FailAttempt, which undoes the attempt, so
 * m_blNeedReset rather than the state tells whether anything is left to undo.
 */
#include "login/LoginController.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QHash>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QState>
#include <QStateMachine>
#include <QUrl>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/update/UpdateQuerier.h"
#include "desktop/update/UpdateVntClientDialog.h"
#include "login/LoginSessionArchiver.h"
#include "login/connect/ConnectionMgr.h"
#include "login/history/HistoryManager.h"
#include "login/session/GlobalDataLoader.h"
#include "login/session/ServerLinkMonitor.h"
#include "login/session/SessionKeyMgr.h"
#include "login/settings/ClientSettingManager.h"
#include "login/standin/LocalDevice.h"
#include "login/ui/LoginHelperBase.h"
#include "login/ui/LoginScreen.h"
#include "login/ui/LoginUiBase.h"
#include "login/ui/LoginWindow.h"
#include "login/ui/OpenInNewWinLoginDialog.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "storeutil/ClientAppUtils.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/HttpsConnChecker.h"
#include "widget/window/BorvDialogMsgBox.h"
#include "widget/window/MainDialogBase.h"

namespace LoginControllerFile {

// Login (auth) error code -> text; codes 403, 410 and 100 are handled before the table.
StrTable::StringID AuthErrorStrId(int code)
{
    // Built once, at the first call. A code outside the table, such as 499, falls back to the
    // general connect-failed text.
    static const QHash<int, StrTable::StringID> map{
        {400, StrTable::login_error_cantlogin},    {401, StrTable::login_error_expired},
        {402, StrTable::login_error_noprivilege},  {404, StrTable::login_otp_wrong_code},
        {405, StrTable::login_error_invalid_port}, {406, StrTable::login_error_otp_enforced},
        {407, StrTable::login_error_ip_blocked},   {408, StrTable::login_error_pwd_expired_admin},
        {409, StrTable::login_error_pwd_expired},  {411, StrTable::login_error_account_locked},
    };
    return map.value(code, StrTable::login_error_connect_failed);
}

// The server's e-mail error name -> text.
StrTable::StringID MailErrorStrId(const QString &name)
{
    static const QHash<QString, StrTable::StringID> map{
        {QStringLiteral("otp_no_emergency_code"), StrTable::login_otp_no_emergency_code},
        {QStringLiteral("mail_service_not_enable"), StrTable::login_otp_mail_service_off},
        {QStringLiteral("no_mail_address"), StrTable::login_otp_mail_no_address},
    };
    // An empty name, which SendOtpEmailCallback passes when the answer names no error, ends at the
    // general system error.
    return map.value(name, StrTable::common_error_system);
}

// Whether entering the state means a failure or cancel must reset what the attempt set up.
bool NeedsReset(int state)
{
    // A false answer only leaves m_blNeedReset as it is. STATE_OTP_REQUIRED is reached after a
    // session request, so the flag is still set there and leaving the code form resets the
    // attempt.
    switch (state) {
        case LoginController::STATE_REQUEST_SESSION:
        case LoginController::STATE_SESSION_DATA:
        case LoginController::STATE_REQUEST_SESSION_OTP:
        case LoginController::STATE_SESSION_DATA_OTP:
        case LoginController::STATE_FAKE_SIGN_IN:
            return true;
        default:
            return false;
    }
}

QString ErrorText(int code)
{
    return StrTable::LoadStr(BorvWebApiMgr::GetErrorStrId(static_cast<VTRY_WEBAPI_ERR_CODE>(code)));
}

}  // namespace LoginControllerFile

LoginController *LoginController::m_pMgr = nullptr;

void LoginController::CreateInstance()
{
    if (!m_pMgr) {
        m_pMgr = new LoginController();
    }
}

LoginController *LoginController::GetInstance()
{
    return m_pMgr;
}

void LoginController::FreeInstance()
{
    delete m_pMgr;
    m_pMgr = nullptr;
}

LoginController::LoginController()
{
    // The helper comes first because SwapSessionKeyMgr hands it to the new session manager.
    m_loginHelper = LoginHelperBase::GetLoginHelper(this);
    ConnectionMgr *connection = new ConnectionMgr();
    SessionKeyMgr *session = new SessionKeyMgr(nullptr, false);
    SwapConnectionMgr(connection);
    SwapSessionKeyMgr(session);
    m_loader = new GlobalDataLoader(this);
    m_linkMonitor = new ServerLinkMonitor(this);

    // Single shot: a try that is to be repeated arms the timer itself once its answer has come, so
    // tries do not overlap.
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(RETRY_MS);
    BuildStateMachine();

    connect(this, &LoginController::SigFailed, this, &LoginController::SlotLoginFailed);
    connect(this, &LoginController::SigUiCancelLogin, this, &LoginController::SlotCancelLogin);
    // Leaving the code form ends the attempt that asked for the code.
    connect(this, &LoginController::SigUiCancelOtp, this, [this] { FailAttempt(false, false); });
    connect(this, &LoginController::SigFinished, this, &LoginController::SlotFinished);
    connect(&m_retryTimer, &QTimer::timeout, this, &LoginController::SlotRetryAutoLogin);
    connect(m_loader, &GlobalDataLoader::SigFirstStageDone, this, &LoginController::SigLoginCtrlSignIn);
    connect(m_loader, &GlobalDataLoader::SigFinished, this, &LoginController::SlotGblDataLoadFinished);
    connect(m_loader, &GlobalDataLoader::SigPostDesktopLoadDone, this, &LoginController::SigGblDataReady);

    m_machine->setInitialState(m_states[STATE_IDLE]);
    // Started last, when the states, the transitions and the controller's own slots are in place.
    m_machine->start();
}

LoginController::~LoginController()
{
    // From here on the UI can neither start nor cancel an attempt on a controller that is going
    // away.
    if (m_loginUi) {
        disconnect(m_loginUi->GetSignalHelper(), nullptr, this, nullptr);
    }
    m_machine->stop();
}

// Creates one state per id, connects what happens on entry, and adds the transitions from one
// table. m_states is indexed by the id, so the enumerators must stay consecutive, with
// STATE_SIGNED_IN as the last.
void LoginController::BuildStateMachine()
{
    m_machine = new QStateMachine(this);
    for (int id = STATE_IDLE; id <= STATE_SIGNED_IN; ++id) {
        m_states[id] = new QState(m_machine);
        m_states[id]->setObjectName(QStringLiteral("login state %1").arg(id));
    }
    for (int id = STATE_IDLE; id < STATE_SIGNED_IN; ++id) {
        // m_currentState is set before the entry work, because slots that this work can reach,
        // such as SlotGetSessionDone and SlotLoginFailed, choose their branch by it.
        connect(m_states[id], &QState::entered, this, [this, id] {
            m_currentState = id;
            // Cleared only by the reset itself (or a finished sign-in): the machine may take a
            // failure's transition before the failure's slot has reset what the attempt held.
            if (LoginControllerFile::NeedsReset(id)) {
                m_blNeedReset = true;
            }
            // The form is set up before the work starts: SlotRequestSession reads the code only
            // while the form type is FORM_OTP, and the work can lead there.
            SlotConfigureUi(id);
            SlotActionExecute(id);
        });
    }
    connect(m_states[STATE_SIGNED_IN], &QState::entered, this, [this] {
        m_currentState = STATE_SIGNED_IN;
        // SlotFinished lets go of the login UI and the attempt's data. The state is only passed
        // through: the transition added at the end of this method leads back to idle, ready for
        // the next sign-in.
        emit SigFinished();
    });

    struct Edge
    {
        int from;
        void (LoginController::*signal)();
        int to;
    };
    // A signal with no row for the current state moves nothing. After a wrong code SigFailed
    // arrives in STATE_REQUEST_SESSION_OTP and leads back to the code form; the same signal in
    // STATE_SESSION_DATA_OTP, once the code was accepted, ends at idle.
    const Edge edges[] = {
        {STATE_IDLE, &LoginController::SigUiClickLogin, STATE_REQUEST_SESSION},
        {STATE_IDLE, &LoginController::SigFakeSignIn, STATE_FAKE_SIGN_IN},
        {STATE_REQUEST_SESSION, &LoginController::SigSessionReady, STATE_SESSION_DATA},
        {STATE_REQUEST_SESSION, &LoginController::SigFailed, STATE_IDLE},
        {STATE_REQUEST_SESSION, &LoginController::SigOtpRequired, STATE_OTP_REQUIRED},
        {STATE_REQUEST_SESSION, &LoginController::SigUiCancelLogin, STATE_IDLE},
        {STATE_SESSION_DATA, &LoginController::SigLoginCrtlSignInDone, STATE_SIGNED_IN},
        {STATE_SESSION_DATA, &LoginController::SigFailed, STATE_IDLE},
        {STATE_SESSION_DATA, &LoginController::SigEnterCompatibleMode, STATE_SIGNED_IN},
        // A cancel while the session data or the stores load (the login UI closed, say) ends the
        // attempt; its requests are aborted and would never move the machine on.
        {STATE_SESSION_DATA, &LoginController::SigUiCancelLogin, STATE_IDLE},
        {STATE_OTP_REQUIRED, &LoginController::SigUiClickLogin, STATE_REQUEST_SESSION_OTP},
        {STATE_OTP_REQUIRED, &LoginController::SigUiLostPhoneClicked, STATE_SEND_OTP_EMAIL},
        {STATE_OTP_REQUIRED, &LoginController::SigUiCancelOtp, STATE_IDLE},
        {STATE_REQUEST_SESSION_OTP, &LoginController::SigSessionReady, STATE_SESSION_DATA_OTP},
        {STATE_REQUEST_SESSION_OTP, &LoginController::SigFailed, STATE_OTP_REQUIRED},
        {STATE_REQUEST_SESSION_OTP, &LoginController::SigUiCancelLogin, STATE_OTP_REQUIRED},
        {STATE_SESSION_DATA_OTP, &LoginController::SigLoginCrtlSignInDone, STATE_SIGNED_IN},
        {STATE_SESSION_DATA_OTP, &LoginController::SigFailed, STATE_IDLE},
        {STATE_SESSION_DATA_OTP, &LoginController::SigEnterCompatibleMode, STATE_SIGNED_IN},
        {STATE_SESSION_DATA_OTP, &LoginController::SigUiCancelLogin, STATE_IDLE},
        {STATE_SEND_OTP_EMAIL, &LoginController::SigMailDone, STATE_OTP_REQUIRED},
        {STATE_FAKE_SIGN_IN, &LoginController::SigLoginCrtlSignInDone, STATE_SIGNED_IN},
        {STATE_FAKE_SIGN_IN, &LoginController::SigFailed, STATE_IDLE},
        {STATE_FAKE_SIGN_IN, &LoginController::SigUiCancelLogin, STATE_IDLE},
        {STATE_FAKE_SIGN_IN, &LoginController::SigSessionReady, STATE_SESSION_DATA},
    };
    for (const Edge &edge : edges) {
        m_states[edge.from]->addTransition(this, edge.signal, m_states[edge.to]);
    }
    m_states[STATE_SIGNED_IN]->addTransition(m_states[STATE_SIGNED_IN], &QState::entered,
                                             m_states[STATE_IDLE]);
}

// ---- login UI ------------------------------------------------------------------------------

void LoginController::BindLoginUi(LoginUiBase *ui)
{
    // The earlier UI is cut off first, so that only one UI feeds the machine. Passing null just
    // unbinds it.
    if (m_loginUi) {
        disconnect(m_loginUi->GetSignalHelper(), nullptr, this, nullptr);
    }
    m_loginUi = ui;
    if (!ui) {
        return;
    }
    auto *helper = static_cast<UiBaseSignalHelper *>(ui->GetSignalHelper());
    connect(helper, &UiBaseSignalHelper::SigDestroyed, this, &LoginController::SlotUiDestroyed);
    // The UI's signals are connected to the controller's own signals, so a click reaches the
    // machine and the slots alike, whichever UI is bound.
    connect(helper, &UiBaseSignalHelper::SigStartLogin, this, &LoginController::SigUiClickLogin);
    connect(helper, &UiBaseSignalHelper::SigCancelLogin, this, &LoginController::SigUiCancelLogin);
    connect(helper, &UiBaseSignalHelper::SigCancelOtp, this, &LoginController::SigUiCancelOtp);
    connect(helper, &UiBaseSignalHelper::SigLostPhoneClicked, this, &LoginController::SigUiLostPhoneClicked);
    // A UI bound in the middle of an attempt gets the form and buttons of the current state at
    // once.
    SlotConfigureUi(m_currentState);
}

// Fills the login form from the first source that applies: a re-login, a forced login, or what the
// helper has stored. It also settles m_loginMode: modes 1 and 2 retry by timer where mode 0 shows
// an error. It has to run before SlotAutologin, which clears the flags read here.
void LoginController::GetPrevSignInStatus()
{
    LoginFormData form;
    bool pwdSaved = false;
    bool autoLoginOption = false;
    // A saved password whose reading needs libcrypto is shown unread, and the UI reads it once
    // the window is up (ReadPendingPassword) or before anything uses it; a sign-in that starts
    // at once reads it here.
    int unreadLength = -1;
    if (m_blReloginAfterVntReady) {
        m_loginMode = 2;
        form = m_reloginForm;
    } else if (m_blForceLogin) {
        m_loginMode = 0;
        form = m_cmdLineForm;
    } else {
        bool helperAutoLogin = false;
        // From 0 up the result means that the stored password has not been read yet; with -1
        // form.password needs no later reading.
        unreadLength =
            m_loginHelper->FillInitialLoginInfoUnread(form, pwdSaved, autoLoginOption, helperAutoLogin);
        if (unreadLength >= 0 && m_blAutoLoginPending && (helperAutoLogin || autoLoginOption)) {
            // pwdSaved is handed over too, and the tests below go by what it holds afterwards.
            form.password = m_loginHelper->ReadInitialPassword(pwdSaved);
            unreadLength = -1;
        }
        // Signing in without a click needs a saved password in both cases. The helper's automatic
        // sign-in also sets mode 1 and so keeps trying; the user's own option stays in mode 0 and
        // reports its first failure.
        if (helperAutoLogin) {
            m_loginMode = 1;
            if (!pwdSaved) {
                m_blAutoLoginPending = false;
            }
        } else {
            m_loginMode = 0;
            if (!(autoLoginOption && pwdSaved)) {
                m_blAutoLoginPending = false;
            }
        }
    }
    if (m_blForgetPassword) {
        // After a sign-out for inactivity nobody at the desk signs in with the password that
        // is still known, unless the user chose to sign in automatically with it saved.
        m_blForgetPassword = false;
        // The re-login and forced branches leave both options false, so their password is cleared
        // here too.
        if (!(autoLoginOption && pwdSaved)) {
            form.password.clear();
            unreadLength = -1;
        }
    }
    if (m_loginUi) {
        // The UI may call this reader later, after SetLoginHelper has deleted the helper; the
        // guarded pointer is null then, and the reader returns an empty password.
        const QPointer<LoginHelperBase> helper(m_loginHelper);
        const auto read = [helper] {
            bool saved = false;
            return helper ? helper->ReadInitialPassword(saved) : QString();
        };
        // A UI that does not take a pending password answers false, and the password is then read
        // at once and set with the rest of the form.
        if (unreadLength < 0 || !m_loginUi->SetDataPasswordPending(form, unreadLength, read)) {
            if (unreadLength >= 0) {
                form.password = read();
            }
            m_loginUi->SetData(form);
        }
    }
    // A forced or re-login brings its own session; the stored cookie would replace it.
    if (m_blAutoLoginPending && !m_blForceLogin && !m_blReloginAfterVntReady) {
        // The flag is still set here only if the branch above found a saved password to sign in
        // with.
        QString sid;
        QString dualAuthCookie;
        m_loginHelper->FillPreviousCookie(sid, dualAuthCookie);
        m_sessionKeyMgr->SetSessionkey(sid, dualAuthCookie, true);
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Login mode = %d", m_loginMode);
}

void LoginController::ReadPendingPassword()
{
    if (m_loginUi) {
        m_loginUi->ReadPendingPassword();
    }
}

void LoginController::ForgetPasswordOnce()
{
    m_blForgetPassword = true;
}

void LoginController::LoginUiShowed()
{
    // Queued, so that the sign-in starts from the event loop after the caller has finished its own
    // work. The slot is found by its name at run time, so renaming it must be matched here.
    QMetaObject::invokeMethod(this, "SlotAutologin", Qt::QueuedConnection);
}

void LoginController::SetLoginData(const LoginFormData &form)
{
    // Kept for two uses: as the form of a forced login, and as the data SlotCheckConnection signs
    // in with when no UI is bound.
    m_cmdLineForm = form;
    if (m_loginUi) {
        m_loginUi->SetData(form);
    }
    // The password itself stays out of the log; only whether one was given is written.
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE,
             "Login data: address [%s], user [%s], password given [%d], https [%d]",
             form.address.toUtf8().constData(), form.user.toUtf8().constData(),
             form.password.isEmpty() ? 0 : 1, form.https ? 1 : 0);
}

// Without a bound UI the message is dropped, and the attempt goes on or ends without it.
void LoginController::ShowErrorMessage(const QString &title, const QString &text, bool isError)
{
    if (m_loginUi) {
        m_loginUi->ShowErrorMessage(title, text, isError);
    }
}

void LoginController::ShowNormalMessage(const QString &text)
{
    if (m_loginUi) {
        m_loginUi->ShowNormalMessage(text);
    }
}

void LoginController::HideMessage()
{
    if (m_loginUi) {
        m_loginUi->HideMessage();
    }
}

void LoginController::ShowLoginFailed(const QString &text, bool isError)
{
    ShowErrorMessage(StrTable::LoadStr(StrTable::login_failed), text, isError);
}

QWidget *LoginController::LoginUiWidget() const
{
    // A cast across from the UI interface to its widget side. It yields null without a UI, or when
    // the UI is not a widget.
    return dynamic_cast<QWidget *>(m_loginUi);
}

void LoginController::SetLoginWinActive()
{
    QWidget *widget = LoginUiWidget();
    if (widget && widget->isVisible()) {
        widget->window()->activateWindow();
    }
}

void LoginController::SlotConfigureUi(int state)
{
    if (!m_loginUi) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO,
                 "null window is assigned in m_pLoginUi, quit configure, State = %d", state);
        return;
    }
    // Per state: form enabled, login button, loading, form type; -1 leaves a property alone.
    struct Config
    {
        int form;
        int button;
        int loading;
        LoginUiBase::FormType type;
    };
    // A row's position is its state number, so the rows must follow the order of the enumerators.
    // The row {-1, 1, 1, FORM_ACCOUNT}, for example, leaves the form as it is, enables the button,
    // turns loading on and selects the account form.
    static const Config configs[STATE_SIGNED_IN] = {
        {1, 1, 0, LoginUiBase::FORM_ACCOUNT}, {-1, 1, 1, LoginUiBase::FORM_ACCOUNT},
        {0, 0, 1, LoginUiBase::FORM_ACCOUNT}, {1, 1, 0, LoginUiBase::FORM_OTP},
        {-1, 1, 1, LoginUiBase::FORM_OTP},    {0, 0, 1, LoginUiBase::FORM_OTP},
        {0, 0, -1, LoginUiBase::FORM_OTP},    {0, 0, 1, LoginUiBase::FORM_ACCOUNT},
    };
    // The table has no row for STATE_SIGNED_IN, so the index is checked before it is used.
    if (state < STATE_IDLE || state >= STATE_SIGNED_IN) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ALARM, "Can't Handle");
        return;
    }
    const Config &config = configs[state];
    if (config.form >= 0) {
        m_loginUi->SetFormEnabled(config.form == 1);
    }
    m_loginUi->SetLoginButtonEnabled(config.button == 1);
    if (config.loading >= 0) {
        m_loginUi->SetLoading(config.loading == 1);
    }
    m_loginUi->SetFormType(config.type);
}

void LoginController::SlotActionExecute(int state)
{
    switch (state) {
        // A sign-in from the code form runs the whole way again from the connection check;
        // SlotRequestSession then adds the code.
        case STATE_REQUEST_SESSION:
        case STATE_REQUEST_SESSION_OTP:
            SlotCheckConnection();
            break;
        case STATE_SESSION_DATA:
        case STATE_SESSION_DATA_OTP:
            SessionReady();
            break;
        case STATE_SEND_OTP_EMAIL:
            SlotSendOtpEmail();
            break;
        case STATE_FAKE_SIGN_IN:
            // A silent re-sign-in already has its connection and session back, so the search for
            // the host is skipped and the path resumes where that search would have ended. Without
            // a valid session it ends as a cancel.
            if (m_sessionKeyMgr->IsSessionValid()) {
                SlotConnCheckFinished();
            } else {
                emit SigUiCancelLogin();
            }
            break;
        // Idle and the code form start nothing of their own; they wait for the next signal.
        default:
            break;
    }
}

void LoginController::SlotAutologin()
{
    if (!m_blAutoLoginPending && !m_blReloginAfterVntReady && !m_blForceLogin) {
        return;
    }
    // Cleared before starting, so that a login window shown again later does not sign in by itself
    // a second time.
    m_blAutoLoginPending = false;
    m_blReloginAfterVntReady = false;
    m_blForceLogin = false;
    emit SigUiClickLogin();
}

// ---- connection and session ----------------------------------------------------------------

void LoginController::SlotCheckConnection()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Start Login");
    const LoginFormData form = m_loginUi ? m_loginUi->GetData() : m_cmdLineForm;
    // An error left from the previous attempt would make SlotSessionDataReady fail this one.
    m_error = 0;
    m_loginInfo.SetUserPasswd(form.user, form.password);
    // The answer comes through SigFinished to SlotConnCheckFinished, or through SigAborted as a
    // cancel.
    m_connectionMgr->FindConnection(form.address, form.https, form.user);
}

void LoginController::SlotConnCheckFinished()
{
    if (m_connectionMgr->HasConnection()) {
        // Saved before the certificate check, because SlotRequestSession, reached from there,
        // looks up the device id by m_loginInfo.
        SaveLoginInfoByUi();
        CheckHttpsValid(m_connectionMgr->GetSslValidateResult());
        return;
    }
    // The automatic modes wait and try again without a message. In mode 0 error 300 counts as a
    // cancel and shows nothing, while another error is shown and fails the attempt.
    if (m_loginMode == 1 || m_loginMode == 2) {
        m_retryTimer.start();
    } else if (m_connectionMgr->GetError() == 300) {
        emit SigUiCancelLogin();
    } else {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "Find host fail");
        ShowLoginFailed(StrTable::LoadStr(StrTable::login_error_connect_failed));
        emit SigFailed();
    }
}

void LoginController::SaveLoginInfoByUi()
{
    CrvConnectionInfo record;
    m_connectionMgr->FillInfo(record);
    if (m_loginUi) {
        // The form is read first and then changed in part, so that fields not set here keep the
        // user's choice. Account and password come from m_loginInfo, the values this attempt began
        // with.
        LoginFormData form = m_loginUi->GetData();
        form.address = m_connectionMgr->GetUiDisplayUrl();
        form.user = m_loginInfo.GetUsername();
        form.password = m_loginInfo.GetPassword();
        form.https = record.https;
        m_loginUi->SetData(form);
    }
    m_loginInfo.SetHost(record.host);
    m_loginInfo.SetPortNumber(record.port);
    m_loginInfo.SetHttps(record.https);
    m_loginInfo.SetFarlinkId(record.farlinkId);
}

void LoginController::CheckHttpsValid(int result)
{
    switch (result) {
        case HttpsConnChecker::CR_NORMAL:
            SlotRequestSession();
            break;
        case HttpsConnChecker::CR_SSL_ERROR:
            if (m_loginUi) {
                // Both ways on are passed by name as text: SlotRequestSession continues the
                // attempt, SigUiCancelLogin ends it. Renaming either one would still compile and
                // fail only at run time.
                m_loginUi->ShowSslErrorMsg(SLOT(SlotRequestSession()), SIGNAL(SigUiCancelLogin()));
            } else {
                // Nobody can confirm the certificate: refused.
                emit SigUiCancelLogin();
            }
            break;
        default:
            ShowLoginFailed(StrTable::LoadStr(StrTable::login_error_connect_failed));
            emit SigFailed();
            break;
    }
}

void LoginController::SlotRequestSession()
{
    CrvConnectionInfo record;
    m_connectionMgr->FillInfo(record);
    QString code;
    bool trustDevice = false;
    // Outside the code form the code stays empty and trustDevice false, so a code left in the form
    // from an earlier attempt is not sent.
    if (m_loginUi && m_loginUi->GetFormType() == LoginUiBase::FORM_OTP) {
        const LoginFormData form = m_loginUi->GetData();
        code = form.otpCode;
        trustDevice = form.enableDeviceToken;
    }
    m_loginInfo.SetCertificate(m_connectionMgr->GetPeerCertification());
    m_connectionMgr->UpdateCertification();
    HistoryManager *history = HistoryManager::GetInstance();
    m_loginInfo.SetDeviceId(history ? history->GetDeviceId(m_loginInfo) : QString());
    // Configure must come before DoLogin, which works with these values. The answer reaches
    // SlotGetSessionDone through SigFinished.
    m_sessionKeyMgr->Configure(record, m_loginInfo.GetUsername(), m_loginInfo.GetPassword(), code,
                               m_loginInfo.GetDeviceId(), trustDevice);
    m_sessionKeyMgr->DoLogin();
}

// Sorts the answer to a session request in a fixed order: a valid session first, then an error of
// the web request, then the authentication error. The automatic modes retry when the service is
// not ready or the request failed, but not after an authentication error other than 100, so a
// refused password is not sent again and again.
void LoginController::SlotGetSessionDone()
{
    const bool automatic = m_loginMode == 1 || m_loginMode == 2;
    // A silent re-sign-in that has lost its session ends as a cancel, and FailAttempt then asks
    // for the login window. With a valid session it goes on below like an ordinary sign-in.
    if (m_currentState == STATE_FAKE_SIGN_IN && !m_sessionKeyMgr->IsSessionValid()) {
        emit SigUiCancelLogin();
        return;
    }
    if (m_sessionKeyMgr->IsSessionValid()) {
        // A valid session alone is not enough to go on. In the automatic modes SlotRetryAutoLogin
        // tests the readiness again and requests the session anew if it is still missing.
        if (m_sessionKeyMgr->IsVntReady()) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "session ready");
            emit SigSessionReady();
        } else if (automatic) {
            m_retryTimer.start();
        } else {
            // Kept in m_error so that FailAttempt writes the code to the log.
            m_error = m_sessionKeyMgr->GetError();
            ShowLoginFailed(LoginControllerFile::ErrorText(m_error));
            emit SigFailed();
        }
        return;
    }
    if (m_sessionKeyMgr->GetError() != WEBAPI_ERR_NONE) {
        if (automatic) {
            m_retryTimer.start();
        } else {
            ShowLoginFailed(LoginControllerFile::ErrorText(m_sessionKeyMgr->GetError()));
            emit SigFailed();
        }
        return;
    }
    const int authError = m_sessionKeyMgr->GetAuthError();
    switch (authError) {
        case 0:
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ALARM, "Unknown error");
            ShowLoginFailed(StrTable::LoadStr(StrTable::login_error_connect_failed));
            emit SigFailed();
            break;
        case 403:
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "OTP is required.");
            if (m_currentState == STATE_REQUEST_SESSION_OTP) {
                // Sent from the code form without a code: the machine has no way on from here, so it
                // counts as a wrong code and goes back to the code form.
                ShowLoginFailed(StrTable::LoadStr(StrTable::login_otp_wrong_code));
                emit SigFailed();
            } else {
                emit SigOtpRequired();
            }
            break;
        case 410:
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ALARM, "Open Reset Password Webengine.");
            ShowLoginFailed(StrTable::LoadStr(StrTable::login_error_pwd_expired));
            emit SigFailed();
            break;
        case 100:
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ALARM, "unknown error");
            // Code 100 is the one authentication error that the automatic modes try again.
            if (automatic) {
                m_retryTimer.start();
            } else {
                emit SigFailed();
            }
            break;
        default:
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ALARM, "Auth Error: %d", authError);
            ShowLoginFailed(StrTable::LoadStr(LoginControllerFile::AuthErrorStrId(authError)));
            emit SigFailed();
            break;
    }
}

void LoginController::SlotSendOtpEmail()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Sending Otp Email");
    QString user = m_loginUi ? m_loginUi->GetData().user : QString();
    // The account in the form is preferred; an empty one is replaced by the account of the running
    // attempt.
    if (user.isEmpty()) {
        user = m_loginInfo.GetUsername();
    }
    Json::Value call(Json::objectValue);
    call["api"] = "BORV.Core.OTP.Mail";
    call["method"] = "send";
    call["version"] = 1;
    call["username"] = user.toStdString();
    // The server comes from m_loginInfo, which SaveLoginInfoByUi filled and which the return to
    // the code form after a wrong code leaves alone.
    const QString url = BorvWebApi::GetSchemeAuthorityPath(m_loginInfo.IsHttps(), m_loginInfo.GetHost(),
                                                           m_loginInfo.GetPort()) +
                        QLatin1Char('?') +
                        QString::fromUtf8(BorvWebApi::JsonValueToPostData(BorvWebApi::EncodeParams(call)));
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<LoginController>(this, &LoginController::SendOtpEmailCallback));
    ::SendGetRequest(QNetworkRequest(QUrl(url)), QSharedPointer<Destructible>(), callback, false, true);
}

void LoginController::SendOtpEmailCallback(bool ok, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    if (ok) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Send Email Successfully.");
        ShowNormalMessage(StrTable::LoadStr(StrTable::login_otp_mail_sent));
    } else {
        // The error name is looked for at error, errors, err. Each level is tested first, because
        // JsonCpp does not allow indexing a string or a number by name; a level that is not an
        // object is passed on as it is.
        const Json::Value &error = data.isObject() ? data["error"] : data;
        const Json::Value &errors = error.isObject() ? error["errors"] : error;
        const QString name = QString::fromStdString(JsonIn(errors, "err", ""));
        const QString text = StrTable::LoadStr(LoginControllerFile::MailErrorStrId(name));
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Send Email Failed. Code: %s, Msg: %s",
                 name.toUtf8().constData(), text.toUtf8().constData());
        ShowErrorMessage(StrTable::LoadStr(StrTable::login_otp_mail_failed), text, true);
    }
    // Emitted on success and failure alike: it is the only transition out of STATE_SEND_OTP_EMAIL,
    // and without it the code form would not come back.
    emit SigMailDone();
}

// ---- failure, cancel and reset -------------------------------------------------------------

void LoginController::KillConnectionAndSession()
{
    // Aborting can bring SigAborted, which is forwarded as a cancel and so calls FailAttempt
    // again; m_blNeedReset keeps the reset itself to one run.
    if (m_connectionMgr->IsRunning()) {
        if (m_loginUi) {
            m_loginUi->SetLoginButtonEnabled(false);
        }
        m_connectionMgr->Abort();
    } else {
        m_connectionMgr->ClearConnection();
    }
    // A session request still running is ended too: its late answer would otherwise leave a
    // session open (and kept alive) that nobody signs out.
    if (!GlobalStore::GetGlobalInfo()->IsOpenInNewWinMode() &&
        (m_sessionKeyMgr->IsSessionValid() || m_sessionKeyMgr->IsRunning())) {
        m_sessionKeyMgr->KillSession(nullptr, nullptr);
    }
}

void LoginController::ResetData()
{
    if (!m_blNeedReset) {
        return;
    }
    // Cleared before the work below, so that a failure or cancel raised by that work finds nothing
    // more to reset.
    m_blNeedReset = false;
    if (m_loader->IsFirstageComplete()) {
        // The desktops were shown already: the main dialog signs out.
        emit SigLoginCtrlSignOut();
    } else {
        if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
            // Blocking comes before aborting, so that the end of one request does not let a new
            // one in.
            mgr->BlockWebRequest();
            mgr->AbortAllWebReq();
            // Nothing of the attempt stays connected to the server.
            mgr->CloseIdleConnections();
        }
        GlobalStore::Reset();
        m_connectionMgr->ClearConnection();
        if (!GlobalStore::GetGlobalInfo()->IsOpenInNewWinMode()) {
            m_sessionKeyMgr->KillSession(nullptr, "");
        }
    }
    // The loader is reset only now, because its stage chose the branch above.
    m_loader->Abort();
    m_loader->Reset();
    m_loginInfo.Reset();
}

void LoginController::ResetState()
{
    // Meant for a finished sign-in, in contrast to FailAttempt, which leaves m_currentState to the
    // machine.
    m_loginMode = 0;
    m_currentState = STATE_IDLE;
    m_retryTimer.stop();
}

// Common end for failures and cancels. The mode and the timer go first so that no retry follows,
// then what is still running is ended, and ResetData clears the data last. backToCodeForm stops
// before that reset, and m_error is logged only if log is set and the code is not 0.
void LoginController::FailAttempt(bool log, bool backToCodeForm)
{
    if (log && m_error != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "WebApi error with error code [%d]", m_error);
    }
    // The state itself is the machine's: its transition for this failure may have run already.
    m_loginMode = 0;
    m_retryTimer.stop();
    if (backToCodeForm) {
        // Only the code was refused (or its request cancelled): the code form stays, and with it
        // the server that the next code and the e-mailed emergency code go to. No session was
        // granted; a request still running is ended.
        if (m_connectionMgr->IsRunning()) {
            m_connectionMgr->Abort();
        }
        if (m_sessionKeyMgr->IsRunning()) {
            m_sessionKeyMgr->KillSession(nullptr, nullptr);
        }
        return;
    }
    KillConnectionAndSession();
    // Taken and cleared before the reset, so that of two nested failures only one asks for the
    // login window.
    const bool silent = m_blSilentSignIn;
    m_blSilentSignIn = false;
    ResetData();
    if (silent) {
        // A silent re-sign-in showed no login window; now the user has to sign in.
        NotifySignOut();
    }
}

void LoginController::SlotLoginFailed()
{
    // Either state can be current after a refused code: STATE_REQUEST_SESSION_OTP if this slot
    // runs before the machine's transition, STATE_OTP_REQUIRED if it runs after it. A failure in
    // another state, such as while the session data loads, takes the full reset.
    FailAttempt(true, m_currentState == STATE_REQUEST_SESSION_OTP || m_currentState == STATE_OTP_REQUIRED);
}

void LoginController::SlotCancelLogin()
{
    FailAttempt(false, m_currentState == STATE_REQUEST_SESSION_OTP);
    HideMessage();
}

void LoginController::SlotUiDestroyed()
{
    // Cleared before the signal, because the slots of the cancel would otherwise call a UI that is
    // being destroyed.
    m_loginUi = nullptr;
    emit SigUiCancelLogin();
}

void LoginController::SlotRetryAutoLogin()
{
    // Mode 0 means that the attempt ended after the timer was armed. Otherwise the try resumes at
    // the first step not yet done, so a connection already found is not searched for again.
    if (m_loginMode == 0) {
        return;
    }
    if (!m_connectionMgr->HasConnection()) {
        SlotCheckConnection();
    } else if (m_sessionKeyMgr->IsVntReady()) {
        emit SigSessionReady();
    } else {
        SlotRequestSession();
    }
}

// ---- start-up, main dialog, re-login -------------------------------------------------------

void LoginController::SetForceLogin(bool force, const QString &sid, const QString &dualAuthCookie)
{
    m_blForceLogin = force;
    // Goes into the session manager right away; GetPrevSignInStatus skips the stored cookie while
    // m_blForceLogin is set.
    m_sessionKeyMgr->SetSessionkey(sid, dualAuthCookie, true);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE,
             "Forced sign-in [%d], session id given [%d], cookie given [%d]", force ? 1 : 0,
             sid.isEmpty() ? 0 : 1, dualAuthCookie.isEmpty() ? 0 : 1);
}

void LoginController::NotifySignOut()
{
    // The local sign-out of a silent re-sign-in shows no login window.
    if (m_loginUi || m_blSilentSignOut) {
        return;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Show the sign-in user interface");
    // A slot of this signal may bind a UI of its own, which is why m_loginUi is tested again on
    // the next line.
    emit SigSignInUiRequested();
    if (!m_blShowLoginWindows || m_loginUi) {
        return;
    }
    if (LocalDevice::IsNvr()) {
        ShowLocalLoginScreen();
        return;
    }
    WindowLoginUi *window = nullptr;
    if (GlobalStore::GetGlobalInfo()->IsOpenInNewWinMode()) {
        window = new OpenInNewWinLoginDialog();
    } else {
        window = new LoginWindow();
    }
    int screen = 0;
    if (MainDialogBase *dialog = GetMainDialog()) {
        if (dialog->isFullScreen()) {
            dialog->ShowFullScreen(false);
        }
        // The login window is to open on the screen where the main dialog was. screenNumber gives
        // -1 for a widget on no screen, and qMax below turns that into the first screen.
        screen = QApplication::desktop()->screenNumber(dialog);
        dialog->hide();
    }
    window->ShowNormalLoginDialog(qMax(screen, 0));
}

void LoginController::ShowLocalLoginScreen()
{
    // One screen for the controller's life, on the login layer of the first screen.
    if (m_localLoginScreen) {
        m_localLoginScreen->show();
        return;
    }
    MainDialogBase *dialog = GetMainDialog();
    auto *screen = dialog ? dynamic_cast<ScreenBase *>(dialog->GetScreen(0)) : nullptr;
    if (!screen) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "No screen for the local login screen");
        return;
    }
    m_localLoginScreen = new LoginScreen(screen->GetLoginLayer());
    screen->AddLoginWidget(m_localLoginScreen);
    m_localLoginScreen->show();
}

// Signs in again with the current session and without a login window. The archiver is filled
// before the sign-out and restored after it, since STATE_FAKE_SIGN_IN goes on only with a valid
// session.
void LoginController::FakeResignedIn(bool ignoreRestoreParam)
{
    // The sign-out closes the operator's windows; the sign-in that follows, of the same account
    // on the same server, reopens them as they were (a desktop reset asks for none).
    if (!ignoreRestoreParam) {
        if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
            settings->KeepLocalRestoreList();
        }
        if (WindowMgr *windows = WindowMgr::PeekInstance()) {
            windows->TryLocalRestoreParamOnNextSignIn();
        }
    }
    LoginSessionArchiver archiver;
    archiver.Archive();
    emit SigFakeSignedOut();
    // If the sign-in that follows fails, this makes FailAttempt ask for the login window.
    m_blSilentSignIn = true;
    if (MainDialogBase *dialog = GetMainDialog()) {
        m_blSilentSignOut = true;
        // The call must be direct: m_blSilentSignOut is set only while it runs. A queued sign-out
        // would reach NotifySignOut after the flag was cleared and open a login window.
        QMetaObject::invokeMethod(dialog, "SlotSignOut", Qt::DirectConnection, Q_ARG(bool, false),
                                  Q_ARG(bool, ignoreRestoreParam));
        m_blSilentSignOut = false;
    }
    archiver.Restore();
    // SlotFinished emptied m_loginInfo after the last sign-in, so account and password are taken
    // from the session manager.
    m_loginInfo.SetUserPasswd(m_sessionKeyMgr->GetUsername(), m_sessionKeyMgr->GetPassword());
    // Only STATE_IDLE has a transition for this signal.
    emit SigFakeSignIn();
}

bool LoginController::IsRelayConnect() const
{
    return AutoConnectResult::IsRelayConnect(m_connectionMgr->GetConnectResult().method);
}

void LoginController::SlotTestKeepAlive()
{
    m_sessionKeyMgr->TestKeepAlive();
}

void LoginController::SlotLogoutForSessionError(VTRY_WEBAPI_ERR_CODE errorCode)
{
    // The link monitor hears it first: the sign-out below stops it.
    m_linkMonitor->SlotLogoutRequired();
    MainDialogBase *dialog = GetMainDialog();
    if (dialog && dialog->IsUserSignIn()) {
        emit SigLogoutRequired(errorCode);
    }
}

void LoginController::ReloginAfterVntReady(const LoginFormData &form, const QString &sid,
                                           const QString &dualAuthCookie)
{
    // Starts nothing yet: GetPrevSignInStatus later takes this form and sets mode 2, and
    // SlotAutologin begins the sign-in once the login UI is shown.
    m_blReloginAfterVntReady = true;
    m_reloginForm = form;
    m_sessionKeyMgr->SetSessionkey(sid, dualAuthCookie, true);
}

// Exchanges the manager and hands the earlier one back in the same variable, disconnected from
// this controller but not deleted, so that a second call can put it back. The controller becomes
// the parent of the new one. Other methods use m_connectionMgr unchecked, so a null may stand here
// only until the next swap.
void LoginController::SwapConnectionMgr(ConnectionMgr *&mgr)
{
    ConnectionMgr *old = m_connectionMgr;
    if (old) {
        disconnect(old, nullptr, this, nullptr);
    }
    m_connectionMgr = mgr;
    if (mgr) {
        mgr->setParent(this);
        connect(mgr, &ConnectionMgr::SigFinished, this, &LoginController::SlotConnCheckFinished);
        connect(mgr, &ConnectionMgr::SigAborted, this, &LoginController::SigUiCancelLogin);
    }
    mgr = old;
}

// Works like SwapConnectionMgr, but the new manager also needs the login helper, so m_loginHelper
// must be set before a manager is swapped in.
void LoginController::SwapSessionKeyMgr(SessionKeyMgr *&mgr)
{
    SessionKeyMgr *old = m_sessionKeyMgr;
    if (old) {
        disconnect(old, nullptr, this, nullptr);
    }
    m_sessionKeyMgr = mgr;
    if (mgr) {
        mgr->setParent(this);
        connect(mgr, &SessionKeyMgr::SigFinished, this, &LoginController::SlotGetSessionDone);
        connect(mgr, &SessionKeyMgr::SigLogoutRequired, this, &LoginController::SlotLogoutForSessionError);
        mgr->SetLoginHelper(m_loginHelper);
    }
    mgr = old;
}

void LoginController::SetLoginHelper(LoginHelperBase *helper)
{
    // Setting the current helper again must do nothing, as it would be deleted below and then
    // used.
    if (!helper || helper == m_loginHelper) {
        return;
    }
    delete m_loginHelper;
    m_loginHelper = helper;
    helper->setParent(this);
    // The session manager was given the pointer that has just been deleted, so it needs the new
    // one at once.
    m_sessionKeyMgr->SetLoginHelper(helper);
}

// ---- sign-in completion --------------------------------------------------------------------

void LoginController::SessionReady()
{
    // The session's values go into m_loginInfo and then into the global store, which is filled
    // before PrepareSessionData sends the requests of this session.
    m_loginInfo.SetSid(m_sessionKeyMgr->GetSession());
    m_loginInfo.SetDeviceId(m_sessionKeyMgr->GetDeviceId());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(m_loginInfo.GetHost(), m_loginInfo.GetPort(), m_loginInfo.GetSid(),
                            m_loginInfo.IsHttps(), m_loginInfo.GetFarlinkId(), m_loginInfo.GetDeviceId());
    info->SetDualAuthCookie(m_sessionKeyMgr->GetDualAuthCookie());
    // Without a login UI the option counts as off.
    info->SetStaySignedIn(m_loginUi && m_loginUi->GetData().staySignedIn);
    info->SetUserName(m_loginInfo.GetUsername());
    info->SetLmxStandaloneMode(m_loginInfo.GetUsername().isEmpty());
    info->SetPassword(m_loginInfo.GetPassword());
    PrepareSessionData();
}

void LoginController::PrepareSessionData()
{
    // Both requests run as one group, and SlotSessionDataReady is called for the pair, so it can
    // rely on the answers to both.
    BorvWebApiCompounder *group =
        BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotSessionDataReady()), false);
    group->AddReq(GlobalStore::GetSession()->Load());
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<LoginController>(this, &LoginController::PrivInfoCallback));
    group->AddReq(SendWebApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("GetInfo"), 6, 0,
                             Json::Value(), callback));
}

void LoginController::PrivInfoCallback(bool ok, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    if (ok) {
        GlobalStore::GetGlobalInfo()->SetUserInfo(data);
        return;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "PriveInfoCallback failed. Json response [%s]",
             VTRYJson::WriteRedacted(data).c_str());
    // The failure is only noted here; SlotSessionDataReady, called for the whole group, shows it
    // and ends the attempt. An empty answer counts as 400.
    m_error = data.isNull() ? 400 : GetErrorCodeInt(data);
}

int LoginController::IsVerCompatible(QString &message)
{
    return m_loginHelper->CheckVersionCompatible(message);
}

void LoginController::SlotSessionDataReady()
{
    if (m_error != 0) {
        ShowLoginFailed(LoginControllerFile::ErrorText(m_error));
        emit SigFailed();
        return;
    }
    QString message;
    const int compatibility = IsVerCompatible(message);
    if (compatibility != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "Version incompatible (%d)", compatibility);
        if (compatibility != 2 || GlobalStore::GetGlobalInfo()->GetClientMinVersion().isEmpty()) {
            // A server older than this client: no client download helps, so the update service
            // is not asked.
            HandleVtrycVersionIncompatible(QString(), compatibility);
            return;
        }
        // The update service only adds the offer of a compatible client; the reason is shown
        // whether or not it answers (closed video networks seldom reach it).
        auto *querier = new UpdateQuerier(this);
        // deleteLater is used because this runs inside a signal of the querier itself.
        connect(querier, &UpdateQuerier::SigFinished, this, [this, querier, compatibility] {
            querier->deleteLater();
            HandleVtrycVersionIncompatible(querier->GetInstallerInfo().version, compatibility);
        });
        connect(querier, &UpdateQuerier::SigError, this, [this, querier, compatibility](const QString &text) {
            querier->deleteLater();
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "No compatible client offered: %s",
                     text.toUtf8().constData());
            HandleVtrycVersionIncompatible(QString(), compatibility);
        });
        // The machine stays in its loading state until one of the two signals leads to
        // HandleVtrycVersionIncompatible, which fails the attempt.
        querier->Query();
        return;
    }
    m_error = 0;
    BorvSessionData *session = GlobalStore::GetSession();
    GlobalStore::GetGlobalInfo()->SetBorvToken(session->GetStrData(QStringLiteral("BorvToken"), QString()));
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    apps->ImportSessionServiceStatus();
    // This line is passed at each sign-in, and twice with dual authentication. While the same two
    // stores live, a plain connect would add a further call of the layout slot each time.
    connect(apps, &BorvAppsStatus::SigServiceStatusChanged, GlobalStore::GetLayoutInfo(),
            &BorvLayoutInfo::SlotServiceStatusChanged, Qt::UniqueConnection);
    // With dual authentication the load waits for the panel. Its answer comes through
    // SetDualAuthLogin, which requests the session data again and so returns here, or through
    // FailDualAuthLogin, which ends the attempt.
    if (session->GetBoolData(QStringLiteral("SHOW_DUAL_AUTH_LOGIN_DIALOG"), false)) {
        if (m_loginUi) {
            m_loginUi->ShowDualAuthPanel();
        }
    } else {
        // From here the loader reports the end of its work through SigFinished to
        // SlotGblDataLoadFinished.
        m_loader->PreDesktopLoad();
    }
}

void LoginController::HandleVtrycVersionIncompatible(const QString &compatibleVersion, int code)
{
    const QString client = StrTable::LoadStr(StrTable::vtry_client_app_name);
    // Only a client below the server's minimum is offered a download: a server below this
    // client's minimum can name a client minimum that this client already meets.
    const bool clientTooOld = code == 2 && !GlobalStore::GetGlobalInfo()->GetClientMinVersion().isEmpty();
    // Code 2 with a client minimum set and an offered version 2.1 asks about the download. The
    // same code without an offered version shows only the message, and another code reports an old
    // server.
    if (clientTooOld && !compatibleVersion.isEmpty()) {
        const QString question = StrTable::LoadStr(StrTable::login_version_incompatible_download)
                                     .replace(QStringLiteral("{0}"), client)
                                     .replace(QStringLiteral("{1}"), client)
                                     .replace(QStringLiteral("{2}"), VersionUtils::GetPlatformVersion())
                                     .replace(QStringLiteral("{3}"), client)
                                     .replace(QStringLiteral("{4}"), compatibleVersion);
        auto *box = new BorvDialogMsgBox(LoginUiWidget(), question, MSG_BTNS_YES_NO, ICON_TYPE_NONE);
        connect(box, &BorvDialogMsgBox::SigYesClicked, this, &LoginController::SlotShowUpgradeVtrycWizard);
        box->raise();
        box->show();
        // The same text as in the next branch, but not marked as an error, since the question
        // beside it offers a way on.
        ShowLoginFailed(
            StrTable::LoadStr(StrTable::login_version_incompatible).replace(QStringLiteral("{0}"), client),
            false);
    } else if (clientTooOld) {
        // No compatible version to offer (the update service did not answer, or named none).
        ShowLoginFailed(
            StrTable::LoadStr(StrTable::login_version_incompatible).replace(QStringLiteral("{0}"), client));
    } else {
        ShowLoginFailed(
            StrTable::LoadStr(StrTable::login_error_old_server).replace(QStringLiteral("{0}"), client));
    }
    // Emitted without waiting for an answer to the question: the box was opened with show, which
    // does not block.
    emit SigFailed();
}

void LoginController::SlotShowUpgradeVtrycWizard()
{
    // No offer: the wizard asks the kind of client and queries the update service itself. The
    // sign-in attempt ended when the question was asked, so closing the dialog cancels nothing.
    auto *dialog = new UpdateVntClientDialog(LoginUiWidget(), UpdateQuerier::InstallerInfo());
    dialog->show();
    dialog->raise();
}

void LoginController::SetDualAuthLogin(const DualAuthSetLoginInfo &info)
{
    // The new cookie goes to the session manager and the global store first, so that the requests
    // sent below follow it.
    m_sessionKeyMgr->SetDualAuthkey(info.dualAuthCookie);
    GlobalStore::GetGlobalInfo()->SetDualAuthCookie(info.dualAuthCookie);
    // Only a dual-auth choice was authorised by a supervisor.
    if (info.IsDualAuthProfile() && !info.supervisor.isEmpty()) {
        Json::Value extra(Json::objectValue);
        extra["dual_auth_supervisor"] = info.supervisor.toStdString();
        extra["timeout"] = info.timeout;
        SendSetLoginInfo(extra);
    }
    // Loads the session data again after the dual-auth choice; SlotSessionDataReady then decides
    // anew whether to show the panel or start the loader.
    PrepareSessionData();
}

void LoginController::FailDualAuthLogin(const QString &message)
{
    ShowLoginFailed(message);
    emit SigFailed();
}

void LoginController::SlotGblDataLoadFinished()
{
    if (!m_loader->IsAllDone()) {
        // Read before SigFailed, because the reset which that signal causes also resets the
        // loader.
        const int error = m_loader->GetError();
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Get user setting error with error code [%d]", error);
        emit SigFailed();
        ShowLoginFailed(LoginControllerFile::ErrorText(error));
        return;
    }
    // The history and the window's screen are dealt with before SigLoginCrtlSignInDone, because
    // that signal leads to SlotFinished, which drops the UI and empties m_loginInfo. Without a
    // settings manager the flag for saving the password is false.
    if (HistoryManager *history = HistoryManager::GetInstance()) {
        ClientSettingManager *settings = ClientSettingManager::GetInstance();
        history->CommitLoginInfo(GlobalStore::GetGlobalInfo()->GetServName(), m_loginInfo,
                                 settings && settings->GetLoginSettings().IsSavingPwd);
    }
    // Login mode 2 (restoring windows kept locally) belongs to the decoder-device target only.
    if (QWidget *widget = LoginUiWidget()) {
        m_loginWindowScreen = QApplication::desktop()->screenNumber(widget);
    }
    GlobalStore::GetGlobalInfo()->SetOpenInNewWinMode(false);
    emit SigLoginCrtlSignInDone();
    m_loader->PostDesktopLoad();
}

void LoginController::SlotFinished()
{
    if (m_loginUi) {
        // The login window may now close without its signals cancelling the sign-in that has just
        // succeeded.
        disconnect(m_loginUi->GetSignalHelper(), nullptr, this, nullptr);
        m_loginUi = nullptr;
    }
    SendSetLoginInfo(Json::Value());
    ResetState();
    // Cleared without a reset: the session is now in use, and a later cancel must not take it
    // down.
    m_blNeedReset = false;
    m_blSilentSignIn = false;
    m_loader->Reset();
    m_loginInfo.Reset();
}

void LoginController::SendSetLoginInfo(const Json::Value &extra)
{
    Json::Value params(Json::objectValue);
    params["client_type"] = ClientAppUtils::GetClientType();
    params["client_version"] = VersionUtils::GetClientFullVersion().toStdString();
    params["client_name"] = ClientAppUtils::GetName(true).toStdString();
    // extra is merged into the three fixed values. SetDualAuthLogin passes the supervisor and
    // timeout this way, while SlotFinished passes a null value.
    VTRYJson::ApplyTo(params, extra, true);
    // No callback is given, so the sign-in goes on whatever the server answers.
    SendWebApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("SetLoginInfo"), 1, 0, params,
               QSharedPointer<BorvWebApiCallback>());
}
