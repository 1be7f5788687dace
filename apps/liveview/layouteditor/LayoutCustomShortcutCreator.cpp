/*
 * Fills the shortcut JSON for one selected list row, taking the title from its display text and
 * the layout id from its sort-info role.
 */
#include "apps/liveview/layouteditor/LayoutCustomShortcutCreator.h"

#include <QModelIndex>

#include "store/BorvSortInfo.h"

LayoutCustomShortcutCreator::LayoutCustomShortcutCreator(QWidget *parent) : CustomShortcutCreator(parent) {}

void LayoutCustomShortcutCreator::GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index)
{
    shortcut["title"] = index.data(Qt::DisplayRole).toString().toStdString();
    shortcut["param"]["itemId"] = index.data(BORV_SORT_ROLE_ID).toInt();
    shortcut["allowStandalone"] = true;
}
