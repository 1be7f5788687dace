#include "apps/camera/webapi/CapRenewer.h"

#include <json/json.h>

#include "apps/camera/webapi/CamProbeLog.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

CapRenewer::CapRenewer(QObject *parent) : QObject(parent)
{
}

CapRenewer::~CapRenewer()
{
    Abort();
}

void CapRenewer::Abort()
{
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
}

void CapRenewer::RenewCap(const CapRefreshParams &params)
{
    Json::Value request(Json::objectValue);
    request["camId"] = params.camId;
    request["ip"] = params.ip.toStdString();
    request["port"] = QString::number(params.port).toStdString();
    request["vendor"] = params.vendor.toStdString();
    request["model"] = params.model.toStdString();
    request["videoType"] = params.videoType.toStdString();
    request["channel"] = params.channel.toStdString();
    request["userName"] = params.user.toStdString();
    request["password"] = params.password.toStdString();
    request["streamingType"] = params.streamingType.toStdString();
    request["userDefinePath"] = params.sourcePath.toStdString();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending renew cap webapi");
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Renew cap params = '%s'",
                 CamProbeParamsForLog(request).c_str());
    Abort();
    m_requestId =
        SendWebApi(QStringLiteral("BORV.Vantory.CameraCap"), QStringLiteral("RenewCap"), 2, params.crvId,
                   request, QSharedPointer<Destructible>(),
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<CapRenewer>(this, &CapRenewer::RenewCapBack)),
                   QList<std::string>{"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void CapRenewer::UpdateCap(const CapRefreshParams &params)
{
    Json::Value request(Json::objectValue);
    request["camIP"] = params.ip.toStdString();
    request["camPort"] = QString::number(params.port).toStdString();
    request["camVendor"] = params.vendor.toStdString();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending change cap webapi");
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2)) {
        Json::Value logged = request;
        logged["vendor"] = request["camVendor"];
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Update cap params = '%s'",
                 CamProbeParamsForLog(logged).c_str());
    }
    Abort();
    m_requestId = SendWebApi(QStringLiteral("BORV.Vantory.CameraCap"), QStringLiteral("ChangeCap"), 1, 0,
                             request, QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(
                                 new BorvWebApiCallbackAdapter<CapRenewer>(this, &CapRenewer::ChangeCapBack)),
                             QList<std::string>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void CapRenewer::RenewCapBack(bool success, const Json::Value &data, const Json::Value &,
                              QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Renew cap callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::WriteRedacted(data).c_str());
    m_requestId = 0;
    if (success)
        emit SigCapRenewed(JsonIn(data, "Isdiff", false), QString());
    else
        emit SigCapRenewed(false, GetErrorMsg(data));
}

void CapRenewer::ChangeCapBack(bool success, const Json::Value &data, const Json::Value &,
                               QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Change cap callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::WriteRedacted(data).c_str());
    m_requestId = 0;
    emit SigCapUpdated(success ? QString() : GetErrorMsg(data));
}
