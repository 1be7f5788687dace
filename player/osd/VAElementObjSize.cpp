/*
 * Keeps a draggable rectangle in two forms, standard points in m_corners and the pixel points made
 * from them in m_pxCorners, and turns its area into a percentage. A typed size flows from the
 * number to the standard points and on to the pixels; a drag goes the other way and ends with the
 * number. Both ways need opposite corners to lie two indices apart and m_topLeft to name the upper
 * left one.
 */
#include "player/osd/VAElementObjSize.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

#include "player/osd/VAGeometry.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/analytics/VAUtils.h"

namespace VAElementObjSize_cpp {

constexpr int kCorners = 4;

// value with the sign of `sign` (plus for 0).
double WithSign(double value, double sign)
{
    return sign >= 0.0 ? value : -value;
}

}  // namespace VAElementObjSize_cpp


VAElementObjSize::VAElementObjSize(QWidget *panel) : VAElementBase(panel)
{
    // The vectors get their length first, because SetOjbectSize ends up writing the corners by
    // index.
    m_corners.resize(VAElementObjSize_cpp::kCorners);
    m_pxCorners.resize(VAElementObjSize_cpp::kCorners);
    SetOjbectSize(kMaxPercent);
}

// Positive infinity meets the first test and becomes 25; NaN fails both comparisons, is caught by
// the isfinite check and becomes 0.2. A value in range is rounded, so 3.14 is stored as 3.1.
void VAElementObjSize::SetOjbectSize(double percent)
{
    if (percent > kMaxPercent) {
        percent = kMaxPercent;
    } else if (percent < kMinPercent || !std::isfinite(percent)) {
        percent = kMinPercent;
    } else {
        percent = GetRoundFloatNumber(percent);
    }
    m_objectSize = percent;
    UpdateStdPoint();
}

// Numbers the corners clockwise on screen from m_topLeft, whatever order a drag left. At 25 % e is
// 0.5, so the rectangle spans 0.15 to 0.65 across and 0.35 to 0.85 down.
void VAElementObjSize::UpdateStdPoint()
{
    const double e = GetSqureEdgeRatio();
    const int t = m_topLeft;
    m_corners[(t + 3) & 3] = GetStdPointFromRatio(qMakePair(0.15, 0.85));
    m_corners[t & 3] = GetStdPointFromRatio(qMakePair(0.15, 0.85 - e));
    m_corners[(t + 1) & 3] = GetStdPointFromRatio(qMakePair(0.15 + e, 0.85 - e));
    m_corners[(t + 2) & 3] = GetStdPointFromRatio(qMakePair(0.15 + e, 0.85));
    UpdateUIComponent();
}

void VAElementObjSize::UpdateUIComponent()
{
    const QSize size = PanelSize();
    for (int i = 0; i < VAElementObjSize_cpp::kCorners; ++i) {
        m_pxCorners[i] = GetPixelPoint(m_corners[i], size);
    }
    DrawConditionModified();
}

// Takes the vector between two opposite corners, with either sign. On a 640 x 360 panel (320, 180)
// gives 57600 / 640 / 360 * 100 = 25. An empty panel gives 0 instead of a division by zero.
double VAElementObjSize::GetAreaPercent(const QPointF &d) const
{
    const QSize size = PanelSize();
    if (size.isEmpty()) {
        return 0.0;
    }
    return std::fabs(d.x() * d.y()) / size.width() / size.height() * 100.0;
}

int VAElementObjSize::GetMaxArea() const
{
    const QSize size = PanelSize();
    return static_cast<int>(static_cast<double>(size.width()) * size.height() * kMaxPercent / 100.0);
}

int VAElementObjSize::GetMinArea() const
{
    const QSize size = PanelSize();
    return static_cast<int>(static_cast<double>(size.width()) * size.height() * kMinPercent / 100.0);
}

// Width and height use the same fraction, so its square is the share of the area: 4 % gives 0.2.
double VAElementObjSize::GetSqureEdgeRatio() const
{
    return std::sqrt(m_objectSize / 100.0);
}

double VAElementObjSize::GetRoundFloatNumber(double value) const
{
    return qRound(value * 10.0) / 10.0;
}

int VAElementObjSize::GetNearestElement(const QPointF &p) const
{
    // Corners are tried first; otherwise a press just inside a corner would count as a press on
    // the inside.
    const int corner = VAGeometry::NearestWithin(m_pxCorners, p);
    if (corner >= 0) {
        return corner;
    }
    return QPolygonF(m_pxCorners).containsPoint(p, Qt::WindingFill) ? -2 : -1;
}

void VAElementObjSize::SetMode(VA_PANEL_MODE mode)
{
    VAElementBase::SetMode(mode);
    SetVisible(mode == VA_PANEL_MODE_EDIT_OBJECT_SIZE);
}

void VAElementObjSize::MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton)
{
    if (rightButton) {
        return;
    }
    m_pressedTarget = GetNearestElement(pos);
    if (m_pressedTarget == -1) {
        return;
    }
    if (m_pressedTarget == -2) {
        m_dragMargins = GetPolygonDraggableMargins(m_pxCorners, pos);
        DrawConditionModified();
    }
    handled = true;
    cursor = CURSOR_POINTING_HAND;
    m_pressPoint = pos;
    m_hoverTarget = -1;
}

void VAElementObjSize::MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos)
{
    const QSize size = PanelSize();
    if (m_pressedTarget == -1) {
        m_hoverTarget = GetNearestElement(pos);
        if (m_hoverTarget == -1) {
            return;
        }
    } else if (m_pressedTarget == -2 || GetVertexIndex(m_pressedTarget) >= 0) {
        if (m_pressedTarget == -2) {
            const QPointF delta = GetDiffInRange(m_pressPoint, pos, size, m_dragMargins);
            SetPolygon(m_pxCorners, m_corners, delta, size);
        } else {
            const int b = m_pressedTarget;
            const QPointF q = GetPointInRange(pos, size, VAGeometry::EdgeMargins());
            const int t = GetOppositeIdx(b);
            QPointF d = q - m_pxCorners[t];
            const double a = GetAreaPercent(d);
            if (a > kMaxPercent) {
                // On 640 x 360 a drag to (400, 300) covers 52.08 %: x shrinks by sqrt(25 / 52.08)
                // to about 277.1, then y becomes 57600 / 277.1, about 207.8. Signs are kept, so
                // the rectangle stays on the pointer's side of the fixed corner.
                d.setX(std::sqrt(kMaxPercent / a) * d.x());
                d.setY(VAElementObjSize_cpp::WithSign(GetMaxArea() / std::fabs(d.x()), d.y()));
            } else if (a < kMinPercent) {
                // The longer side is computed from the shorter one: on 640 x 360 (30, 1) becomes
                // (230, 2), as 460 / 2 = 230. The 2 px floor also keeps the divisor above zero.
                if (std::fabs(d.x()) > std::fabs(d.y())) {
                    if (std::fabs(d.y()) < 2.0) {
                        d.setY(VAElementObjSize_cpp::WithSign(2.0, d.y()));
                    }
                    d.setX(VAElementObjSize_cpp::WithSign(GetMinArea() / std::fabs(d.y()), d.x()));
                } else {
                    if (std::fabs(d.x()) < 2.0) {
                        d.setX(VAElementObjSize_cpp::WithSign(2.0, d.x()));
                    }
                    d.setY(VAElementObjSize_cpp::WithSign(GetMinArea() / std::fabs(d.x()), d.y()));
                }
            }
            const int next = (b + 1) & 3;
            const int prev = (b + 3) & 3;
            // Corner b is written before its neighbours, which read it back to line up with b and
            // t.
            SetPoint(m_pxCorners[b], m_corners[b], m_pxCorners[t] + d, size);
            SetPoint(m_pxCorners[next], m_corners[next], QPointF(m_pxCorners[b].x(), m_pxCorners[t].y()), size);
            SetPoint(m_pxCorners[prev], m_corners[prev], QPointF(m_pxCorners[t].x(), m_pxCorners[b].y()), size);
        }
        // This may run while m_topLeft is still the old index, since either diagonal of a
        // rectangle gives the same area.
        UpdateOjbectSize();
        UpdateLeftTopVertexIndex();
    } else {
        return;
    }
    DrawConditionModified();
    handled = true;
    cursor = CURSOR_POINTING_HAND;
    // Makes the next delta relative to this event rather than to the press.
    m_pressPoint = pos;
}

void VAElementObjSize::MouseRelease()
{
    if (m_pressedTarget != -1) {
        DrawConditionModified();
    }
    m_pressedTarget = -1;
}

void VAElementObjSize::UpdateOjbectSize()
{
    const QPointF d = m_pxCorners[m_topLeft] - m_pxCorners[GetOppositeIdx(m_topLeft)];
    m_objectSize = GetRoundFloatNumber(GetAreaPercent(d));
    emit SigObjectSizeChanged(m_objectSize);
}

void VAElementObjSize::UpdateLeftTopVertexIndex()
{
    for (int i = 0; i < VAElementObjSize_cpp::kCorners; ++i) {
        // Bound anew on each pass, so a corner is compared with the best one found so far. Where
        // corners coincide, the later index wins.
        const QPointF &tl = m_pxCorners[m_topLeft];
        if (m_pxCorners[i].x() <= tl.x() && m_pxCorners[i].y() <= tl.y()) {
            m_topLeft = i;
        }
    }
}

QRectF VAElementObjSize::LabelRect() const
{
    const QPointF tl = m_pxCorners[m_topLeft];
    const QPointF br = m_pxCorners[GetOppositeIdx(m_topLeft)];
    const double x = (tl.x() + br.x()) / 2.0 - 30.0;
    // The label sits 3 px below the rectangle, or above it if it would leave the panel: with
    // height 360 and a bottom at 340, 363 > 360 puts its top 23 px above the rectangle.
    const double y = br.y() + 3 + 20 > PanelSize().height() ? tl.y() - 3 - 20 : br.y() + 3;
    return QRectF(x, y, 60, 20);
}

void VAElementObjSize::DrawEditComponent(QPainter &painter) const
{
    const QColor fill = VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_BRUSH_COLOR);
    const QColor pen = VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_PEN_COLOR);
    const double radius = VaInt(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_RADIUS);
    DrawPolygon(painter, m_pxCorners, VaColor(SKIN_VIDEO_ANLYSIS::REGION_DEFAULT_COLOR),
                VaColor(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_COLOR), VaInt(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_WIDTH));
    DrawPoints(painter, m_pxCorners, fill, pen, radius);
    const int pressed = GetVertexIndex(m_pressedTarget);
    const int hovered = GetVertexIndex(m_hoverTarget);
    if (pressed >= 0) {
        // Painted over the ordinary points; a pressed corner takes precedence over a hovered one.
        DrawPoints(painter, {m_pxCorners[pressed]}, VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_PRESSED_BRUSH_COLOR),
                   QColor(0, 0, 0, 0), radius);
    } else if (hovered >= 0) {
        DrawPoints(painter, {m_pxCorners[hovered]}, fill, pen, VaInt(SKIN_VIDEO_ANLYSIS::VERTEX_ENLARGE_RADIUS));
    }
    painter.save();
    SetPainterFont(&painter, 50, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    DrawLabel(painter, LabelRect(), VAUtils::GetPercentString(m_objectSize, QStringLiteral("%")),
              VaColor(SKIN_VIDEO_ANLYSIS::LABEL_DEFAULT_COLOR));
    painter.restore();
}
