/*
 * Paints a subregion's outline and holds the steps that AddPoint runs on freshly collected points.
 * Simplify thins them, Clamp moves them into the view, and UpdateRegion then builds the hit-test
 * region from the result, so the region matches what Draw paints, apart from rounding.
 */
#include "player/imgproc/FisheyeSubregionPolygon.h"

#include <QColor>
#include <QPainter>
#include <QPolygon>

void FisheyeSubregionPolygon::Draw(QPaintDevice *device, const QColor &color) const
{
    if (!device) {
        return;
    }
    QPainter painter(device);
    painter.setPen(QPen(color, 2));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A new painter has no brush, so an outline that is not selected stays unfilled.
    if (m_selected) {
        QColor fill(color);
        fill.setAlpha(128);
        painter.setBrush(QBrush(fill, Qt::SolidPattern));
    }
    painter.drawPolygon(m_points.constData(), m_points.size(), Qt::OddEvenFill);
}

void FisheyeSubregionPolygon::Simplify(QVector<QPointF> &points)
{
    // Half a degree in radians. The angles are taken in single precision, with the x
    // difference first, so that outlines come out the same wherever they are computed.
    const float kLimit = 0.008726646f;
    // Point k is the anchor, the last point kept. Dropping its successor leaves k in place, and
    // the carried turn stops a gentle curve from being flattened: two turns of 0.005 drop the
    // first point but keep the next, as 0.010 exceeds the limit. The first and last points are
    // never removed.
    int k = 0;
    float carried = 0.0f;
    while (k + 2 < points.size()) {
        const QPointF &a = points[k];
        const QPointF &b = points[k + 1];
        const QPointF &c = points[k + 2];
        const float a1 = std::atan2(static_cast<float>(a.x() - b.x()), static_cast<float>(a.y() - b.y()));
        const float a2 = std::atan2(static_cast<float>(a.x() - c.x()), static_cast<float>(a.y() - c.y()));
        const float j = a1 - a2 + carried;
        if (std::fabs(j) < kLimit) {
            points.remove(k + 1);
            carried = j;
        } else {
            carried = 0.0f;
            ++k;
        }
    }
}

void FisheyeSubregionPolygon::Clamp(QVector<QPointF> &points, const QSize &max)
{
    for (QPointF &p : points) {
        if (p.x() < 1) {
            p.setX(1);
        } else if (p.x() > max.width()) {
            p.setX(max.width());
        }
        if (p.y() < 1) {
            p.setY(1);
        } else if (p.y() > max.height()) {
            p.setY(max.height());
        }
    }
}

void FisheyeSubregionPolygon::UpdateRegion()
{
    QPolygon polygon;
    polygon.reserve(m_points.size());
    for (const QPointF &p : m_points) {
        // The cast truncates, so 12.9 becomes 12.
        polygon.append(QPoint(static_cast<int>(p.x()), static_cast<int>(p.y())));
    }
    m_region = QRegion(polygon, Qt::OddEvenFill);
}
