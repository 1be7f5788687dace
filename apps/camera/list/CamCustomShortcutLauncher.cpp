/*
 * Supplies the camera list's part of opening a shortcut: a server request that checks the
 * shortcut's item id and reports to the base's callback, and two steps forwarded to the window
 * given at construction, which must outlive their use.
 */
#include "apps/camera/list/CamCustomShortcutLauncher.h"

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListWidget.h"
#include "webapi/BorvWebApiMgr.h"

CamCustomShortcutLauncher::CamCustomShortcutLauncher(CamListWidget *window)
    : CustomShortcutLauncher(window)
    , m_window(window)
{
    SetItemIdRole(CAM_ROLE_ID);
}

void CamCustomShortcutLauncher::CheckShortcutValid()
{
    Json::Value params(Json::objectValue);
    params["cameraId"] = GetItemId().toInt();
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("CheckCamValid"), 7, 0, params,
               GetCheckValidCallback());
}

void CamCustomShortcutLauncher::CloseFilter()
{
    m_window->SetAsDefaultUi();
}

void CamCustomShortcutLauncher::ChangeCategoryType()
{
    m_window->SetCategoryType(GetCategType());
}
