/*
 * Turns a mouse press into a current row, a selection signal and, where it applies, an open
 * context menu.
 */
#include "apps/smartsearch/SmartSearchResultsListView.h"

#include <QMouseEvent>

#include "widget/menu/BorvContextMenu.h"

SmartSearchResultsListView::SmartSearchResultsListView(QWidget *parent) : AlertListView(parent)
{
}

void SmartSearchResultsListView::UpdateContextMenu(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    // Off the rows the index is invalid, which leaves the list without a current row.
    setCurrentIndex(index);
    emit SigSelected();
    if (event->button() == Qt::RightButton && index.isValid()) {
        BorvContextMenu *menu = GetContextMenu();
        menu->UpdateActions();
        menu->move(GetContextMenuPos(event));
        ShowContextMenu();
    } else {
        HideContextMenu();
    }
}
