#pragma once
// Lays a play button over another element while the pointer is over the row: the inner element
// is painted first, then, on the hovered row only, the play button in the rectangle the owner's
// function gives for the row and the area's size. Events inside that rectangle reach the button
// in its own coordinates; every event then reaches the inner element unchanged. The button is
// the decorator's own child. GUI thread only.

#include <functional>

#include "widget/itemview/ItemViewElementDecorator.h"

class ListItemPlayButton;

class ListPlayButtonDecorator : public ItemViewElementDecorator
{
    Q_OBJECT
public:
    using RectFunction = std::function<QRect(const QModelIndex &, const QSize &)>;

    ListPlayButtonDecorator(ItemViewElement *parent, ItemViewElement *inner, RectFunction buttonRect);

    void SetVisiblePredicate(std::function<bool(const QModelIndex &)> predicate);
    ListItemPlayButton *GetPlayButton() const { return m_button; }

    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                    const QModelIndex &index) override;

private:
    RectFunction m_buttonRect;
    ListItemPlayButton *m_button;
};
