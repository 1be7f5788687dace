/*
 * Gives the analytics shapes their common ground: default shapes as ratios, the choice between
 * edit and preview drawing, the announcement of becoming visible, and painter helpers. Paint picks
 * the subclass's drawing method by mode, and that method calls the helpers with pixel positions.
 * Repaints are requested through DrawConditionModified, which does nothing for a hidden element.
 */
#include "player/osd/VAElementBase.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

#include "skin/Skin.h"
#include "widget/analytics/VAUtils.h"

VAElementBase::VAElementBase(QWidget *panel) : QObject(panel), m_panel(panel) {}

const QVector<QPointF> &VAElementBase::DefaultFence()
{
    // Built at the first call and kept for the program's life, so the returned reference stays
    // valid. The y values grow downwards: the middle point stands higher than the two ends.
    static const QVector<QPointF> fence{{0.3, 0.6}, {0.5, 0.5}, {0.7, 0.6}};
    return fence;
}

const QVector<QPointF> &VAElementBase::DefaultCountingRegion()
{
    static const QVector<QPointF> region{{0.45, 0.3}, {0.45, 0.7}, {0.55, 0.7}, {0.55, 0.3}};
    return region;
}

const QVector<QVector<QPointF>> &VAElementBase::DefaultRegions(bool motionDetection)
{
    static const QVector<QVector<QPointF>> regions{{{0.1, 0.9}, {0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}},
                                                   {{0.2, 0.8}, {0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}},
                                                   {{0.3, 0.7}, {0.3, 0.3}, {0.7, 0.3}, {0.7, 0.7}}};
    static const QVector<QVector<QPointF>> motion{{{0.1, 0.5}, {0.1, 0.9}, {0.9, 0.9}, {0.9, 0.5}},
                                                  {{0.15, 0.1}, {0.15, 0.4}, {0.85, 0.4}, {0.85, 0.1}},
                                                  {{0.3, 0.3}, {0.3, 0.7}, {0.7, 0.7}, {0.7, 0.3}}};
    return motionDetection ? motion : regions;
}

void VAElementBase::Paint(QPainter &painter) const
{
    if (VAUtils::IsEditPanelMode(m_mode)) {
        DrawEditComponent(painter);
    } else if (VAUtils::IsViewPanelMode(m_mode)) {
        DrawPreviewComponent(painter);
    }
}

void VAElementBase::SetVisible(bool visible)
{
    // Only the step from hidden to visible is announced; a repeated true or a hide emits nothing.
    // The new state is stored before the signal, so a slot that asks for it already sees the
    // element as visible.
    const bool shown = visible && !m_visible;
    m_visible = visible;
    if (shown) {
        emit SigShown();
    }
}

void VAElementBase::DrawConditionModified() const
{
    if (m_visible && m_panel) {
        // update() only schedules a paint, and several requests before the next paint are merged,
        // so callers may ask freely, even before their change is complete.
        m_panel->update();
    }
}

QColor VAElementBase::VaColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::VIDEO_ANLYSIS, key);
}

int VAElementBase::VaInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, key);
}

QSize VAElementBase::PanelSize() const
{
    return m_panel ? m_panel->size() : QSize();
}

namespace VAElementBase_cpp {

QPen SolidPen(const QColor &colour, double width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

}  // namespace VAElementBase_cpp

void VAElementBase::DrawPoints(QPainter &painter, const QVector<QPointF> &points, const QColor &fill,
                               const QColor &pen, double radius) const
{
    painter.save();
    painter.setPen(VAElementBase_cpp::SolidPen(pen, 1.5));
    painter.setBrush(QBrush(fill, Qt::SolidPattern));
    for (const QPointF &p : points) {
        // The pen is centred on the outline, so its 1.5 px add 0.75 px to the radius: a radius of
        // 4 covers 4.75 px.
        painter.drawEllipse(p, radius, radius);
    }
    painter.restore();
}

void VAElementBase::DrawPolygon(QPainter &painter, const QVector<QPointF> &points, const QColor &fill,
                                const QColor &pen, double penWidth) const
{
    painter.save();
    painter.setPen(VAElementBase_cpp::SolidPen(pen, penWidth));
    painter.setBrush(QBrush(fill, Qt::SolidPattern));
    // Qt joins the last point to the first. With the odd-even rule, an area that the outline
    // encloses twice stays unfilled.
    painter.drawPolygon(points.constData(), points.size(), Qt::OddEvenFill);
    painter.restore();
}

void VAElementBase::DrawArrow(QPainter &painter, const QPointF &from, const QPointF &to, int size,
                              const QColor &fill, const QColor &pen) const
{
    const QPointF d = from - to;
    const double m = std::sqrt(QPointF::dotProduct(d, d));
    // Two points that meet give no direction: no arrow rather than a division by zero.
    if (!(m > 0.0)) {
        return;
    }
    const int head = VaInt(SKIN_VIDEO_ANLYSIS::ARROW_HEAD_DIRECTION_LENGTH);
    const int tail = VaInt(SKIN_VIDEO_ANLYSIS::ARROW_TAIL_DIRECTION_LENGTH);
    const int side = VaInt(SKIN_VIDEO_ANLYSIS::ARROW_TAIL_VERTICAL_LENGTH);
    // d runs from to towards from, and n is d turned by a right angle with the same length;
    // dividing by m turns both into one-pixel steps. With from (10,10), to (10,0), size 0, head 6,
    // tail 4 and side 5, d is (0,10), the tip is (10,16), the base (10,6) and the corners (5,6)
    // and (15,6). A larger size moves tip, base and corners outwards by the same number of pixels.
    const QPointF n(-d.y(), d.x());
    const QPointF tip = from + d * (size + head) / m;
    const QPointF base = from - d * (size + tail) / m;
    const QPointF corner1 = base + n * (size + side) / m;
    const QPointF corner2 = base - n * (size + side) / m;
    // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the painter's scale.
    DrawPolygon(painter, {tip, corner1, corner2}, fill, pen, 0);
}

void VAElementBase::DrawLabel(QPainter &painter, const QRectF &rect, QString text, QColor background) const
{
    painter.save();
    // Without a pen the background gets no border; the text then needs its own pen, set below.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(background, Qt::SolidPattern));
    painter.drawRect(rect);
    painter.setPen(VaColor(SKIN_VIDEO_ANLYSIS::WORD_COLOR));
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

void VAElementBase::DrawLines(QPainter &painter, const QVector<QLineF> &lines, const QColor &colour,
                              double width) const
{
    painter.save();
    painter.setPen(VAElementBase_cpp::SolidPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(lines);
    painter.restore();
}
