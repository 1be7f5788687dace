#include "desktop/standin/UserSettingMgr.h"

#include "core/JournalSender.h"
#include "desktop/standin/StandInTrace.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

void UserSettingMgr::NotifySignInDone()
{
    StandInTrace::Add(QStringLiteral("UserSettingMgr::NotifySignInDone"));
}

int UserSettingMgr::NotifySignOut(bool skipSave)
{
    StandInTrace::Add(QStringLiteral("UserSettingMgr::NotifySignOut(%1)").arg(skipSave ? "skip" : "save"));
    const int reqId = skipSave ? 0 : UpdateVntRestoreParam();
    m_document = Json::Value(Json::objectValue);
    return reqId;
}

int UserSettingMgr::UpdateVntRestoreParam()
{
    const Json::Value desktop = m_document.get("Desktop", Json::Value());
    if (!desktop.isObject() || !desktop.get("rememberWindowState", false).asBool()) {
        return 0;
    }
    // A single app run stand-alone keeps the desktop of the full client untouched.
    if (GlobalStore::GetGlobalInfo()->IsStandaloneAppMode()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "save key = %s blocked", "Desktop");
        return 0;
    }
    m_document["Desktop"]["restoreParams"] = Json::Value(Json::arrayValue);
    Json::Value params;
    params["data"]["Desktop"] = m_document["Desktop"];
    params["clientType"] = 7;
    StandInTrace::Add(QStringLiteral("UserSettingMgr::UpdateVntRestoreParam"));
    return SendWebApi(QStringLiteral("BORV.Vantory.PersonalSettings.Image"), QStringLiteral("Save"), 1, 0,
                      params,
                      QSharedPointer<BorvWebApiCallback>(
                          new BorvWebApiCallbackAdapter<UserSettingMgr>(this, &UserSettingMgr::SaveBack)));
}

void UserSettingMgr::SaveBack(bool ok, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to save user settings");
    }
}

void UserSettingMgr::LoadWallpaper()
{
    StandInTrace::Add(QStringLiteral("UserSettingMgr::LoadWallpaper"));
}

bool UserSettingMgr::GetDisplayTimeFromClient() const
{
    const Json::Value desktop = m_document.get("Desktop", Json::Value());
    return desktop.isObject() && desktop.get("displayTimeFromClient", false).asBool();
}
