/*
 * Sets up a single-selection list without visible scroll bars whose rows are drawn and driven by
 * the item delegate. Mouse moves go to the delegate of the row under the pointer first, then to
 * the base class.
 */
#include "widget/standin/BorvListView.h"

#include <QAbstractItemDelegate>
#include <QMouseEvent>

BorvListView::BorvListView(QWidget *parent) : QListView(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and the delegate would miss
    // plain hovering.
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void BorvListView::RelayoutItem()
{
    // Only schedules the layout, so several calls before control returns to the event loop cost
    // one pass.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void BorvListView::SlotCursorStyle(CURSOR_TYPE CursorType)
{
    setCursor(GetCursor(CursorType));
}

void BorvListView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && itemDelegate(index)) {
        QStyleOptionViewItem option = viewOptions();
        // The row's rectangle is in viewport coordinates, like the event position, so the delegate
        // can compare the two directly.
        option.rect = visualRect(index);
        itemDelegate(index)->editorEvent(event, model(), option, index);
    }
    QListView::mouseMoveEvent(event);
}
