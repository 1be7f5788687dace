#include "widget/itemview/ItemViewElementMargins.h"

#include <QRect>

ItemViewElementMargins::ItemViewElementMargins(ItemViewElement *parent, ItemViewElement *inner,
                                               const QMargins &margins)
    : ItemViewElementDecorator(parent, inner), m_margins(margins)
{
}

int ItemViewElementMargins::HeightForWidth(const QModelIndex &index, int width) const
{
    if (!GetInner()) {
        return m_margins.top() + m_margins.bottom();
    }
    return GetInner()->HeightForWidth(index, width - m_margins.left() - m_margins.right()) + m_margins.top() +
           m_margins.bottom();
}

void ItemViewElementMargins::Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                   const QModelIndex &index) const
{
    if (GetInner()) {
        GetInner()->Paint(
            painter, option,
            rect.adjusted(m_margins.left(), m_margins.top(), -m_margins.right(), -m_margins.bottom()), index);
    }
}

void ItemViewElementMargins::MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                                        const QModelIndex &index)
{
    if (GetInner()) {
        GetInner()->MouseEvent(event, size.shrunkBy(m_margins),
                               pos - QPoint(m_margins.left(), m_margins.top()), index);
    }
}

void ItemViewElementMargins::HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                                       const QModelIndex &index)
{
    if (GetInner()) {
        GetInner()->HelpEvent(event, size.shrunkBy(m_margins),
                              pos - QPoint(m_margins.left(), m_margins.top()), index);
    }
}
