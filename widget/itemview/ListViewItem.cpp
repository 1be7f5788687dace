#include "widget/itemview/ListViewItem.h"

#include <QRect>

#include <utility>

#include "widget/itemview/ListViewItemExpandButton.h"

ListViewItem::ListViewItem(ItemViewElement *parent, ItemViewElement *basicArea)
    : ItemViewElement(parent), m_basicArea(basicArea)
{
    if (m_basicArea) {
        m_basicArea->SetParentElement(this);
        m_expandButton = m_basicArea->findChild<ListViewItemExpandButton *>();
    }
}

void ListViewItem::SetExpandArea(ItemViewElement *area)
{
    m_expandArea = area;
    if (m_expandArea) {
        m_expandArea->SetParentElement(this);
    }
}

bool ListViewItem::IsItemExpanded(const QModelIndex &index) const
{
    return m_expandButton && m_expandButton->IsExpanded(index);
}

void ListViewItem::SetBasicHeightSlot(std::function<int *(const QModelIndex &, int)> slot)
{
    m_basicSlot = std::move(slot);
}

int ListViewItem::BasicHeight(const QModelIndex &index, int width) const
{
    if (!m_basicArea) {
        return 0;
    }
    int *kept = m_basicSlot ? m_basicSlot(index, width) : nullptr;
    if (kept && *kept >= 0) {
        return *kept;
    }
    const int height = m_basicArea->HeightForWidth(index, width);
    if (kept) {
        *kept = height;
    }
    return height;
}

int ListViewItem::HeightForWidth(const QModelIndex &index, int width) const
{
    int height = BasicHeight(index, width);
    if (m_expandArea && IsItemExpanded(index)) {
        height += m_expandArea->HeightForWidth(index, width);
    }
    return height;
}

void ListViewItem::Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                         const QModelIndex &index) const
{
    const int basic = BasicHeight(index, rect.width());
    if (m_basicArea) {
        m_basicArea->Paint(painter, option, QRect(rect.left(), rect.top(), rect.width(), basic), index);
    }
    if (m_expandArea && IsItemExpanded(index)) {
        m_expandArea->Paint(painter, option,
                            QRect(QPoint(rect.left(), rect.top() + basic), rect.bottomRight()), index);
    }
}

template <typename Event, typename Call>
void ListViewItem::Dispatch(Event *event, const QSize &size, const QPoint &pos, const QModelIndex &index,
                            Call call)
{
    const int basic = BasicHeight(index, size.width());
    if (pos.y() < basic) {
        if (m_basicArea) {
            call(m_basicArea, event, QSize(size.width(), basic), pos, index);
        }
    } else if (m_expandArea && IsItemExpanded(index)) {
        call(m_expandArea, event, QSize(size.width(), size.height() - basic),
             QPoint(pos.x(), pos.y() - basic), index);
    }
}

void ListViewItem::MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                              const QModelIndex &index)
{
    Dispatch(event, size, pos, index,
             [](ItemViewElement *e, QMouseEvent *ev, QSize s, QPoint p, const QModelIndex &i) {
                 e->MouseEvent(ev, s, p, i);
             });
    ItemViewElement::MouseEvent(event, size, pos, index);
}

void ListViewItem::HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                             const QModelIndex &index)
{
    Dispatch(event, size, pos, index,
             [](ItemViewElement *e, QHelpEvent *ev, QSize s, QPoint p, const QModelIndex &i) {
                 e->HelpEvent(ev, s, p, i);
             });
}
