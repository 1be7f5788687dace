/*
 * Answers region and cell position questions through a single static instance, which stays valid
 * for as long as the program may ask.
 */
#include "apps/liveview/LiveviewBridge.h"

#include "storeutil/LayoutUtils.h"
#include "player/imgproc/BorvImgDewarpUtils.h"

void LiveviewBridge::Install()
{
    static LiveviewBridge bridge;
    SourceStoreBridge::Install(&bridge);
}

bool LiveviewBridge::IsRegionSupported(int mountType, int regionType) const
{
    // The value -1 passes for every mount type without a lookup.
    return regionType == -1 || BorvImgDewarpUtils::IsRegionValid(mountType, regionType);
}

Json::Value LiveviewBridge::GetLayoutChnPosList(int layoutType) const
{
    Json::Value cells;
    LayoutUtils::GetLayoutChnPosList(layoutType, cells);
    return cells;
}
