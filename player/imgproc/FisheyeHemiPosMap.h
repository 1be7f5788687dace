#pragma once
// A view of the turn map of a 360-degree panoramic subregion (ceiling or floor mount): the map
// has G = 2(W - 1) columns, one turn around the lens circle per row, and the subregion shows W
// consecutive columns of it from a column offset that follows the subregion's position. Panning
// the panorama changes only the offset, never the map.
//
// Does not own the map; the subregion record does. Any thread, read only.

#include <QPoint>

#include "store/FisheyeRegionInfo.h"

class FisheyeHemiPosMap
{
public:
    explicit FisheyeHemiPosMap(const FisheyeSubregionInfo &subregion);

    // The offset of the view position's angle around the centre (500, 500): the angle minus a
    // quarter turn, in columns of the full width (may be negative).
    void SetOffsetX(const QPoint &position);
    int GetOffsetX() const { return m_offset; }
    int GetWidth() const { return m_width; }
    int GetFullWidth() const { return m_fullWidth; }

    // Map column and row of the visible cell i (row-major over W columns).
    QPoint GetHemiPos(int i) const;
    const Point2D &operator[](int i) const { return (*this)[GetHemiPos(i)]; }
    const Point2D &operator[](const QPoint &cell) const { return m_map[cell.y() * m_fullWidth + cell.x()]; }

    // Whether the view is of that map.
    bool operator==(const Point2D *map) const { return m_map == map; }

private:
    const Point2D *m_map = nullptr;
    int m_width = 0;
    int m_fullWidth = 0;
    int m_offset = 0;
};

inline bool operator==(const Point2D *map, const FisheyeHemiPosMap &view)
{
    return view == map;
}
inline bool operator!=(const Point2D *map, const FisheyeHemiPosMap &view)
{
    return !(view == map);
}
