#include "storeutil/LiveviewUtils.h"

bool LiveviewUtils::IsLayoutItemTypeSupported(LAYOUT_ITEM_TYPE type)
{
    switch (type) {
    case LAYOUT_ITEM_CAMERA:
    case LAYOUT_ITEM_EMAP:
    case LAYOUT_ITEM_DOOR:
    case LAYOUT_ITEM_CAM_GROUP:
    case LAYOUT_ITEM_POS:
    case LAYOUT_ITEM_IVA_TASK:
    case LAYOUT_ITEM_IPSPEAKER:
    case LAYOUT_ITEM_IPSPEAKER_GRP:
        return true;
    default:
        return false;
    }
}

QString LiveviewUtils::GetDisplayName(const sMediaInfo &info)
{
    return info.name.isEmpty() ? info.cameraName : info.name;
}
