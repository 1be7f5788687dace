#include "apps/snapshot/SnapshotCustomShortcutLauncher.h"

#include <QStringList>
#include <QVariant>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/WindowLookups.h"

SnapshotCustomShortcutLauncher::SnapshotCustomShortcutLauncher(SnapshotListWidget *list)
    : CustomShortcutLauncher(list), m_list(list)
{
    SetItemIdRole(SNAPSHOT_ROLE_RECORD_ID);
}

bool SnapshotCustomShortcutLauncher::NeedItemValidation()
{
    return true;
}

Json::Value SnapshotCustomShortcutLauncher::MakeCheckParams(const QVariant &itemId)
{
    const QStringList parts = itemId.toString().split(QLatin1Char('_'));
    if (!itemId.isValid() || parts.size() != 2) {
        return Json::Value();
    }
    bool ok = false;
    const int id = parts.at(1).toInt(&ok, 10);
    Json::Value params(Json::objectValue);
    params["snapId"] = ok ? id : 0;
    return params;
}

void SnapshotCustomShortcutLauncher::CheckShortcutValid()
{
    const Json::Value params = MakeCheckParams(GetItemId());
    if (params.isNull()) {
        return;
    }
    SendWebApi(QString::fromLatin1(SnapshotApi::Name()), QStringLiteral("ChkSnapshotValid"),
               SnapshotApi::kVersion, GetAppCrvId(m_list), params, QSharedPointer<Destructible>(),
               GetCheckValidCallback(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void SnapshotCustomShortcutLauncher::CloseFilter()
{
    m_list->SlotResultClose();
}

void SnapshotCustomShortcutLauncher::PatchCategoryInfoFromWebJson()
{
    if (IsDateCategoryShortcut() && !IsAllEntry()) {
        PatchDateCategEntryFromWebJson();
    }
}
