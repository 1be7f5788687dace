#pragma once
// The background of a standard list row: the selection colour on a selected row (also when
// hovered), the hover colour under the pointer, else the list's normal colour, and a line along
// the row's bottom. Height 0. GUI thread only.

#include "widget/itemview/ItemViewElement.h"

class ListViewItemBackground : public ItemViewElement
{
    Q_OBJECT
public:
    explicit ListViewItemBackground(ItemViewElement *parent);

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
};
