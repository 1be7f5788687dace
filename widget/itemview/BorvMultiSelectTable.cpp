#include "widget/itemview/BorvMultiSelectTable.h"

#include <QMouseEvent>

BorvMultiSelectTable::BorvMultiSelectTable(QWidget *parent) : BorvTable(parent)
{
}

void BorvMultiSelectTable::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        const QModelIndex cell = indexAt(event->localPos().toPoint());
        if (!cell.isValid()) {
            return;
        }
        selectRow(cell.row());
    }
    BorvTable::mousePressEvent(event);
}
