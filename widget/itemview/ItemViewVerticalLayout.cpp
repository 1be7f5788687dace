#include "widget/itemview/ItemViewVerticalLayout.h"

#include <QRect>
#include <QtMath>

#include "widget/itemview/StretchShares.h"

ItemViewVerticalLayout::ItemViewVerticalLayout(ItemViewElement *parent) : ItemViewElement(parent)
{
}

void ItemViewVerticalLayout::AddElement(ItemViewElement *element)
{
    if (!element) {
        return;
    }
    element->SetParentElement(this);
    m_items.append(Item{0, element});
}

void ItemViewVerticalLayout::AddStretch(int weight)
{
    m_items.append(Item{weight, nullptr});
}

QList<int> ItemViewVerticalLayout::ComputeHeightList(const QModelIndex &index, const QSize &size) const
{
    QList<int> heights;
    QList<int> weights;
    int used = 0;
    for (const Item &item : m_items) {
        const int h = item.element ? item.element->HeightForWidth(index, size.width()) : 0;
        heights.append(h);
        used += h;
        if (!item.element) {
            weights.append(item.weight);
        }
    }
    const QList<int> shares = StretchShares::Split(size.height() - used, weights);
    int next = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].element) {
            heights[i] = shares[next++];
        }
    }
    return heights;
}

int ItemViewVerticalLayout::HeightForWidth(const QModelIndex &index, int width) const
{
    int height = 0;
    for (const Item &item : m_items) {
        if (item.element) {
            height += item.element->HeightForWidth(index, width);
        }
    }
    return height;
}

void ItemViewVerticalLayout::Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                   const QModelIndex &index) const
{
    const QList<int> heights = ComputeHeightList(index, rect.size());
    int y = rect.top();
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].element) {
            m_items[i].element->Paint(painter, option, QRect(rect.left(), y, rect.width(), heights[i]),
                                      index);
        }
        y += heights[i];
    }
}

template <typename Event, typename Call>
void ItemViewVerticalLayout::Dispatch(Event *event, const QSize &size, const QPoint &pos,
                                      const QModelIndex &index, Call call)
{
    const QList<int> heights = ComputeHeightList(index, size);
    int y = pos.y();
    for (int i = 0; i < m_items.size(); ++i) {
        if (y < heights[i]) {
            if (m_items[i].element) {
                call(m_items[i].element, event, QSize(size.width(), heights[i]), QPoint(pos.x(), y), index);
            }
            return;
        }
        y -= heights[i];
    }
}

void ItemViewVerticalLayout::MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                                        const QModelIndex &index)
{
    Dispatch(event, size, pos, index,
             [](ItemViewElement *e, QMouseEvent *ev, QSize s, QPoint p, const QModelIndex &i) {
                 e->MouseEvent(ev, s, p, i);
             });
}

void ItemViewVerticalLayout::HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                                       const QModelIndex &index)
{
    Dispatch(event, size, pos, index,
             [](ItemViewElement *e, QHelpEvent *ev, QSize s, QPoint p, const QModelIndex &i) {
                 e->HelpEvent(ev, s, p, i);
             });
}
