#pragma once
// Painting a list's rows in a row benchmark, beside the bare reference's painting of the same
// texts: the project's delegate paints each row at the top of the image at the height it asks
// for (as bench_TimeLapseTasks does), a QStyledItemDelegate paints each text of the reference in a
// cell of its own. GUI thread only.

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QPainter>
#include <QRect>
#include <QStyleOptionViewItem>

// Paints rows 0 to rows - 1 of the model's first column through the delegate, each in a
// rectangle at the top of the given width and the height the delegate asks for.
inline void PaintRowsAtTop(QPainter *painter, const QAbstractItemDelegate &delegate,
                           const QAbstractItemModel &model, int rows, int width)
{
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, delegate.sizeHint(option, index).height());
        delegate.paint(painter, option, index);
    }
}

// Paints every row of the model's first column through the delegate in a cell of width by
// height, the cells one below the other, perColumn of them before the next starts at the top.
inline void PaintCellColumn(QPainter *painter, const QAbstractItemDelegate &delegate,
                            const QAbstractItemModel &model, int width, int height, int perColumn)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, (row % perColumn) * height, width, height);
        delegate.paint(painter, option, model.index(row, 0));
    }
}
