/*
 * Draws the text of one table cell, cut to the cell's width, and hands both the full and the shown
 * text to SetElideTip. Columns outside 0 to 3 and a null painter draw nothing.
 */
#include "desktop/taskqueue/TaskQueueDelegate.h"

#include <QPainter>

namespace TaskQueueDelegateFile {
const int kMessageColumn = 3;
const int kMessageIndent = 7;
}  // namespace TaskQueueDelegateFile

TaskQueueDelegate::TaskQueueDelegate(QTableView *view, QObject *parent) : BorvGridDelegate(view, parent)
{
}

void TaskQueueDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    using namespace TaskQueueDelegateFile;
    const int column = index.column();
    if (!painter || column < 0 || column > kMessageColumn) {
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics = painter->fontMetrics();
    if (column == kMessageColumn) {
        rect.translate(kMessageIndent, 0);
        // The shift moves the right edge too, so the indent is taken off the width: a cell from
        // 100 to 300 draws from 107 with 193 pixels of text, ending at 300.
        const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width() - kMessageIndent);
        SetElideTip(text, shown, index);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        return;
    }
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    SetElideTip(text, shown, index);
    painter->drawText(rect, Qt::AlignCenter, shown);
}
