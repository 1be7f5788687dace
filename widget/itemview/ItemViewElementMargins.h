#pragma once
// A decorator that keeps margins around its inner element: the inner element is asked for its
// height at the width less the side margins, painted into the rectangle shrunk by the margins,
// and given events in its own coordinates (a point inside a margin is passed on all the same,
// outside the inner area). It does no mouse-leave tracking of its own. GUI thread only.

#include <QMargins>

#include "widget/itemview/ItemViewElementDecorator.h"

class ItemViewElementMargins : public ItemViewElementDecorator
{
    Q_OBJECT
public:
    ItemViewElementMargins(ItemViewElement *parent, ItemViewElement *inner, const QMargins &margins);

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                    const QModelIndex &index) override;
    void HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                   const QModelIndex &index) override;

private:
    QMargins m_margins;
};
