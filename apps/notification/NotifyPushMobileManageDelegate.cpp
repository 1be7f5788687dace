/*
 * Draws a cell's display text, measured with the painter's own font metrics so that the cut fits
 * the font it is drawn in. The full text stays in the model; a null painter draws nothing.
 */
#include "apps/notification/NotifyPushMobileManageDelegate.h"

#include <QFontMetrics>
#include <QPainter>

NotifyPushMobileManageDelegate::NotifyPushMobileManageDelegate(QTableView *tableView, QObject *parent)
    : BorvGridDelegate(tableView, parent)
{
}

void NotifyPushMobileManageDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                           rect.width());
    painter->drawText(rect, Qt::AlignCenter, text);
}
