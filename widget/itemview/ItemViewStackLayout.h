#pragma once
// Elements laid over each other in the same rectangle, the first added lowest. Its height is
// the highest layer's; every layer gets every event with the same size and point (no hit test).
// GUI thread only.

#include <QList>

#include "widget/itemview/ItemViewElement.h"

class ItemViewStackLayout : public ItemViewElement
{
    Q_OBJECT
public:
    explicit ItemViewStackLayout(ItemViewElement *parent);

    // A null element adds nothing.
    void AddElement(ItemViewElement *element);

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                    const QModelIndex &index) override;
    void HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos,
                   const QModelIndex &index) override;

private:
    QList<ItemViewElement *> m_layers;
};
