#include "storeutil/CMSInfoUtils.h"

#include "store/BorvServerList.h"
#include "store/CMSInfo.h"

bool IsCmsInfoReady()
{
    return CMSInfo::GetInstance()->IsCmsInfoReady();
}

int GetCmsMode()
{
    return CMSInfo::GetInstance()->GetCmsMode();
}

bool IsCmsRecServer()
{
    return CMSInfo::GetInstance()->IsCmsRecServer();
}

bool IsCmsFailoverServer()
{
    return CMSInfo::GetInstance()->IsCmsFailoverServer();
}

int GetFailoverStatus()
{
    return CMSInfo::GetInstance()->GetFailoverStatus();
}

bool IsUnderFailover()
{
    return BorvServerList::IsUnderFailoverSts(GetFailoverStatus());
}

int GetFailoverReason()
{
    return CMSInfo::GetInstance()->GetFailoverReason();
}

bool IsRecMaskMode()
{
    return CMSInfo::GetInstance()->IsRecMaskMode();
}
