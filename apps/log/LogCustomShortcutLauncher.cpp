/*
 * Reads a stored shortcut and steers the log list to it through overrides of the base launcher's
 * steps. ShortcutCrvId feeds both the validity request and the change of category layer, so both
 * work with the same server id.
 */
#include "apps/log/LogCustomShortcutLauncher.h"

#include "apps/log/LogListWidget.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/category/BorvCategory.h"

LogCustomShortcutLauncher::LogCustomShortcutLauncher(LogListWidget *list) : CustomShortcutLauncher(list), m_list(list)
{
}

int LogCustomShortcutLauncher::ShortcutCrvId(const Json::Value &shortcut)
{
    // A missing param or filterInfo yields a null value at either step, and the lookup below then
    // falls back to 0.
    const Json::Value &filter = VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(shortcut, "param"), "filterInfo");
    return JsonIn(filter, "crvId", 0);
}

bool LogCustomShortcutLauncher::NeedItemValidation()
{
    return true;
}

void LogCustomShortcutLauncher::CheckShortcutValid()
{
    Json::Value params(Json::objectValue);
    params["crvId"] = ShortcutCrvId(GetShortcut());
    SendWebApi(QStringLiteral("BORV.Vantory.Log"), QStringLiteral("CheckLogValid"), 3, 0, params,
               GetCheckValidCallback());
}

void LogCustomShortcutLauncher::CloseFilter()
{
    m_list->SetAsDefaultUi();
}

void LogCustomShortcutLauncher::ChangeCategoryType()
{
    const QString type = GetCategType();
    // Any other category type leaves the list's categories as they are.
    if (type != QLatin1String("log_type") && type != QLatin1String("date")) {
        return;
    }
    m_list->SetCategoryType(type);
    if (!CmsUtil::IsCmsHost()) {
        return;
    }
    const int crvId = ShortcutCrvId(GetShortcut());
    const BorvServerList *servers = GlobalStore::GetServerList();
    // Without a server list the name stays empty, but the layer change below still takes place by
    // id.
    const QString name = servers ? servers->GetServerInfo(crvId).GetName() : QString();
    if (BorvCategory *category = GetCategory()) {
        category->SlotChangeToNonServerLayer(crvId, name, true);
    }
}

void LogCustomShortcutLauncher::PatchCategoryInfoFromWebJson()
{
    // Only an entry for a particular date is rebuilt; the all entry is left alone.
    if (IsDateCategoryShortcut() && !IsAllEntry()) {
        PatchDateCategEntryFromWebJson();
    }
}
