#include "desktop/standin/BorvDragIcon.h"

#include <QPainter>

#include "skin/Skin.h"

BorvDragIcon::BorvDragIcon(QWidget *parent, int iconType) : BorvDragItem(parent)
{
    setFixedSize(iconType, iconType);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void BorvDragIcon::SetPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void BorvDragIcon::SetDragStatus(DRAG_STATUS status)
{
    if (m_status != status) {
        m_status = status;
        update();
    }
}

void BorvDragIcon::SetValid(bool valid)
{
    if (!valid && !m_forceValid) {
        SetDragStatus(DRAG_STATUS_BAN);
    } else if (valid && m_status == DRAG_STATUS_BAN) {
        SetDragStatus(DRAG_STATUS_NORMAL);
    }
}

void BorvDragIcon::MoveByMousePosition(const QPoint &pos)
{
    move(pos.x() - width() / 2, pos.y() + 4);
}

void BorvDragIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_pixmap.isNull()) {
        painter.drawPixmap(rect(), m_pixmap);
    }
    if (m_status == DRAG_STATUS_NORMAL) {
        return;
    }
    const int key = m_status == DRAG_STATUS_ADD ? SKIN_DESKTOP::DRAG_ADD_ICON : SKIN_DESKTOP::DRAG_BAN_ICON;
    const QPixmap badge(GetSkinInstance()->GetPath(SKIN_MODULE::DESKTOP, key));
    const QSize size = GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DRAG_ICON_STS_SIZE);
    painter.drawPixmap(QRect(QPoint(width() - size.width(), 0), size), badge);
}
