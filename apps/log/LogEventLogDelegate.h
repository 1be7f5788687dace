#pragma once
// Paints the cells of the event log table: the category, item, time and server texts centred
// (columns 0 to 3), the description (column 4) left-aligned, underlined in the link colour and
// stored as the cell's link rectangle (BORV_ROLE_HYPERLINK_RECT, relative to the cell) so that
// the table reports its clicks. Elided cells keep their full text as tooltip. GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class LogEventLogDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    LogEventLogDelegate(QTableView *view, QObject *parent);

    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
};
