#pragma once
// Paints the cells of the paired mobile devices table: the cell's text cut with an ellipsis at
// the right to the cell width and centred. GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class NotifyPushMobileManageDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    NotifyPushMobileManageDelegate(QTableView *tableView, QObject *parent);

    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
};
