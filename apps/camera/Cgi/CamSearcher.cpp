#include "apps/camera/Cgi/CamSearcher.h"

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace {
const QString kSearchApi = QStringLiteral("BORV.Vantory.Camera.Search");
}

CamSearcher::CamSearcher(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CamSearcher::SlotFetchCameraInfo);
}

CamSearcher::~CamSearcher()
{
    disconnect(&m_timer, nullptr, this, nullptr);
    m_timer.stop();
    AbortSearch();
}

void CamSearcher::ResetToNormal()
{
    m_pid = -1;
    m_offset = 0;
    m_pollParams = Json::Value();
    m_reqId = 0;
}

void CamSearcher::StartSearch()
{
    AbortSearch();
    emit SigStartSearch();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending start");
    m_reqId = SendWebApi(kSearchApi, QStringLiteral("Start"), 1, 0, Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<CamSearcher>(this, &CamSearcher::StartCallback)));
}

void CamSearcher::AbortSearch()
{
    m_timer.stop();
    if (m_reqId != 0) {
        if (m_reqId > 0) {
            AbortReq(m_reqId);
        }
        m_reqId = 0;
        emit SigAbortSearch();
    }
    ResetToNormal();
}

bool CamSearcher::HandleStartResult(bool success, const Json::Value &data)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Start cam search FAIL");
        return false;
    }
    m_pid = JsonIn(data, "pid", -1);
    if (m_pid < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cannot get search process id");
        return false;
    }
    return true;
}

void CamSearcher::StartCallback(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cam search start callback, cgi succuess = '%d'",
             int(success));
    if (HandleStartResult(success, data)) {
        m_offset = 0;
        SlotFetchCameraInfo();
        return;
    }
    ResetToNormal();
    emit SigFinishSearch();
}

void CamSearcher::SlotFetchCameraInfo()
{
    m_pollParams = Json::Value(Json::objectValue);
    m_pollParams["target"] = "all";
    m_pollParams["pid"] = m_pid;
    m_pollParams["offset"] = m_offset;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cam search getinto param = '%s'",
                 VTRYJson::Write(m_pollParams).c_str());
    }
    m_reqId = SendWebApi(kSearchApi, QStringLiteral("GetInfo"), 1, 0, m_pollParams,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CamSearcher>(
                             this, &CamSearcher::InfogetCallback)));
}

void CamSearcher::InfogetCallback(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cam search infoget callback, cgi succuess = '%d'",
             int(success));
    if (success) {
        // The running total of cameras found; a negative one counts as none.
        const int count = std::max(0, JsonIn(data, "camCount", 0));
        m_offset = count;
        // Only the list's own elements, never more than the total: an absurd count costs nothing.
        const Json::Value &cameras = VTRYJson::MemberOrNull(data, "camList");
        if (cameras.isArray()) {
            const Json::ArrayIndex shown =
                std::min<Json::ArrayIndex>(cameras.size(), Json::ArrayIndex(count));
            for (Json::ArrayIndex i = 0; i < shown; ++i) {
                EmitCamData(cameras[i]);
            }
        }
        if (JsonIn(data, "searchStatus", true)) {
            m_timer.start();
            return;
        }
    }
    ResetToNormal();
    emit SigFinishSearch();
}

void CamSearcher::EmitCamData(const Json::Value &cam)
{
    // Only a camera object is a camera; anything else in the list is skipped.
    if (!cam.isObject()) {
        return;
    }
    const CamSearchData data = CamSearchData::FromJson(cam);
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
                 "Cam search found, vendor = '%s', model = '%s', ip = '%s', port = '%d', mac = '%s', "
                 "nativeIntegrated = '%d'",
                 qUtf8Printable(data.vendor), qUtf8Printable(data.model), qUtf8Printable(data.ip), data.port,
                 qUtf8Printable(data.mac), int(data.nativeIntegrated));
    }
    emit SigCamFound(data);
}
