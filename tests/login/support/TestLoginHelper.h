#pragma once
// A login helper for tests of the login controller: the initial form and its two options are
// what the test sets; the version check and the silent re-sign-in form are the product's
// (LoginHelperUtils); the session cookie is kept in memory.

#include "login/ui/LoginFormData.h"
#include "login/ui/LoginHelperBase.h"

class TestLoginHelper : public LoginHelperBase
{
    Q_OBJECT
public:
    void FillInitialLoginInfo(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                              bool &helperAutoLogin) override;
    int CheckVersionCompatible(QString &message) override;
    void FillFakeSignedInInfo(LoginFormData &form) override;
    void FillPreviousCookie(QString &sid, QString &dualAuthCookie) override;
    void UpdateCookie(const QString &sid, const QString &dualAuthCookie) override;

    LoginFormData initialForm;
    bool pwdSaved = false;
    bool autoLoginOption = false;
    QString sid;
    QString dualAuthCookie;
};
