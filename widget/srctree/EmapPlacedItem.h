#pragma once
// What the source tree reads of an item placed on the e-map being edited: its record ("type",
// "crvId", "name", "id" and whatever else the map stores), to hide the rows a map already holds.
// The e-map's item widget implements it. GUI thread only.

#include <json/json.h>

class EmapPlacedItem
{
public:
    virtual ~EmapPlacedItem() = default;

    // A copy of the placed item's record.
    virtual Json::Value GetItemData() const = 0;
};
