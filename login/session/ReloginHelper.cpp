/*
 * Reports re-login as unsupported; Start writes a journal line and emits neither signal.
 */
#include "login/session/ReloginHelper.h"

#include "core/JournalSender.h"

bool ReloginHelper::IsSupportRelogin()
{
    return false;
}

void ReloginHelper::Start()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "this platform does not support ReloginHelper");
}
