#pragma once
// Stand-in: the login controller, as far as the application shell uses it. Replaced by the
// session and sign-in layer's login controller (the sign-in state machine, its login windows,
// keep-alive and re-login); until then there is no sign-in of its own: whoever has set up a
// session raises the three sign-in signals (SigSignIn, SigSignInDone, SigSignOut) on it, and
// "showing the sign-in UI" only emits SigSignInUiRequested. The form and forced sign-in handed
// over by the command line are kept (never logged). GUI thread only.

#include <QObject>
#include <QString>

#include "login/ui/LoginFormData.h"
#include "webapi/WebApiErrorUtils.h"

class ConnectionMgr;
class SessionKeyMgr;

class LoginController : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static LoginController *GetInstance();
    static void FreeInstance();

    // Shows the sign-in user interface.
    void NotifySignOut();
    void SetLoginData(const LoginFormData &form);
    void SetForceLogin(bool force, const QString &sid, const QString &dualAuthCookie);
    bool IsRelayConnect() const;
    int GetLoginWindowScreen() const { return 0; }
    void SetLoginWinActive() {}
    // A silent sign-out and sign-in with the same credentials.
    void FakeResignedIn(bool ignoreRestoreParam);
    ConnectionMgr *GetConnectionMgr() const { return m_connectionMgr; }
    SessionKeyMgr *GetSessionKeyMgr() const { return m_sessionKeyMgr; }

    // What the command line handed over.
    LoginFormData GetLoginData() const { return m_form; }
    bool IsForceLogin() const { return m_forceLogin; }
    QString GetForceSid() const { return m_forceSid; }
    QString GetForceDualAuthCookie() const { return m_forceCookie; }
    int GetFakeResignInCount() const { return m_fakeResignIns; }

public slots:
    // Invoked by the request path when a reply says the session may be gone.
    void SlotTestKeepAlive();

signals:
    void SigSignIn();
    void SigSignInDone();
    void SigSignOut();
    void SigLogoutRequired(VTRY_WEBAPI_ERR_CODE code);
    void SigGblDataReady();
    void SigSignInUiRequested();

private:
    LoginController();
    ~LoginController() override;

    ConnectionMgr *m_connectionMgr = nullptr;
    SessionKeyMgr *m_sessionKeyMgr = nullptr;
    LoginFormData m_form;
    bool m_forceLogin = false;
    QString m_forceSid;
    QString m_forceCookie;
    int m_fakeResignIns = 0;

    static LoginController *s_instance;
};
