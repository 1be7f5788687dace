#pragma once
// The cell delegate of the label management table: the table look, and in the colour column a
// 16 x 16 rounded chip of the label's colour (the cell's background role). GUI thread only.

#include "widget/itemview/BorvTableDelegate.h"

class BorvLabelManagementDelegate : public BorvTableDelegate
{
    Q_OBJECT
public:
    using BorvTableDelegate::BorvTableDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void PaintColorLabel(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};
