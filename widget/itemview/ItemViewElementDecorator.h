#pragma once
// An element that wraps one other element and passes every call to it unchanged; subclasses
// change one aspect (margins, an overlaid button). Its own mouse handling, after the inner
// element's, renews the mouse-leave watch when tracking is on. GUI thread only.

#include "widget/itemview/ItemViewElement.h"

class ItemViewElementDecorator : public ItemViewElement
{
    Q_OBJECT
public:
    // Becomes inner's parent element.
    ItemViewElementDecorator(ItemViewElement *parent, ItemViewElement *inner);

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                    const QModelIndex &index) override;
    void HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                   const QModelIndex &index) override;

    ItemViewElement *GetInner() const { return m_inner; }

private:
    ItemViewElement *m_inner;
};
