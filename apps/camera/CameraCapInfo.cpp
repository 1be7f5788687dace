#include "apps/camera/CameraCapInfo.h"

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

CameraCapInfo::CameraCapInfo(QObject *parent)
    : QObject(parent), m_params(new Json::Value()), m_missing(new Json::Value())
{
    qRegisterMetaType<CAMERA_CAP_REFETCH_STATE>("CAMERA_CAP_REFETCH_STATE");
}

CameraCapInfo::~CameraCapInfo()
{
    AbortPending();
}

int CameraCapInfo::GetCrvId()
{
    return 0;
}

QString CameraCapInfo::GetVideoStmProtocol(const QString &)
{
    return QString();
}

void CameraCapInfo::ParseDeviceCap(const Json::Value &) {}
void CameraCapInfo::ParseDevAdvCap(const Json::Value &) {}
void CameraCapInfo::ParseRecCap(const Json::Value &) {}
void CameraCapInfo::ParseOptimizationCap(const Json::Value &) {}
void CameraCapInfo::ParseDigitalIOCap(const Json::Value &) {}
void CameraCapInfo::ParseIntercomCap(const Json::Value &) {}

void CameraCapInfo::ParseCamJson()
{
    const Json::Value cap = GetJsonForParsing();
    ParseDeviceCap(cap);
    ParseDevAdvCap(cap);
    ParseRecCap(cap);
    ParseOptimizationCap(cap);
    ParseDigitalIOCap(cap);
    ParseIntercomCap(cap);
}

void CameraCapInfo::Refresh(const CapRefreshParams &params)
{
    // The reply is filed under the key loaded last: an older request would land in the new entry.
    AbortPending();
    LoadParams(params);
    emit SigBeforeRefresh();
    if (!CheckParams()) {
        emit SigRefreshed(false);
        return;
    }
    if (Request(params.crvId))
        emit SigRefreshed(true);
}

void CameraCapInfo::Refetch()
{
    AbortPending();
    LoadParams();
    emit SigBeforeRefetch();
    if (!CheckParams()) {
        emit SigRefetch(CAMERA_CAP_REFETCH_FAILURE);
        return;
    }
    if (Request(GetCrvId()))
        emit SigRefetch(CAMERA_CAP_REFETCH_SUCCESS);
}

void CameraCapInfo::AbortPending()
{
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
}

bool CameraCapInfo::Request(int serverId)
{
    if (IsJsonReady()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Json is already fetched");
        ParseCamJson();
        return true;
    }
    // The parameters hold the camera password: encrypted on the way, never logged.
    m_requestId = SendWebApi(QStringLiteral("BORV.Vantory.CameraCap"), GetMethod(), 1, serverId, *m_params,
                             QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(
                                 new BorvWebApiCallbackAdapter<CameraCapInfo>(this, &CameraCapInfo::CapCallback)),
                             QList<std::string>{"camPass"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    return false;
}

void CameraCapInfo::CapCallback(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_requestId = 0;
    if (ok && JsonIn(data, "result", -1) == 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap info refresh SUCCESS");
        StoreCap(data);
        ParseCamJson();
        emit SigRefetch(CAMERA_CAP_REFETCH_SUCCESS);
        emit SigRefreshed(true);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap info refresh FAILED");
    emit SigRefetch(CAMERA_CAP_REFETCH_FAILURE);
    emit SigRefreshed(false);
}
