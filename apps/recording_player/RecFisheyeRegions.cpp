/*
 * Keeps one region per view: the constructor fills in the starting values, Remember replaces a
 * view's entry and ApplyTo copies it into a region the caller owns.
 */
#include "apps/recording_player/RecFisheyeRegions.h"

RecFisheyeRegions::RecFisheyeRegions()
{
    // View 0 gets no subregion, unlike the views in the loop below.
    m_regions[0].id = -1;
    for (int i = 1; i < kViewCount; ++i) {
        m_regions[i].id = 0;
        m_regions[i].subregions.append(FisheyeSubregionInfo(0, 250 * i, 600, 40));
    }
}

void RecFisheyeRegions::Remember(int view, FisheyeRegionInfo region)
{
    if (view < 0 || view >= kViewCount) {
        return;
    }
    // A default-made subregion supplies the reset values; `region` is a by-value copy, so the
    // caller's own region keeps its drawing data.
    const FisheyeSubregionInfo fresh;
    for (FisheyeSubregionInfo &sub : region.subregions) {
        sub.rect = fresh.rect;
        sub.posMap = fresh.posMap;
        sub.posMapReady = fresh.posMapReady;
    }
    m_regions[view] = region;
}

void RecFisheyeRegions::ApplyTo(FisheyeRegionInfo &region, int view) const
{
    if (view < 0 || view >= kViewCount) {
        return;
    }
    region.id = m_regions[view].id;
    // Subregions that already compare equal are left in place rather than replaced by the kept
    // ones.
    if (!(region.subregions == m_regions[view].subregions)) {
        region.subregions = m_regions[view].subregions;
    }
}
