#include "widget/itemview/ItemViewElementDecorator.h"

ItemViewElementDecorator::ItemViewElementDecorator(ItemViewElement *parent, ItemViewElement *inner)
    : ItemViewElement(parent), m_inner(inner)
{
    if (m_inner) {
        m_inner->SetParentElement(this);
    }
}

int ItemViewElementDecorator::HeightForWidth(const QModelIndex &index, int width) const
{
    return m_inner ? m_inner->HeightForWidth(index, width) : 0;
}

void ItemViewElementDecorator::Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                     const QModelIndex &index) const
{
    if (m_inner) {
        m_inner->Paint(painter, option, rect, index);
    }
}

void ItemViewElementDecorator::MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                                          const QModelIndex &index)
{
    if (m_inner) {
        m_inner->MouseEvent(event, size, pos, index);
    }
    ItemViewElement::MouseEvent(event, size, pos, index);
}

void ItemViewElementDecorator::HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                                         const QModelIndex &index)
{
    if (m_inner) {
        m_inner->HelpEvent(event, size, pos, index);
    }
}
