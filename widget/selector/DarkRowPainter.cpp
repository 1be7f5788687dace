/*
 * Paints a row background first and its elided text over it. The white pen stays set on return, so
 * callers save and restore the painter around the call.
 */
#include "widget/selector/DarkRowPainter.h"

#include <QFontMetrics>
#include <QModelIndex>
#include <QPainter>

namespace DarkRowPainter {

QColor SlateColor()
{
    return QColor(70, 80, 90);
}

QColor HoverColor()
{
    return QColor(22, 119, 217);
}

void Paint(QPainter *painter, const QRect &cell, const QModelIndex &index, bool highlighted, int indent)
{
    painter->fillRect(QRect(0, cell.top(), cell.width(), cell.height()),
                      highlighted ? HoverColor() : SlateColor());
    painter->setPen(QColor(255, 255, 255));
    const QRect textRect = cell.adjusted(indent, 0, 0, 0);
    // The indent is taken off the width too: a 200 px cell with indent 11 elides at 189 px,
    // exactly the width of textRect.
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, cell.width() - indent);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace DarkRowPainter
