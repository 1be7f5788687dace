#pragma once
// Reads a fisheye camera's saved regions as the server lists them ("BORV.Vantory.Fisheye" "Load":
// "feRegionList", each {"id", "name", "type", "regions": [{"type", "posX", "posY", "zoom"}]}).
// The list is outside input: at most kMaxRegions regions are read (the rest are dropped and
// logged); a region whose dewarp type is outside 0 to 4, or whose sub-views are not those its
// type is made of (another sub-view type, more of them than the type has, a position outside
// the picture or a zoom that is no integer) keeps its row but no sub-views, so it is drawn as
// nothing, and is logged. A member of another type reads as missing: id -1, name "", type 0,
// position 0 and zoom 25 (a fractional zoom is cut toward zero).

#include <json/forwards.h>

#include <QList>

#include "store/FisheyeRegionInfo.h"

class FisheyeRegionReader
{
public:
    static constexpr int kMaxRegions = 1000;
    static constexpr int kDewarpTypes = 5;
    // Positions are thousandths of the picture's width and height.
    static constexpr int kMaxPosition = 1000;

    // The sub-views a region of the dewarp type gets when the type is chosen (none for a type
    // outside 0 to 4).
    static QList<FisheyeSubregionInfo> DefaultSubviews(int dewarpType);
    // Whether the sub-views can be drawn for the dewarp type: each of the type's sub-view types
    // in order, no more of them than the type has.
    static bool FitsType(int dewarpType, const QList<FisheyeSubregionInfo> &subviews);
    // The regions of the list in server order; refused counts the regions drawn as nothing and
    // those dropped beyond kMaxRegions.
    static QList<FisheyeRegionInfo> Read(const Json::Value &list, int *refused = nullptr);
};
