#include "widget/itemview/ItemViewButton.h"

#include <QMouseEvent>
#include <QRect>

ItemViewButton::ItemViewButton(ItemViewElement *parent, const QSize &size)
    : ItemViewElement(parent), m_size(size)
{
    SetTrackMouseLeave(true);
}

ItemViewButton::BUTTON_STATUS ItemViewButton::GetStatus(const QModelIndex &index) const
{
    if (m_pressed.isValid() && m_pressed == index) {
        return BUTTON_PRESSED;
    }
    if (m_hovered.isValid() && m_hovered == index) {
        return BUTTON_HOVER;
    }
    return BUTTON_NORMAL;
}

int ItemViewButton::HeightForWidth(const QModelIndex &, int) const
{
    return m_size.height();
}

QRect ItemViewButton::GetTriggerRect(QSize size, const QModelIndex &) const
{
    const QRect whole(QPoint(0, 0), size);
    if (m_size.width() <= 0 || m_size.height() <= 0) {
        return whole;
    }
    return QRect((size.width() - m_size.width()) / 2, (size.height() - m_size.height()) / 2, m_size.width(),
                 m_size.height());
}

void ItemViewButton::MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                                const QModelIndex &index)
{
    if (!event || !IsVisible(index)) {
        return;
    }
    const BUTTON_STATUS before = GetStatus(index);
    if (GetTriggerRect(size, index).contains(pos)) {
        if (event->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress) {
                m_pressed = index;
            } else if (event->type() == QEvent::MouseButtonRelease) {
                const bool click = m_pressed.isValid() && m_pressed == index;
                m_pressed = QPersistentModelIndex();
                if (click) {
                    ButtonClicked(index);
                }
            }
        }
        m_hovered = index;
        PropagateEvent(EVENT_CURSOR, index, {3});
    } else {
        m_hovered = QPersistentModelIndex();
        PropagateEvent(EVENT_CURSOR, index, {0});
    }
    if (GetStatus(index) != before) {
        PropagateEvent(EVENT_UPDATE, index);
    }
    ItemViewElement::MouseEvent(event, size, pos, index);
}

void ItemViewButton::LeaveEvent()
{
    PropagateEvent(EVENT_CURSOR, QModelIndex(), {0});
    if (m_pressed.isValid()) {
        const QModelIndex pressed = m_pressed;
        m_pressed = QPersistentModelIndex();
        PropagateEvent(EVENT_UPDATE, pressed);
    }
    if (m_hovered.isValid()) {
        const QModelIndex hovered = m_hovered;
        m_hovered = QPersistentModelIndex();
        PropagateEvent(EVENT_UPDATE, hovered);
    }
}

void ItemViewButton::ButtonClicked(const QModelIndex &index)
{
    emit SigClicked(index, m_identity);
}
