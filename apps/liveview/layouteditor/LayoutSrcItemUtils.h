#pragma once
// The source-tree side of the layout helpers: which source-tree item a layout channel stands
// for. It lives above the widget kit (the layout helpers of storeutil/ cannot name the tree's
// item record). Stateless.

#include "storeutil/LayoutInfo.h"
#include "widget/srctree/BorvSrcItem.h"

class LayoutSrcItemUtils
{
public:
    LayoutSrcItemUtils() = delete;

    // (the channel's item type as a source-tree kind, its server, sub id = its mount id when
    // above 0, else its fisheye region id when 0 or more, else 0, its item id on the host, its
    // archive id).
    static BorvSrcItem GetSrcItem(const LayoutInfo::ChannelElement &channel);
};
