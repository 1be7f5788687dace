/*
 * Drags one corner or the whole quadrangle in steps: a press picks the target and notes the
 * pointer in standard units, each move adds the difference since the previous event, and a release
 * forgets the target. Hit tests and painting share the same handle rectangles and polygon, so what
 * is drawn is what can be grabbed. The handle states change through one method, which also tells
 * whether a repaint is due.
 */
#include "player/osd/AnlysElementQuad.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

#include "player/analysis/BorvImgAnlysUtils.h"

AnlysElementQuad::AnlysElementQuad(QWidget *panel) : AnlysElementBase(panel) {}

void AnlysElementQuad::SetCorner(int i, const QPoint &p)
{
    m_quad.values[2 * i] = p.x();
    m_quad.values[2 * i + 1] = p.y();
}

void AnlysElementQuad::ClearState()
{
    SetStates(-1, IMAGE_ANALYSIS_BUTTON_NORMAL);
    m_pressed = -1;
    m_pressPoint = QPoint(0, 0);
}

void AnlysElementQuad::SetVisible(bool visible)
{
    // Hiding in the middle of a drag drops the press, so the element comes back at rest.
    if (!visible) {
        ClearState();
    }
    AnlysElementBase::SetVisible(visible);
}

QPoint AnlysElementQuad::GetVertexPadding() const
{
    const QSize pad = VertexImageSet::Instance().GetImagePaddingSize();
    const QSize size = PanelSize();
    if (size.width() <= 0 || size.height() <= 0) {
        return QPoint(0, 0);
    }
    // Rounded up so that the padding does not fall short in pixels: 8 pixels at width 1920 are
    // 41.67 units, taken as 42.
    return QPoint(static_cast<int>(std::ceil(pad.width() * 10000.0 / size.width())),
                  static_cast<int>(std::ceil(pad.height() * 10000.0 / size.height())));
}

QRect AnlysElementQuad::HandleRect(int corner) const
{
    const QSize image = VertexImageSet::Instance().GetImageSize();
    const QPoint px = BorvImgAnlysUtils::GetPixelPoint(Corner(corner), PanelSize());
    // An even image has its extra pixel to the right and below: width 16 puts 7 pixels before the
    // corner and 8 after.
    return QRect(px - QPoint((image.width() - 1) / 2, (image.height() - 1) / 2), image);
}

int AnlysElementQuad::GetHoveredTargetIdx(const QPoint &pos) const
{
    // Paint draws the handles from 0 to 3, so searching backwards finds the topmost of overlapping
    // ones.
    for (int i = 3; i >= 0; --i) {
        if (HandleRect(i).contains(pos)) {
            return i;
        }
    }
    const QPolygon polygon = BorvImgAnlysUtils::GetQuadranglePolygon(m_quad, PanelSize());
    // Same fill rule as in Paint, so a quadrangle that crosses itself is hit where it is filled.
    return polygon.containsPoint(pos, Qt::WindingFill) ? kBody : -1;
}

bool AnlysElementQuad::SetStates(int corner, IMAGE_ANALYSIS_BUTTON_STATUS state)
{
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        // The body (4) and nothing (-1) match no corner, so either sets all four handles to
        // normal.
        const IMAGE_ANALYSIS_BUTTON_STATUS s = i == corner ? state : IMAGE_ANALYSIS_BUTTON_NORMAL;
        changed = changed || s != m_states[i];
        m_states[i] = s;
    }
    return changed;
}

void AnlysElementQuad::MousePress(bool &handled, CURSOR_TYPE &cursor, const QPoint &pos)
{
    m_pressed = GetHoveredTargetIdx(pos);
    bool changed;
    if (m_pressed == -1) {
        m_pressPoint = QPoint(0, 0);
        changed = SetStates(-1, IMAGE_ANALYSIS_BUTTON_NORMAL);
    } else {
        handled = true;
        cursor = CURSOR_CLOSED_HAND;
        changed = SetStates(m_pressed, IMAGE_ANALYSIS_BUTTON_PRESSED);
        m_pressPoint = BorvImgAnlysUtils::GetStandardPoint(pos, PanelSize());
    }
    if (changed) {
        Repaint();
    }
}

void AnlysElementQuad::MouseMove(bool &handled, CURSOR_TYPE &cursor, bool pressed, const QPoint &pos)
{
    if (!pressed) {
        const int hovered = GetHoveredTargetIdx(pos);
        const bool changed = SetStates(hovered, IMAGE_ANALYSIS_BUTTON_HOVER);
        if (hovered != -1) {
            handled = true;
            cursor = CURSOR_OPEN_HAND;
        }
        if (changed) {
            Repaint();
        }
        return;
    }
    handled = true;
    cursor = CURSOR_CLOSED_HAND;
    const QPoint s = BorvImgAnlysUtils::GetStandardPoint(pos, PanelSize());
    const QPoint pad = GetVertexPadding();
    const int maxX = 9999 - pad.x();
    const int maxY = 9999 - pad.y();
    QPoint d = s - m_pressPoint;
    const DetectionQuad before = m_quad;
    if (IsVertexIndex(m_pressed)) {
        const QPoint c = Corner(m_pressed);
        const int x = qMax(qMin(c.x() + d.x(), maxX), pad.x());
        const int y = qMax(qMin(c.y() + d.y(), maxY), pad.y());
        SetCorner(m_pressed, QPoint(x, y));
    } else if (IsRegionIndex(m_pressed)) {
        for (int i = 0; i < 4; ++i) {
            const QPoint c = Corner(i);
            // Each corner narrows the step left by those before it: with a limit of 9957, corners
            // at 9000 and 9900 cut a step of 200 to 57. The cut has to be finished before the
            // first corner moves, or the corners would move by different steps.
            d.setX(qMax(qMin(d.x(), maxX - c.x()), pad.x() - c.x()));
            d.setY(qMax(qMin(d.y(), maxY - c.y()), pad.y() - c.y()));
        }
        for (int i = 0; i < 4; ++i) {
            SetCorner(i, Corner(i) + d);
        }
    }
    // The next step counts from here even if this one was cut, so the cut part is not made up
    // later.
    m_pressPoint = s;
    if (!(before == m_quad)) {
        Repaint();
    }
}

void AnlysElementQuad::MouseRelease()
{
    // The handle states stay as they are; the move the panel makes up after a release sets them to
    // hover or normal.
    m_pressed = -1;
    m_pressPoint = QPoint(0, 0);
}

void AnlysElementQuad::Paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(255, 252, 0, 180), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(0, 109, 188, 115));
    painter.drawPolygon(BorvImgAnlysUtils::GetQuadranglePolygon(m_quad, PanelSize()), Qt::WindingFill);
    const VertexImageSet &images = VertexImageSet::Instance();
    for (int i = 0; i < 4; ++i) {
        painter.drawImage(HandleRect(i).topLeft(), images.GetImage(m_states[i]));
    }
    painter.restore();
}
