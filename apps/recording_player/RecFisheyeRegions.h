#pragma once
// The fisheye regions the recording player's four views show of a fisheye recording, kept
// across items and view modes: view 0 shows the whole picture (region id -1), views 1 to 3 one
// dewarped region each (id 0, its first subregion at x 250, 500 and 750, y 600, zoom 40) until
// the operator moves them. What the focused view's video reports in fisheye mode is kept
// without what its drawing worked out (rectangles and position maps), so that a view given it
// later works them out for its own size. Views outside 0..3 keep nothing. Any thread (a value).

#include "store/FisheyeRegionInfo.h"

class RecFisheyeRegions
{
public:
    static constexpr int kViewCount = 4;

    RecFisheyeRegions();

    // The region kept for `view` (0..3).
    const FisheyeRegionInfo &Of(int view) const { return m_regions[view]; }
    void Remember(int view, FisheyeRegionInfo region);
    // `region` takes the id and subregions kept for `view`.
    void ApplyTo(FisheyeRegionInfo &region, int view) const;

private:
    FisheyeRegionInfo m_regions[kViewCount];
};
