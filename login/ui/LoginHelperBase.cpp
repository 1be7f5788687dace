#include "login/ui/LoginHelperBase.h"

#include "login/ui/LoginHelperVtryc.h"

void LoginHelperBase::UpdateCookie(const QString &, const QString &)
{
}

LoginHelperBase *LoginHelperBase::GetLoginHelper(QObject *parent)
{
    return new LoginHelperVtryc(parent);
}
