#pragma once
// Stand-in for the e-map app's helpers: the mapping of e-map item kinds to layout item kinds
// that the e-map store needs. Replaced by the e-map app's EmapUtils (item geometry, names,
// images), which keeps EmapType2LayoutType unchanged.

#include "store/sMediaInfo.h"

// Kind of an item placed on an e-map.
enum EMAP_ITEM_TYPE : int
{
    EMAP_ITEM_NONE = -1,
    EMAP_ITEM_CAMERA = 0,
    EMAP_ITEM_EMAP = 1,
    EMAP_ITEM_DOOR = 2,
    EMAP_ITEM_IOMODULE = 3,
    EMAP_ITEM_POS = 4,
    EMAP_ITEM_IPSPEAKER = 5,
    EMAP_ITEM_IPSPEAKER_GRP = 6,
    // The names the source tree uses for the same kinds, and the kinds it lists beside them.
    EMAP_ITEM_IO_MODULE = 3,
    EMAP_ITEM_SPEAKER = 5,
    EMAP_ITEM_SPEAKER_GROUP = 6,
    EMAP_ITEM_CAM_GROUP = 10,
    EMAP_ITEM_MOUNT = 11,
    EMAP_ITEM_ARCHIVE = 12,
    EMAP_ITEM_LAYOUT = 13,
    EMAP_ITEM_VA_TASK = 14,
};

class EmapUtils
{
public:
    EmapUtils() = delete;

    // 0->0, 1->1, 2->2, 3->4, 4->5, 5->8, 6->9; any other kind is logged and gives -2.
    static LAYOUT_ITEM_TYPE EmapType2LayoutType(EMAP_ITEM_TYPE type);
};
