#include "apps/camera/webapi/ConnectionTester.h"

#include <json/json.h>

#include "apps/camera/webapi/CamProbeLog.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace ConnectionTesterFile {

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

}  // namespace ConnectionTesterFile

ConnectionTester::ConnectionTester(QObject *parent) : QObject(parent)
{
}

ConnectionTester::~ConnectionTester()
{
    Abort();
}

void ConnectionTester::Abort()
{
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
}

Json::Value ConnectionTester::GetCapParams() const
{
    Json::Value out(Json::objectValue);
    out["camId"] = m_params.camId;
    out["ip"] = ConnectionTesterFile::Utf8(m_params.ip.isEmpty() ? QStringLiteral("127.0.0.1") : m_params.ip);
    out["port"] = ConnectionTesterFile::Utf8(QString::number(m_params.port));
    out["vendor"] = ConnectionTesterFile::Utf8(m_params.vendor);
    out["model"] = ConnectionTesterFile::Utf8(m_params.model);
    out["firmware"] = ConnectionTesterFile::Utf8(m_params.firmware);
    out["videoType"] = ConnectionTesterFile::Utf8(m_params.videoType);
    out["channel"] =
        ConnectionTesterFile::Utf8(m_params.channel.isEmpty() ? QStringLiteral("1") : m_params.channel);
    out["userName"] = ConnectionTesterFile::Utf8(m_params.user);
    out["password"] = ConnectionTesterFile::Utf8(m_params.password);
    out["streamingType"] = ConnectionTesterFile::Utf8(m_params.streamingType);
    out["userDefinePath"] = ConnectionTesterFile::Utf8(m_params.sourcePath);
    out["sourcePath"] = ConnectionTesterFile::Utf8(m_params.sourcePath);
    return out;
}

void ConnectionTester::TestConnection(const CapRefreshParams &params)
{
    m_params = params;
    SendCameraTest();
}

void ConnectionTester::TestUserDefineCap(const CapRefreshParams &params)
{
    m_params = params;
    SendUserDefineCapTest();
}

void ConnectionTester::SendCameraTest()
{
    Abort();
    const Json::Value request = GetCapParams();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending test connection webapi");
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Test connection params = '%s'",
                 CamProbeParamsForLog(request).c_str());
    m_requestId =
        SendWebApi(QStringLiteral("BORV.Vantory.CameraCap"), QStringLiteral("CameraTest"), 2, m_params.crvId,
                   request, QSharedPointer<Destructible>(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ConnectionTester>(
                       this, &ConnectionTester::CameraTestBack)),
                   QList<std::string>{"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ConnectionTester::SendUserDefineCapTest()
{
    // An older probe still running would answer after this one and report out of order.
    Abort();
    const Json::Value test = GetCapParams();
    Json::Value request(Json::objectValue);
    request["camId"] = test["camId"];
    request["vendor"] = test["vendor"];
    request["model"] = test["model"];
    request["camIP"] = test["ip"];
    request["camPort"] = m_params.port;
    request["camUser"] = test["userName"];
    request["camPass"] = test["password"];
    request["userDefinePath"] = test["userDefinePath"];
    request["camVdoType"] = test["videoType"];
    request["camStreamingType"] = test["streamingType"];
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending test connection webapi");
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Test connection params = '%s'",
                 CamProbeParamsForLog(request).c_str());
    m_requestId =
        SendWebApi(QStringLiteral("BORV.Vantory.CameraCap"), QStringLiteral("CamCapUserDefineReso"), 1,
                   m_params.crvId, request, QSharedPointer<Destructible>(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ConnectionTester>(
                       this, &ConnectionTester::UserDefineCapTestBack)),
                   QList<std::string>{"camPass"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ConnectionTester::CameraTestBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Test connect callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::WriteRedacted(data).c_str());
    m_requestId = 0;
    QString message;
    if (!success || JsonIn(data, "result", 0) != 0)
        message = GetErrorMsg(data);
    emit SigTested(message);
}

void ConnectionTester::UserDefineCapTestBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    m_requestId = 0;
    if (success)
        emit SigUserDefineCapTested(data);
    else
        emit SigTested(GetUserDefineResoErr(data));
}
