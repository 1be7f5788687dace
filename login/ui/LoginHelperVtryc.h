#pragma once
// The desktop client's login helper: the initial form (from the newest login-history entry and
// the login settings), the version check (2: this client too old, 1: the server too old), the
// form of a silent re-sign-in, and the session cookie of the last sign-in, kept in the local
// client settings ("SessionCookie": a compact JSON object whose "sid" and "DualAuthCookie"
// members hold the protected forms; never the clear texts). GUI thread only.

#include "login/history/BorvLoginInfo.h"
#include "login/ui/LoginHelperBase.h"

class LoginHelperVtryc : public LoginHelperBase
{
    Q_OBJECT
public:
    explicit LoginHelperVtryc(QObject *parent = nullptr) : LoginHelperBase(parent) {}

    // The address is the entry's Farlink ID, else the host with ":port" when a port is stored.
    void FillInitialLoginInfo(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                              bool &helperAutoLogin) override;
    // Leaves a saved password in its protected form unread (HistoryManager::PeekLastLoginHistory);
    // ReadInitialPassword reads the saved password of that login's connection.
    int FillInitialLoginInfoUnread(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                                   bool &helperAutoLogin) override;
    QString ReadInitialPassword(bool &pwdSaved) override;
    int CheckVersionCompatible(QString &message) override;
    void FillFakeSignedInInfo(LoginFormData &form) override;
    // Empty strings for a missing member, an empty setting or a form that cannot be unprotected.
    void FillPreviousCookie(QString &sid, QString &dualAuthCookie) override;
    void UpdateCookie(const QString &sid, const QString &dualAuthCookie) override;

private:
    // The login whose password FillInitialLoginInfoUnread left unread.
    BorvLoginInfo m_unreadLogin;
    bool m_passwordUnread = false;
};
