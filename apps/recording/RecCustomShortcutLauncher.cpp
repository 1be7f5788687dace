#include "apps/recording/RecCustomShortcutLauncher.h"

#include <QStringList>
#include <QVariant>

#include "apps/recording/RecFilter.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecUtils.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/category/BorvCategory.h"

namespace RecCustomShortcutLauncherFile {

const Json::Value &Member(const Json::Value &object, const char *name)
{
    return VTRYJson::MemberOrNull(object, name);
}

// param.filterInfo.evtSrcType and evtSrcId of a stored shortcut (0 when missing).
std::pair<int, int> FilterSource(const Json::Value &shortcut)
{
    const Json::Value &filter = Member(Member(shortcut, "param"), "filterInfo");
    return {JsonIn(filter, "evtSrcType", 0), JsonIn(filter, "evtSrcId", 0)};
}

}  // namespace RecCustomShortcutLauncherFile

RecCustomShortcutLauncher::RecCustomShortcutLauncher(RecListWidget *list) : CustomShortcutLauncher(list), m_list(list)
{
    SetItemIdRole(REC_ROLE_RECORD_ID);
}

void RecCustomShortcutLauncher::SetFilter(RecFilter *filter)
{
    m_filter = filter;
}

bool RecCustomShortcutLauncher::NeedItemValidation()
{
    return true;
}

Json::Value RecCustomShortcutLauncher::MakeCheckParams(const Json::Value &shortcut)
{
    using namespace RecCustomShortcutLauncherFile;
    const auto source = FilterSource(shortcut);
    const Json::Value &itemId = Member(Member(shortcut, "param"), "itemId");
    int eventId = 0;
    bool detail = false;
    if (!itemId.isNull()) {
        const QString text = itemId.isString() ? QString::fromStdString(itemId.asString())
                                               : QString::fromStdString(VTRYJson::ToText(itemId));
        const QStringList parts = text.split(QLatin1Char('_'), Qt::KeepEmptyParts);
        if (parts.size() == 2) {
            bool ok = false;
            eventId = parts.at(1).toInt(&ok, 10);
            if (!ok) {
                eventId = 0;
            }
            detail = true;
        }
    }
    Json::Value params(Json::objectValue);
    params["chkDetail"] = detail;
    params["crvId"] = source.first == 2 ? source.second : 0;
    params["eventId"] = eventId;
    params["mountId"] = source.first == 3 ? source.second : 0;
    return params;
}

void RecCustomShortcutLauncher::CheckShortcutValid()
{
    SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("CheckEventValid"), 4, 0,
               MakeCheckParams(GetShortcut()), GetCheckValidCallback());
}

void RecCustomShortcutLauncher::CloseFilter()
{
    m_list->SetAsDefaultUi();
}

void RecCustomShortcutLauncher::ChangeCategoryType()
{
    using namespace RecCustomShortcutLauncherFile;
    const auto source = FilterSource(GetShortcut());
    const QString type = GetCategType();
    if (source.first == 3) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        BorvSrcInfo mount{QString()};
        if (sources && sources->GetMountSrcMap().contains(source.second)) {
            mount = sources->GetMountSrcMap().value(source.second);
        }
        m_list->UpdateRecFilterSrc(QVariant::fromValue(mount), false);
        return;
    }
    if (type != QLatin1String("evt_cam") && type != QLatin1String("date")) {
        return;
    }
    if (!CmsUtil::IsCmsHost()) {
        m_list->SetCategoryType(type, false);
        // The list reloads only once it was activated; its first load answers the wait as well.
        m_list->ReloadCategory();
        return;
    }
    const BorvServerList *servers = GlobalStore::GetServerList();
    const QString name = servers ? servers->GetServerInfo(source.second).GetName() : QString();
    m_list->SetCategoryType(type, true);
    if (BorvCategory *category = GetCategory()) {
        category->SlotChangeToNonServerLayer(source.second, name, true);
    }
}

QString RecCustomShortcutLauncher::EvtCamEntryFromWeb(const QString &entry)
{
    const QStringList parts = entry.split(QLatin1Char('-'));
    if (parts.size() < 2) {
        return QStringLiteral("-1");
    }
    bool ok = false;
    const long long id = parts.at(1).toLongLong(&ok, 10);
    return QString::number(ok ? id : 0);
}

void RecCustomShortcutLauncher::PatchCategoryInfoFromWebJson()
{
    if (IsDateCategoryShortcut() && !IsAllEntry()) {
        PatchDateCategEntryFromWebJson();
    } else if (GetCategType() == QLatin1String("evt_cam")) {
        SetCategEntry(EvtCamEntryFromWeb(GetCategEntry()));
    }
}
