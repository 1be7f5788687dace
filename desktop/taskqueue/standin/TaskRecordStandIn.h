#pragma once
// STAND-IN: the parts of the notification records, rows and titles that the message list needs:
// the title of a message group, the expansion of a message parameter and the list's cell
// painter. Replaced by the task queue's own records and rows (desktop/taskqueue/), built beside
// this window; the message list then includes those and this file goes. GUI thread only.

#include <QString>

#include "widget/itemview/BorvGridDelegate.h"

// The title text of a message group ("grpType").
QString GetTaskTitle(int type);
// A parameter holding ":" names a string-table key with "_" for ":" (its text, else the
// parameter with its colons replaced); any other parameter is returned unchanged.
QString LoadStrFromParam(const QString &param);

// Cells of the message list: columns 0 to 2 centred, column 3 left-aligned 7 px in; elided.
class TaskQueueDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    TaskQueueDelegate(QTableView *view, QObject *parent);
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
};
