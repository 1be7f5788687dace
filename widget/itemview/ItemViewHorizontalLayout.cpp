#include "widget/itemview/ItemViewHorizontalLayout.h"

#include <QRect>

#include "widget/itemview/StretchShares.h"

ItemViewHorizontalLayout::ItemViewHorizontalLayout(ItemViewElement *parent) : ItemViewElement(parent)
{
}

void ItemViewHorizontalLayout::AddElement(ItemViewElement *element, int size, bool stretch)
{
    if (!element) {
        return;
    }
    element->SetParentElement(this);
    m_parts.append(SplitPart{stretch, size, element});
}

void ItemViewHorizontalLayout::AddSpacing(int width)
{
    m_parts.append(SplitPart{false, width, nullptr});
}

void ItemViewHorizontalLayout::AddStretch(int weight)
{
    m_parts.append(SplitPart{true, weight, nullptr});
}

QList<int> ItemViewHorizontalLayout::ComputeSplitWidth(int width) const
{
    int fixed = 0;
    QList<int> weights;
    for (const SplitPart &part : m_parts) {
        if (part.stretch) {
            weights.append(part.size);
        } else {
            fixed += part.size;
        }
    }
    const int stretchSpace = qMax(width - fixed, 0);
    int budget = width - stretchSpace;
    const QList<int> shares = StretchShares::Split(stretchSpace, weights);
    QList<int> widths;
    int next = 0;
    for (const SplitPart &part : m_parts) {
        if (part.stretch) {
            widths.append(shares[next++]);
        } else if (budget >= part.size) {
            widths.append(part.size);
            budget -= part.size;
        } else {
            widths.append(budget);
            budget = 0;
        }
    }
    return widths;
}

int ItemViewHorizontalLayout::HeightForWidth(const QModelIndex &index, int width) const
{
    const QList<int> widths = ComputeSplitWidth(width);
    int height = 0;
    for (int i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].element) {
            height = qMax(height, m_parts[i].element->HeightForWidth(index, widths[i]));
        }
    }
    return height;
}

void ItemViewHorizontalLayout::Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                     const QModelIndex &index) const
{
    const QList<int> widths = ComputeSplitWidth(rect.width());
    int x = rect.left();
    for (int i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].element) {
            m_parts[i].element->Paint(painter, option, QRect(x, rect.top(), widths[i], rect.height()), index);
        }
        x += widths[i];
    }
}

ItemViewElement *ItemViewHorizontalLayout::PartAt(const QSize &size, const QPoint &pos, QSize *partSize,
                                                  QPoint *partPos) const
{
    const QList<int> widths = ComputeSplitWidth(size.width());
    int x = pos.x();
    for (int i = 0; i < m_parts.size(); ++i) {
        if (x < widths[i]) {
            *partSize = QSize(widths[i], size.height());
            *partPos = QPoint(x, pos.y());
            return m_parts[i].element;
        }
        x -= widths[i];
    }
    return nullptr;
}

void ItemViewHorizontalLayout::MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                                          const QModelIndex &index)
{
    QSize partSize;
    QPoint partPos;
    if (ItemViewElement *element = PartAt(size, pos, &partSize, &partPos)) {
        element->MouseEvent(event, partSize, partPos, index);
    }
}

void ItemViewHorizontalLayout::HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                                         const QModelIndex &index)
{
    QSize partSize;
    QPoint partPos;
    if (ItemViewElement *element = PartAt(size, pos, &partSize, &partPos)) {
        element->HelpEvent(event, partSize, partPos, index);
    }
}
