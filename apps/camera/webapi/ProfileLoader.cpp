#include "apps/camera/webapi/ProfileLoader.h"

#include <json/json.h>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

ProfileLoader::ProfileLoader(QObject *parent) : QObject(parent)
{
}

ProfileLoader::~ProfileLoader()
{
    Abort();
}

void ProfileLoader::Refresh()
{
    Abort();
    emit SigBeforeRefresh();
    PerformRefresh();
}

void ProfileLoader::Abort()
{
    if (m_requestId > 0) {
        AbortReq(m_requestId);
    }
    m_requestId = 0;
}

void ProfileLoader::PerformRefresh()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Profile loader refresh");
    m_requestId = SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("LoadProfile"), 1, 0,
                             Json::Value(), QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(
                                 new BorvWebApiCallbackAdapter<ProfileLoader>(this, &ProfileLoader::RefreshBack)),
                             QList<std::string>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ProfileLoader::RefreshBack(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    m_requestId = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refresh back, response = '%s'",
             VTRYJson::WriteRedacted(data).c_str());
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Load profile FAILED");
        emit SigRefreshFailed(GetErrorMsg(Json::Value()));
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load profile SUCCESS");
    QList<CamProfileData> list;
    ParseProfileData(data, list);
    emit SigRefreshSuccess(list);
}

void ProfileLoader::ParseProfileData(const Json::Value &data, QList<CamProfileData> &list)
{
    const Json::Value *entries = data.isObject() && data.isMember("authCamList") ? &data["authCamList"] : nullptr;
    if (!entries || !entries->isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Profile data not contain valid cam list");
        return;
    }
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(entries->size(), kMaxEntries);
    if (entries->size() > count) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Profile cam list holds %u entries, %u read",
                 entries->size(), count);
    }
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &element = (*entries)[i];
        if (!element.isObject()) {
            continue;
        }
        CamProfileData record;
        ParseProfileData(element, record);
        if (record.IsAuthorizedToUser()) {
            list.append(record);
        }
    }
}

void ProfileLoader::ParseProfileData(const Json::Value &element, CamProfileData &record)
{
    record = CamProfileData::FromJson(element);
}
