/*
 * Announces a login UI's destruction while the signal helper member still exists, and declines
 * pending passwords by default.
 */
#include "login/ui/LoginUiBase.h"

LoginUiBase::~LoginUiBase()
{
    m_signalHelper.EmitSigDestroyed();
}

bool LoginUiBase::SetDataPasswordPending(const LoginFormData &, int, std::function<QString()>)
{
    return false;
}
