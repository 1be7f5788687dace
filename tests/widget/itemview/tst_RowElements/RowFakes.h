/*
 * Lets a layout test see what a parent hands down: the set height goes up through HeightForWidth,
 * and the width, rectangles, size and position that come back are kept in public fields.
 */
#pragma once
// Leaf elements for the row-tree tests: a fixed-height element that records what reaches it.

#include <QMouseEvent>
#include <QRect>

#include "widget/itemview/ItemViewElement.h"

class RecordingElement : public ItemViewElement
{
public:
    RecordingElement(ItemViewElement *parent, int height) : ItemViewElement(parent), m_height(height) {}

    int HeightForWidth(const QModelIndex &, int width) const override
    {
        lastWidth = width;
        return m_height;
    }
    void Paint(QPainter *, const QStyleOptionViewItem &, const QRect &rect,
               const QModelIndex &) const override
    {
        painted.append(rect);
    }
    void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                    const QModelIndex &index) override
    {
        ++mouseEvents;
        lastSize = size;
        lastPos = pos;
        // Passed on once recorded, so the base class's own mouse handling still runs; HelpEvent
        // ends here.
        ItemViewElement::MouseEvent(event, size, pos, index);
    }
    void HelpEvent(QHelpEvent *, const QSize &size, const QPoint &pos, const QModelIndex &) override
    {
        ++helpEvents;
        lastSize = size;
        lastPos = pos;
    }
    void LeaveEvent() override { ++leaves; }

    // Mutable because HeightForWidth and Paint are const; -1 stands for a height not yet asked.
    mutable int lastWidth = -1;
    mutable QList<QRect> painted;
    int mouseEvents = 0;
    int helpEvents = 0;
    int leaves = 0;
    QSize lastSize;
    QPoint lastPos;

private:
    int m_height;
};
