#include "login/ui/LoginHelperBase.h"

#include "login/ui/LoginFormData.h"
#include "login/ui/LoginHelperVtryc.h"

int LoginHelperBase::FillInitialLoginInfoUnread(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                                                bool &helperAutoLogin)
{
    FillInitialLoginInfo(form, pwdSaved, autoLoginOption, helperAutoLogin);
    return -1;
}

QString LoginHelperBase::ReadInitialPassword(bool &pwdSaved)
{
    pwdSaved = false;
    return QString();
}

void LoginHelperBase::UpdateCookie(const QString &, const QString &)
{
}

LoginHelperBase *LoginHelperBase::GetLoginHelper(QObject *parent)
{
    return new LoginHelperVtryc(parent);
}
