/*
 * Turns a size and a centre point into the square that is hit-tested and painted. Both are kept
 * independent of the panel, and the pixel rectangle is worked out afresh at each use, so a panel
 * resize needs no update here. Every change of the centre goes through one clamp that reads the
 * current size, so a new size has to be stored first.
 */
#include "player/osd/AnlysElementObj.h"

#include <QPainter>

#include <cmath>

#include "player/analysis/BorvImgAnlysUtils.h"

AnlysElementObj::AnlysElementObj(QWidget *panel) : AnlysElementBase(panel)
{
    ResetPosition();
}

QRect AnlysElementObj::GetObjectStdRect() const
{
    const double ratio = BorvImgAnlysUtils::GetObjectRatio(qMax(0, m_size));
    const int a = qRound(ratio * 10000.0);
    const int c = a > 0 ? a - 1 : 0;
    const bool whole = a > 10000;
    // Side 1000 puts 499 units before the centre and 500 after it; above 10000 the side is held at
    // 10000, from -4999 to +5000.
    const int o = whole ? -4999 : -(c / 2);
    const int left = m_centre.x() + o;
    const int top = m_centre.y() + o;
    const int right = whole ? left + 9999 : left + c;
    const int bottom = whole ? top + 9999 : top + c;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect AnlysElementObj::GetObjectPxRect() const
{
    const QRect s = GetObjectStdRect();
    const QSize size = PanelSize();
    const double w = size.width();
    const double h = size.height();
    const int left = qMax(0, static_cast<int>(std::floor(s.left() * w / 10000.0)));
    const int top = qMax(0, static_cast<int>(std::floor(s.top() * h / 10000.0)));
    // Takes the far edge of the last unit and steps back one pixel: units 4501 to 5500 at width
    // 1920 give pixels 864 to 1055.
    const int right = qMax(0, static_cast<int>(std::floor(w / 10000.0 * (s.right() + 1))) - 1);
    const int bottom = qMax(0, static_cast<int>(std::floor(h / 10000.0 * (s.bottom() + 1))) - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPoint AnlysElementObj::GetObjectStdPos(const QPoint &px) const
{
    const QPoint s = BorvImgAnlysUtils::GetStandardPoint(px, PanelSize());
    const QRect r = GetObjectStdRect();
    // Only the side of the rectangle counts, not its place, so the constructor can call this
    // before the centre is settled. Side 1000 keeps the centre within 500 to 9499.
    const int hw = (r.right() - r.left() + 1) / 2;
    const int hh = (r.bottom() - r.top() + 1) / 2;
    const int x = qMax(qMin(s.x(), 9999 - hw), hw);
    const int y = qMax(qMin(s.y(), 9999 - hh), hh);
    return QPoint(x, y);
}

void AnlysElementObj::SetObjectSize(int size)
{
    m_size = size;
    const QRect px = GetObjectPxRect();
    m_centre = GetObjectStdPos(QPoint((px.left() + px.right()) / 2, (px.top() + px.bottom()) / 2));
    Repaint();
}

void AnlysElementObj::ResetPosition()
{
    m_centre = GetObjectStdPos(QPoint(0, 0));
}

void AnlysElementObj::MousePress(bool &handled, CURSOR_TYPE &cursor, const QPoint &pos)
{
    if (!GetObjectPxRect().contains(pos)) {
        return;
    }
    handled = true;
    cursor = CURSOR_CLOSED_HAND;
    Repaint();
}

void AnlysElementObj::MouseMove(bool &handled, CURSOR_TYPE &cursor, bool pressed, const QPoint &pos)
{
    if (pressed) {
        handled = true;
        cursor = CURSOR_CLOSED_HAND;
        // No grab offset is kept: the first move after a press brings the centre to the pointer,
        // as far as the clamp allows.
        const QPoint centre = GetObjectStdPos(pos);
        if (centre != m_centre) {
            m_centre = centre;
            Repaint();
        }
    } else if (GetObjectPxRect().contains(pos)) {
        handled = true;
        cursor = CURSOR_OPEN_HAND;
    }
}

void AnlysElementObj::Paint(QPainter &painter) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 192, 0, 80));
    painter.drawRect(GetObjectPxRect());
    painter.restore();
}
