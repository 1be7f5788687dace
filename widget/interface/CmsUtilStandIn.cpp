#include "widget/interface/CmsUtilStandIn.h"

#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvServerInfo.h"
#include "widget/interface/InstalledIf.h"

CmsUtilIf *CmsUtilIf::GetInstance()
{
    return InstalledIf<CmsUtilIf, CmsUtilStandIn>::Get();
}

void CmsUtilIf::Install(CmsUtilIf *util)
{
    InstalledIf<CmsUtilIf, CmsUtilStandIn>::Set(util);
}

QString CmsUtilStandIn::CrvId2Name(int serverId)
{
    BorvServerInfo info;
    if (GlobalStore::GetServerList()->GetServerInfo(serverId, info, true) != 0) {
        return QString();
    }
    return info.GetName();
}
