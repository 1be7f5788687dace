/*
 * Fills a shortcut's JSON from the data roles of one task row, replacing "param" as a whole and
 * leaving keys other than "title" and "param" alone.
 */
#include "apps/videoanalytics/VACustomShortcutCreator.h"

#include <QModelIndex>

#include "apps/videoanalytics/VATaskRoles.h"

VACustomShortcutCreator::VACustomShortcutCreator(QWidget *parent) : CustomShortcutCreator(parent) {}

VACustomShortcutCreator::~VACustomShortcutCreator() = default;

void VACustomShortcutCreator::GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index)
{
    const int taskId = index.data(VA_ROLE_TASK_ID).toInt();
    const int crvId = index.data(VA_ROLE_CRV_ID).toInt();
    shortcut["title"] = index.data(VA_ROLE_TASK_NAME).toString().toStdString();
    Json::Value param(Json::objectValue);
    param["className"] = "BORV.VTRY.App.VideoAnalytics.Instance";
    param["blIconPathInModule"] = true;
    param["itemId"] = taskId;
    param["crvId"] = crvId;
    param["tabIndex"] = 0;
    // False for crvId 0, true for any other id.
    param["blCmsApp"] = crvId != 0;
    Json::Value interaction(Json::objectValue);
    interaction["type"] = "BORV.VTRY.Interaction.ItemType.CAMERA";
    interaction["crvId"] = crvId;
    // The same number as "itemId" above, as "crvId" is repeated too; the two places must stay
    // equal.
    interaction["id"] = taskId;
    interaction["camId"] = index.data(VA_ROLE_CAM_ID_ON_HOST).toInt();
    param["interactionData"] = interaction;
    shortcut["param"] = param;
}
