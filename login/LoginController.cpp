#include "login/LoginController.h"

#include "core/JournalSender.h"
#include "login/session/SessionKeyMgr.h"
#include "login/connect/ConnectionMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

LoginController *LoginController::s_instance = nullptr;

void LoginController::CreateInstance()
{
    if (!s_instance) {
        s_instance = new LoginController();
    }
}

LoginController *LoginController::GetInstance()
{
    return s_instance;
}

void LoginController::FreeInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

LoginController::LoginController()
{
    m_connectionMgr = new ConnectionMgr(this);
    m_sessionKeyMgr = new SessionKeyMgr(this, false);
}

LoginController::~LoginController() = default;

void LoginController::NotifySignOut()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Show the sign-in user interface");
    emit SigSignInUiRequested();
}

void LoginController::SetLoginData(const LoginFormData &form)
{
    m_form = form;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE,
             "Login data: address [%s], user [%s], password given [%d], https [%d]",
             form.address.toUtf8().constData(), form.user.toUtf8().constData(),
             form.password.isEmpty() ? 0 : 1, form.https ? 1 : 0);
}

void LoginController::SetForceLogin(bool force, const QString &sid, const QString &dualAuthCookie)
{
    m_forceLogin = force;
    m_forceSid = sid;
    m_forceCookie = dualAuthCookie;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Forced sign-in [%d], session id given [%d], cookie given [%d]",
             force ? 1 : 0, sid.isEmpty() ? 0 : 1, dualAuthCookie.isEmpty() ? 0 : 1);
}

bool LoginController::IsRelayConnect() const
{
    return !GlobalStore::GetGlobalInfo()->GetConnectionInfo().connection.farlinkId.isEmpty();
}

void LoginController::FakeResignedIn(bool)
{
    ++m_fakeResignIns;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Sign in again with the same credentials");
}

void LoginController::SlotTestKeepAlive()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Session check asked for");
}
