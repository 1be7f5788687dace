/*
 * Fills in the shortcut records for a device row and for a tree entry, reading the device's name
 * and id from the row's item roles.
 */
#include "apps/lumenbox/LumenboxCustomShortcutCreator.h"

#include <QModelIndex>

#include "apps/lumenbox/LumenboxDefs.h"
#include "widget/window/WindowLookups.h"

LumenboxCustomShortcutCreator::LumenboxCustomShortcutCreator(QWidget *parent) : CustomShortcutCreator(parent)
{
}

void LumenboxCustomShortcutCreator::GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index)
{
    shortcut["title"] = index.data(LMX_ROLE_NAME).toString().toStdString();
    // A reference into shortcut, created when missing; members already in it are kept.
    Json::Value &param = shortcut["param"];
    param["blCmsApp"] = true;
    param["crvId"] = GetAppCrvId(GetParentWidget());
    param["itemId"] = index.data(LMX_ROLE_ID).toInt();
}

void LumenboxCustomShortcutCreator::GetCategItemShortcutParam(Json::Value &shortcut)
{
    Json::Value &param = shortcut["param"];
    param["blCmsApp"] = true;
    param["crvId"] = GetAppCrvId(GetParentWidget());
}
