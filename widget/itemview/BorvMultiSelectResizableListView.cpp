/*
 * Each resize schedules a delayed layout of the rows, so several resizes in a row can share one.
 */
#include "widget/itemview/BorvMultiSelectResizableListView.h"

BorvMultiSelectResizableListView::BorvMultiSelectResizableListView(QWidget *parent)
    : BorvMultiSelectListView(parent)
{
}

void BorvMultiSelectResizableListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    scheduleDelayedItemsLayout();
}
