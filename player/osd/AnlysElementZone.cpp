/*
 * Collects a drag as two cells and writes the value into the grid only on release, so until then
 * just the drag frame shows it and cancelling leaves the cells untouched. Pointer positions become
 * cells through PixelToZone, and painting goes the other way through the two ZoneTo methods. The
 * three share one rounding; changing it in one alone would shift hits against the drawn cells.
 */
#include "player/osd/AnlysElementZone.h"

#include <QPainter>

#include <cmath>

void AnlysElementZone::SetDetectZone(const DetectionZone &zone)
{
    m_zone = zone;
    Repaint();
}

void AnlysElementZone::FillAll(AnlysZoneValue value)
{
    m_zone.cells.fill(value);
    Repaint();
}

void AnlysElementZone::CancelDrag()
{
    m_dragStart = QPoint(-1, -1);
    m_dragEnd = QPoint(-1, -1);
}

void AnlysElementZone::SetVisible(bool visible)
{
    if (!visible) {
        CancelDrag();
    }
    AnlysElementBase::SetVisible(visible);
}

int AnlysElementZone::ZoneToTopLeftPixel(int cell, double cellSize, int total)
{
    const int p = static_cast<int>(std::floor(cell * cellSize));
    return qBound(0, p, qMax(0, total - 1));
}

int AnlysElementZone::ZoneToBottomRightPixel(int cell, double cellSize, int total)
{
    // Ends one pixel before the next cell starts, so neighbours neither overlap nor leave a gap:
    // at width 100 a cell is 2.5 wide, cell 0 gets pixels 0 to 1 and cell 1 gets 2 to 4.
    int p = static_cast<int>(std::floor((cell + 1) * cellSize)) - 1;
    p = qMin(p, total - 1);
    return qMax(p, 0);
}

int AnlysElementZone::PixelToZone(int px, double cellSize, int count)
{
    if (!(cellSize > 0.0)) {
        return 0;
    }
    int c = qBound(0, static_cast<int>(std::floor(px / cellSize)), qMax(0, count - 1));
    // Plain division can land one cell too early: at 2.5 per cell pixel 2 divides to cell 0, which
    // ends at pixel 1, so the answer is cell 1. Passing px + 1 as the total keeps the clamp from
    // cutting the end below px.
    if (ZoneToBottomRightPixel(c, cellSize, px + 1) < px) {
        c = qMax(0, qMin(c + 1, count - 1));
    }
    return c;
}

QRect AnlysElementZone::GetDraggedZoneRect(const QPoint &start, const QPoint &end)
{
    if (start.x() < 0 || start.y() < 0 || end.x() < 0 || end.y() < 0) {
        // Right and bottom of -1 also keep the loops in MouseRelease from running after a
        // cancelled drag.
        return QRect(QPoint(0, 0), QPoint(-1, -1));
    }
    return QRect(QPoint(qMin(start.x(), end.x()), qMin(start.y(), end.y())),
                 QPoint(qMax(start.x(), end.x()), qMax(start.y(), end.y())));
}

QPoint AnlysElementZone::CellAt(const QPoint &pos) const
{
    const QSize size = PanelSize();
    return QPoint(PixelToZone(pos.x(), size.width() / double(kColumns), kColumns),
                  PixelToZone(pos.y(), size.height() / double(kRows), kRows));
}

void AnlysElementZone::MousePress(bool &handled, CURSOR_TYPE &cursor, const QPoint &pos)
{
    handled = true;
    cursor = CURSOR_ARROW;
    // Start and end are the same cell, so a click without a move paints one cell.
    m_dragStart = m_dragEnd = CellAt(pos);
    Repaint();
}

void AnlysElementZone::MouseMove(bool &handled, CURSOR_TYPE &cursor, bool pressed, const QPoint &pos)
{
    if (!pressed) {
        // Leaves handled alone, so the hover goes on to the next element.
        return;
    }
    handled = true;
    cursor = CURSOR_ARROW;
    const QPoint cell = CellAt(pos);
    if (cell != m_dragEnd) {
        m_dragEnd = cell;
        Repaint();
    }
}

void AnlysElementZone::MouseRelease()
{
    const QRect r = GetDraggedZoneRect(m_dragStart, m_dragEnd);
    for (int c = r.left(); c <= r.right(); ++c) {
        for (int row = r.top(); row <= r.bottom(); ++row) {
            // The value is read at release, so one set during the drag still counts.
            m_zone.At(c, row) = m_value;
        }
    }
    CancelDrag();
    Repaint();
}

void AnlysElementZone::Paint(QPainter &painter) const
{
    const QSize size = PanelSize();
    const int W = size.width();
    const int H = size.height();
    const double cw = W / double(kColumns);
    const double ch = H / double(kRows);
    const QColor colour(0, 153, 230, 80);
    painter.save();
    painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    for (int r = 0; r < kRows; ++r) {
        const int y = ZoneToBottomRightPixel(r, ch, H);
        painter.drawLine(0, y, W - 1, y);
        const int top = ZoneToTopLeftPixel(r, ch, H);
        // Stops above the horizontal line, as the fills below stop short of both lines: the colour
        // is translucent, and a pixel painted twice would look denser.
        const int bottom = y - 1;
        for (int c = 0; c < kColumns; ++c) {
            const int x = ZoneToBottomRightPixel(c, cw, W);
            painter.drawLine(x, top, x, bottom);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int c = 0; c < kColumns; ++c) {
        const int left = ZoneToTopLeftPixel(c, cw, W);
        const int right = ZoneToBottomRightPixel(c, cw, W) - 1;
        for (int r = 0; r < kRows; ++r) {
            if (m_zone.At(c, r) > 0) {
                const int top = ZoneToTopLeftPixel(r, ch, H);
                const int bottom = ZoneToBottomRightPixel(r, ch, H) - 1;
                painter.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)));
            }
        }
    }
    const QRect drag = GetDraggedZoneRect(m_dragStart, m_dragEnd);
    if (!drag.isEmpty()) {
        painter.setPen(QPen(QColor(0, 153, 230, 255), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // The 3-pixel pen is centred on the outline, and drawRect puts the right and bottom sides
        // one past the rectangle's own. The insets of 1 and 3 thus hold the frame between the
        // first pixel of the cells and the one before their last grid line.
        painter.drawRect(QRect(QPoint(ZoneToTopLeftPixel(drag.left(), cw, W) + 1, ZoneToTopLeftPixel(drag.top(), ch, H) + 1),
                               QPoint(ZoneToBottomRightPixel(drag.right(), cw, W) - 3,
                                      ZoneToBottomRightPixel(drag.bottom(), ch, H) - 3)));
    }
    painter.restore();
}
