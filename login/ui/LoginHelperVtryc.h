#pragma once
// Stand-in for the desktop client's login helper.
//
// Replaced by the login windows' helper, which also keeps the session cookie (protected) in the
// local client settings. Until then the initial form (from the newest login-history entry and
// the login settings), the version check (2: this client too old, 1: the server too old) and
// the form of a silent re-sign-in are real; no cookie is kept.

#include "login/ui/LoginHelperBase.h"

class LoginHelperVtryc : public LoginHelperBase
{
    Q_OBJECT
public:
    explicit LoginHelperVtryc(QObject *parent = nullptr) : LoginHelperBase(parent) {}

    // The address is the entry's Farlink ID, else "host:port" (when a host is set).
    void FillInitialLoginInfo(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                              bool &helperAutoLogin) override;
    int CheckVersionCompatible(QString &message) override;
    void FillFakeSignedInInfo(LoginFormData &form) override;
    void FillPreviousCookie(QString &sid, QString &dualAuthCookie) override;
};
