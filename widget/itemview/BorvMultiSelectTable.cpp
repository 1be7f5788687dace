/*
 * Filters mouse events before BorvTable sees them. A press that is swallowed sets m_pressIgnored,
 * which swallows the left release that follows it as well.
 */
#include "widget/itemview/BorvMultiSelectTable.h"

#include <QMouseEvent>

BorvMultiSelectTable::BorvMultiSelectTable(QWidget *parent) : BorvTable(parent)
{
}

void BorvMultiSelectTable::mousePressEvent(QMouseEvent *event)
{
    // Cleared at each press, so that a release that never arrived cannot swallow a later one.
    m_pressIgnored = false;
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        const QModelIndex cell = indexAt(event->localPos().toPoint());
        if (!cell.isValid()) {
            m_pressIgnored = true;
            return;
        }
        selectRow(cell.row());
    }
    BorvTable::mousePressEvent(event);
}

void BorvMultiSelectTable::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressIgnored && event->button() == Qt::LeftButton) {
        m_pressIgnored = false;
        return;
    }
    BorvTable::mouseReleaseEvent(event);
}
