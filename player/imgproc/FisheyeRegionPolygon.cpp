/*
 * Builds one outline per subregion of a region and answers drawing, hit tests and selection from
 * that list. An outline's position in the list is its subregion's index, and the selected flag
 * lives in the outline itself, with m_curSelected beside it. Drawing, hit tests and selection by
 * point or index go through GetVisibleIndexList, so single-view mode is decided in one place.
 * CalRegionPolygon has to run first, because the other calls find nothing in an empty list.
 */
#include "player/imgproc/FisheyeRegionPolygon.h"

#include "player/imgproc/BorvImgDewarpUtils.h"
#include "store/FisheyeRegionInfo.h"

void FisheyeRegionPolygon::CalRegionPolygon(FisheyeRegionInfo &region, const QSize &source, const QSize &view)
{
    // Keeps the scale divisions below from dividing by zero.
    if (source.width() <= 0 || source.height() <= 0) {
        m_lastRegionId = 0;
        m_polygons.clear();
        return;
    }
    const float sx = static_cast<float>(view.width()) / source.width();
    const float sy = static_cast<float>(view.height()) / source.height();
    // The index must be read before the list is cleared, since the flags go with the old outlines.
    // -1 matches no subregion, so nothing is selected.
    int keep = -1;
    if (static_cast<unsigned>(region.id) == m_lastRegionId) {
        for (int i = 0; i < m_polygons.size(); ++i) {
            if (m_polygons[i].IsSelected()) {
                keep = i;
                break;
            }
        }
    } else {
        m_curSelected = -1;
        m_visibleIdx = 0;
    }
    m_lastRegionId = static_cast<unsigned>(region.id);
    m_polygons.clear();
    for (int i = 0; i < region.subregions.size(); ++i) {
        FisheyeSubregionPolygon polygon;
        // The scale comes before the outline is computed, because AddPoint multiplies each point
        // by it. A 4000 x 3000 source in an 800 x 600 view gives 0.2 on both axes.
        polygon.SetScale(sx, sy);
        polygon.SetSelected(i == keep);
        BorvImgDewarpUtils::CalSubregionPolygon(polygon, region.subregions[i], source, region.param,
                                                region.mountType);
        m_polygons.append(polygon);
    }
}

void FisheyeRegionPolygon::Draw(QPaintDevice *device, const QColor &color) const
{
    for (int i : GetVisibleIndexList()) {
        m_polygons[i].Draw(device, color);
    }
}

QList<int> FisheyeRegionPolygon::GetVisibleIndexList() const
{
    QList<int> list;
    if (m_singleView) {
        if (m_visibleIdx >= 0 && m_visibleIdx < m_polygons.size()) {
            list.append(m_visibleIdx);
        }
        return list;
    }
    for (int i = 0; i < m_polygons.size(); ++i) {
        list.append(i);
    }
    return list;
}

void FisheyeRegionPolygon::SetVisibleIdx(int index)
{
    if (index >= 0 && index < m_polygons.size()) {
        m_visibleIdx = index;
    }
}

void FisheyeRegionPolygon::ClearSelected()
{
    if (m_polygons.isEmpty()) {
        return;
    }
    for (FisheyeSubregionPolygon &polygon : m_polygons) {
        polygon.SetSelected(false);
    }
    m_curSelected = -1;
}

void FisheyeRegionPolygon::SetSelected(const QPoint &point)
{
    // A point outside the visible outlines therefore just clears the selection.
    ClearSelected();
    for (int i : GetVisibleIndexList()) {
        if (m_polygons[i].IsWithinSubregionPolygon(point)) {
            m_polygons[i].SetSelected(true);
            m_curSelected = i;
            return;
        }
    }
}

void FisheyeRegionPolygon::SetSelected(int index)
{
    ClearSelected();
    // The list check is also the bounds check: -1 or a hidden index leaves nothing selected.
    if (GetVisibleIndexList().contains(index)) {
        m_polygons[index].SetSelected(true);
        m_curSelected = index;
    }
}

void FisheyeRegionPolygon::SetVisibleSelected()
{
    const QList<int> visible = GetVisibleIndexList();
    if (visible.isEmpty()) {
        return;
    }
    // This is the visible index in single-view mode and 0 otherwise.
    m_curSelected = visible.first();
    m_polygons[m_curSelected].SetSelected(true);
}

bool FisheyeRegionPolygon::IsSelected() const
{
    for (int i : GetVisibleIndexList()) {
        if (m_polygons[i].IsSelected()) {
            return true;
        }
    }
    return false;
}

bool FisheyeRegionPolygon::IsWithinRegionPolygon(const QPoint &point) const
{
    for (int i : GetVisibleIndexList()) {
        if (m_polygons[i].IsWithinSubregionPolygon(point)) {
            return true;
        }
    }
    return false;
}
