/*
 * Converts a layout channel into the source-tree item that stands for it.
 */
#include "apps/liveview/layouteditor/LayoutSrcItemUtils.h"

#include "storeutil/LayoutUtils.h"

BorvSrcItem LayoutSrcItemUtils::GetSrcItem(const LayoutInfo::ChannelElement &channel)
{
    int subId = 0;
    // The mount id wins: mount 3 with region 1 gives 3.
    if (channel.mountId > 0) {
        subId = channel.mountId;
    } else if (channel.regionId >= 0) {
        subId = channel.regionId;
    }
    return BorvSrcItem(LayoutUtils::LayoutItemType2EmapItemType(channel.itemType), channel.crvId, subId,
                       channel.itemId, channel.archId);
}
