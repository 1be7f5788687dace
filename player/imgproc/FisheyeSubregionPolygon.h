#pragma once
// The outline of one dewarped subregion drawn on the undewarped fisheye picture: the border of
// the subregion's position map, thinned to every tenth border cell plus the corners, nearly
// collinear points dropped, scaled from source-picture pixels to view pixels and kept one pixel
// inside the view. Its integer polygon (odd-even fill) is the region that hit tests use.
//
// GUI thread only.

#include <QPointF>
#include <QRegion>
#include <QSize>
#include <QVector>

#include <cmath>

class QColor;
class QPaintDevice;

class FisheyeSubregionPolygon
{
public:
    void SetScale(float x, float y)
    {
        m_scaleX = x;
        m_scaleY = y;
    }
    void SetSelected(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }
    bool IsEmpty() const { return m_points.isEmpty(); }
    void ClearPoint() { m_points.clear(); }
    const QVector<QPointF> &GetPoints() const { return m_points; }
    const QRegion &GetRegion() const { return m_region; }

    // An outline in the colour, width 2; filled half transparent when selected.
    void Draw(QPaintDevice *device, const QColor &color) const;
    bool IsWithinSubregionPolygon(const QPoint &point) const { return m_region.contains(point); }

    // Fills the outline from the border of a map of `columns` x `rows` cells (a plain map,
    // `const Point2D *`, or a FisheyeHemiPosMap: anything whose cell n is map[n]) of a picture
    // of `source` pixels.
    template <typename Map>
    void AddPoint(const Map &map, int columns, int rows, const QSize &source)
    {
        m_points.clear();
        if (columns > 0 && rows > 0) {
            const auto take = [&](int n) {
                const auto &cell = map[n];
                m_points.append(QPointF(cell.x * m_scaleX, cell.y * m_scaleY));
            };
            const auto kept = [](int i, int last) { return i % 10 == 0 || i == last; };
            for (int n = 0; n < columns; ++n) {
                if (kept(n, columns - 1)) {
                    take(n);
                }
            }
            for (int r = 0; r < rows; ++r) {
                if (kept(r, rows - 1)) {
                    take(r * columns + columns - 1);
                }
            }
            for (int n = columns - 1; n >= 0; --n) {
                if (kept(n, columns - 1)) {
                    take((rows - 1) * columns + n);
                }
            }
            for (int r = rows - 1; r >= 0; --r) {
                if (kept(r, rows - 1)) {
                    take(r * columns);
                }
            }
        }
        Simplify(m_points);
        Clamp(m_points, QSize(static_cast<int>(std::ceil(source.width() * m_scaleX)) - 2,
                              static_cast<int>(std::ceil(source.height() * m_scaleY)) - 2));
        UpdateRegion();
    }

    // Drops a point when the turn from its predecessor to it and on to its successor, added up
    // over the points already dropped from the same anchor, stays under half a degree.
    static void Simplify(QVector<QPointF> &points);
    // Coordinates below 1 become 1; otherwise those above the maximum become the maximum.
    static void Clamp(QVector<QPointF> &points, const QSize &max);

private:
    void UpdateRegion();

    bool m_selected = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    QVector<QPointF> m_points;
    QRegion m_region;
};
