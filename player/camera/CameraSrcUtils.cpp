#include "player/camera/CameraSrcUtils.h"

#include "store/BorvDevInfo.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

bool IsCamAuthorized(const int &ownerCrvId, const int &camId)
{
    const BorvSrcInfo all = GlobalStore::GetSrcList()->GetAllServerSrc();
    for (const BorvDevInfo &camera : all.cameras) {
        if (camera.crvId == ownerCrvId && camera.id == camId) {
            return true;
        }
    }
    return false;
}

bool IsCamGroupAuthorized(const int &groupId)
{
    const QMap<int, BorvSrcInfo> groups = GlobalStore::GetSrcList()->GetGroupSrcMap();
    return groups.contains(groupId);
}

BorvDevInfo GetCamInfo(const int &camId, bool &found)
{
    const BorvSrcInfo all = GlobalStore::GetSrcList()->GetAllServerSrc();
    for (const BorvDevInfo &camera : all.cameras) {
        if (camera.id == camId) {
            found = true;
            return camera;
        }
    }
    found = false;
    return BorvDevInfo(QString());
}
