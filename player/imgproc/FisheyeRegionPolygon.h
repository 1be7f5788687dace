#pragma once
// The outlines of every subregion of one dewarped fisheye region, drawn on the undewarped
// picture, with the selection and visibility the on-screen dewarp panel keeps: in single-view
// mode only the outline at the visible index is drawn and hit-tested. The selection survives a
// recomputation for the same region id (the first selected outline stays selected) and is reset
// for another region.
//
// GUI thread only.

#include <QList>
#include <QPoint>
#include <QSize>

#include "player/imgproc/FisheyeSubregionPolygon.h"

class FisheyeRegionInfo;
class QColor;
class QPaintDevice;

class FisheyeRegionPolygon
{
public:
    explicit FisheyeRegionPolygon(bool singleView) : m_singleView(singleView) {}
    virtual ~FisheyeRegionPolygon() = default;

    // Recomputes the outlines for the region on a source picture shown at `view` size; gives
    // the region's subregions outline-only maps where they have none. A source size that is not
    // positive clears the outlines and forgets the region.
    void CalRegionPolygon(FisheyeRegionInfo &region, const QSize &source, const QSize &view);
    void Draw(QPaintDevice *device, const QColor &color) const;
    QList<int> GetVisibleIndexList() const;
    // Taken only for an index of an outline.
    void SetVisibleIdx(int index);
    int GetCurSelected() const { return m_curSelected; }
    void ClearSelected();
    // The first visible outline (in visible-list order) holding the point becomes selected.
    void SetSelected(const QPoint &point);
    void SetSelected(int index);
    void SetVisibleSelected();
    bool IsSelected() const;
    bool IsWithinRegionPolygon(const QPoint &point) const;
    const QList<FisheyeSubregionPolygon> &GetPolygons() const { return m_polygons; }

private:
    bool m_singleView;
    int m_curSelected = 0;
    int m_visibleIdx = 0;
    unsigned m_lastRegionId = 0;
    QList<FisheyeSubregionPolygon> m_polygons;
};
