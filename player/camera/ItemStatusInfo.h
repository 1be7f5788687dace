#pragma once
// Base of the live status records of layout items: the item's key. The records are plain
// copyable values that travel through queued signals (see CamStatusMetaTypes.h).

#include "store/ItemIdentifier.h"

class ItemStatusInfo
{
public:
    explicit ItemStatusInfo(const ItemIdentifier &key = ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0)) : key(key) {}
    virtual ~ItemStatusInfo() = default;
    ItemStatusInfo(const ItemStatusInfo &) = default;
    ItemStatusInfo &operator=(const ItemStatusInfo &) = default;

    ItemIdentifier key;
};
