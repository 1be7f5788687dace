/*
 * Has the server check the map of a shortcut before the list goes to it; the base class holds the
 * item id and takes the answer.
 */
#include "apps/emap/EmapCustomShortcutLauncher.h"

#include <QVariant>

#include "apps/emap/EmapListDefs.h"
#include "apps/emap/EmapListWidget.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/WindowLookups.h"

EmapCustomShortcutLauncher::EmapCustomShortcutLauncher(EmapListWidget *list)
    : CustomShortcutLauncher(list), m_list(list)
{
    // This role must hold the same id that CheckShortcutValid sends as emapId.
    SetItemIdRole(EMAP_ROLE_ID);
}

bool EmapCustomShortcutLauncher::NeedItemValidation()
{
    return true;
}

void EmapCustomShortcutLauncher::CheckShortcutValid()
{
    Json::Value params(Json::objectValue);
    params["emapId"] = GetItemId().toInt();
    SendWebApi(QStringLiteral("BORV.Vantory.Emap"), QStringLiteral("CheckEmapValid"), 1, GetAppCrvId(m_list), params,
               QSharedPointer<Destructible>(), GetCheckValidCallback(), nullptr, BorvWebApi::REDIRECT_NONE, false,
               false);
}
