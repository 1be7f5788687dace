#pragma once
// Paints the cells of the log detail table: the display text in the normal font, elided at the
// right to the cell and centred; an elided cell keeps its full text as tooltip. GUI thread only.

#include <QString>

#include "widget/itemview/BorvGridDelegate.h"

class LogDetailDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    LogDetailDelegate(QTableView *view, QObject *parent);

    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
    void RepaintItem(QPainter *painter, int column, const QString &text, QRect rect, const QModelIndex &index) const;
};
