/*
 * Adds to a shortcut's JSON what a log category needs: date details for a date category, and the
 * server and source type when the category is in its second layer on a central-management host.
 * The list supplies the filter values for the current entry.
 */
#include "apps/log/LogCustomShortcutCreator.h"

#include "apps/log/LogListWidget.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "widget/category/BorvCategory.h"

LogCustomShortcutCreator::LogCustomShortcutCreator(LogListWidget *list) : CustomShortcutCreator(list), m_list(list) {}

void LogCustomShortcutCreator::GetCategItemShortcutParam(Json::Value &shortcut)
{
    if (IsDateCategoryShortcut()) {
        PatchCategoryDateInfoToWebJson(shortcut["param"]["categInfo"]);
    }
    BorvCategory *category = GetCategory();
    if (!CmsUtil::IsCmsHost() || !category || !category->IsInSecondLayer()) {
        return;
    }
    const Json::Value params = m_list->GetFilterParams(category->GetCurrentEntry());
    const int crvId = JsonIn(params, "crvId", 0);
    const int srcType = JsonIn(params, "srcType", 0);
    const BorvServerList *servers = GlobalStore::GetServerList();
    // With no server list the description is an empty text, while the two ids below are still
    // written.
    shortcut["desc"] = servers ? servers->GetServName(crvId, false, false).toStdString() : std::string();
    shortcut["param"]["filterInfo"]["crvId"] = crvId;
    shortcut["param"]["filterInfo"]["srcType"] = srcType;
}
