#pragma once
// The dewarp stage's settings: the fisheye region (lens parameters, mount, layout and the
// subregions with their position maps) and the size of the dewarped picture, with the stage's
// up-to-date flag first. Equality compares the region (as FisheyeRegionInfo does, maps aside)
// and the output size, not the flag. A value type; copies share the position maps.

#include <QSize>

#include "store/FisheyeRegionInfo.h"

class BorvImgDewarpParam
{
public:
    bool operator==(const BorvImgDewarpParam &other) const
    {
        return region == other.region && outputSize == other.outputSize;
    }
    bool operator!=(const BorvImgDewarpParam &other) const { return !(*this == other); }

    bool upToDate = false;
    FisheyeRegionInfo region;
    QSize outputSize{0, 0};
};
