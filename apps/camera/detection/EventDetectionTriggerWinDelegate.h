#pragma once
// The cells of the related-events table: column 0 shows its text as an underlined link, 12 pixels
// in from the cell's left edge, unelided and without a tool tip, and records the drawn text's
// rectangle (relative to the cell) as the row's link area, so that only the text is clickable.
// Other columns are left unpainted. GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class EventDetectionTriggerWinDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    static constexpr int kTextIndent = 12;

    EventDetectionTriggerWinDelegate(QTableView *table, QObject *parent = nullptr);

    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

private:
    void RepaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const;
    QRect DrawAppName(QPainter *painter, QRect rect, const QString &text) const;
};
