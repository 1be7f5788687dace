#include "widget/itemview/ItemViewStackLayout.h"

ItemViewStackLayout::ItemViewStackLayout(ItemViewElement *parent) : ItemViewElement(parent)
{
}

void ItemViewStackLayout::AddElement(ItemViewElement *element)
{
    if (!element) {
        return;
    }
    element->SetParentElement(this);
    m_layers.append(element);
}

int ItemViewStackLayout::HeightForWidth(const QModelIndex &index, int width) const
{
    int height = 0;
    for (ItemViewElement *layer : m_layers) {
        height = qMax(height, layer->HeightForWidth(index, width));
    }
    return height;
}

void ItemViewStackLayout::Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                const QModelIndex &index) const
{
    for (ItemViewElement *layer : m_layers) {
        layer->Paint(painter, option, rect, index);
    }
}

void ItemViewStackLayout::MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                                     const QModelIndex &index)
{
    for (ItemViewElement *layer : m_layers) {
        layer->MouseEvent(event, size, pos, index);
    }
}

void ItemViewStackLayout::HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                                    const QModelIndex &index)
{
    for (ItemViewElement *layer : m_layers) {
        layer->HelpEvent(event, size, pos, index);
    }
}
