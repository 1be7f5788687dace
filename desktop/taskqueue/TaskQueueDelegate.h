#pragma once
// Cell painter of the notification message list's table: columns 0 to 2 centred, column 3 (the
// message) left-aligned 7 px in; every text elided at the right to its cell. GUI thread.

#include "widget/itemview/BorvGridDelegate.h"

class TaskQueueDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    TaskQueueDelegate(QTableView *view, QObject *parent);

    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
};
