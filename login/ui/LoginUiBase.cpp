#include "login/ui/LoginUiBase.h"

LoginUiBase::~LoginUiBase()
{
    m_signalHelper.EmitSigDestroyed();
}
