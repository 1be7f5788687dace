#include "desktop/CmsUtil.h"

#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvServerInfo.h"
#include "widget/interface/CmsUtilIf.h"

namespace CmsUtilFile {
class Kit : public CmsUtilIf
{
public:
    QString CrvId2Name(int serverId) override { return CmsUtil::CrvId2Name(serverId); }
};

Kit &KitInstance()
{
    static Kit kit;
    return kit;
}
}  // namespace CmsUtilFile

int CmsUtil::GetCmsMode()
{
    return CMSInfo::GetInstance()->GetCmsMode();
}

bool CmsUtil::IsEnableCms()
{
    return CMSInfo::GetInstance()->IsEnableCms();
}

bool CmsUtil::IsCmsHost()
{
    return CMSInfo::GetInstance()->IsCmsHost();
}

bool CmsUtil::IsCmsPaired()
{
    return CMSInfo::GetInstance()->IsCmsPaired();
}

QString CmsUtil::CrvId2Name(int crvId)
{
    BorvServerInfo info;
    if (GlobalStore::GetServerList()->GetServerInfo(crvId, info, false) != 0) {
        return QString();
    }
    return info.GetName();
}

bool CmsUtil::IsCrvUnderFailover(int crvId)
{
    BorvServerInfo info;
    if (GlobalStore::GetServerList()->GetServerInfo(crvId, info, false) != 0) {
        return false;
    }
    // The signed-in server's own record carries its failover status as well.
    return BorvServerList::IsUnderFailoverSts(info.GetFailoverStatus());
}

void CmsUtil::Install()
{
    CmsUtilIf::Install(&CmsUtilFile::KitInstance());
}

void CmsUtil::Uninstall()
{
    CmsUtilIf::Install(nullptr);
}
