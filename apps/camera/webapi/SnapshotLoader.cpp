#include "apps/camera/webapi/SnapshotLoader.h"

#include <QByteArray>

#include <json/json.h>

#include "apps/camera/record/CamInfo.h"
#include "apps/camera/webapi/CamProbeLog.h"
#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace SnapshotLoaderFile {

// The largest picture decoded (a header may claim any size): 64 megapixels.
const qint64 kMaxPixels = 8192LL * 8192LL;

// The picture of the bytes in the given format (null: the format the data shows); null when they
// hold none or claim more than kMaxPixels or than they can hold (BoundedImage).
QImage Decode(const QByteArray &bytes, const char *format)
{
    QImage image;
    BoundedImage::Decode(bytes, kMaxPixels, image, format);
    return image;
}

// The format name QImage knows for a MIME type ("image/jpeg" -> "JPEG"); null to let it detect.
const char *FormatOf(const std::string &contentType)
{
    if (contentType == "image/jpeg" || contentType == "image/jpg")
        return "JPEG";
    if (contentType == "image/png")
        return "PNG";
    return nullptr;
}

}  // namespace SnapshotLoaderFile

SnapshotLoader::SnapshotLoader(QObject *parent, const int &crvId) : QObject(parent), m_crvId(crvId)
{
}

SnapshotLoader::~SnapshotLoader()
{
    if (m_requestId > 0)
        AbortReq(m_requestId);
}

CamInfo *SnapshotLoader::GetCamInfo()
{
    if (!m_camInfo) {
        m_camInfo = new CamInfo(this);
        connect(m_camInfo, &CamInfo::SigCamInfoRefresh, this, &SnapshotLoader::SlotCamInfoRefresh);
    }
    return m_camInfo;
}

void SnapshotLoader::LoadSnapshot(const int &crvId, const int &camId)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load snapshot, crv id = [%d], cam id = [%d]", crvId, camId);
    m_crvId = crvId;
    m_camId = camId;
    GetCamInfo()->SetCrvIdAndCamId(crvId, camId);
    m_camInfo->Refresh(true);
}

void SnapshotLoader::SlotCamInfoRefresh(bool blSuccess, QString strErrorMessage)
{
    if (!blSuccess) {
        emit SigLoaded(strErrorMessage, QImage());
        return;
    }
    CapRefreshParams params = m_camInfo->GetCapRefreshParams();
    // A camera the source list does not hold (yet) has no server there (a negative id): the
    // server and camera the caller named are the ones to ask, not a redirect to no server.
    if (params.crvId < 0) {
        params.crvId = m_crvId;
        params.camId = m_camId;
    }
    LoadSnapshot(params);
}

void SnapshotLoader::LoadSnapshot(const CapRefreshParams &params)
{
    Json::Value request(Json::objectValue);
    request["camId"] = params.camId;
    request["ip"] = params.ip.toStdString();
    request["port"] = QString::number(params.port).toStdString();
    request["vendor"] = params.vendor.toStdString();
    request["model"] = params.model.toStdString();
    request["firmware"] = params.firmware.toStdString();
    request["videoType"] = params.videoType.toStdString();
    request["channel"] = (params.channel.isEmpty() ? QStringLiteral("1") : params.channel).toStdString();
    request["videoMode"] = params.videoMode.toStdString();
    request["userName"] = params.user.toStdString();
    request["password"] = params.password.toStdString();
    request["streamingType"] = params.streamingType.toStdString();
    request["userDefinePath"] = params.sourcePath.toStdString();
    request["sourcePath"] = params.sourcePath.toStdString();
    request["jsonResponse"] = true;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_INFO))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending load snapshot webapi, params = [%s]",
                 CamProbeParamsForLog(request).c_str());
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
    // The password travels encrypted, as in every other probe of the camera.
    m_requestId =
        SendWebApi(QStringLiteral("BORV.Vantory.CameraCap"), QStringLiteral("GetSnapshot"), 2, params.crvId,
                   request, QSharedPointer<Destructible>(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<SnapshotLoader>(
                       this, &SnapshotLoader::LoadSnapshotBack)),
                   QList<std::string>{"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

QImage SnapshotLoader::DecodeSnapshot(const Json::Value &data)
{
    const std::string type = JsonIn(data, "contentType", "");
    const std::string img = JsonInWhole(data, "img", static_cast<size_t>(kMaxImageBytes));
    if (img.empty() || img.size() > static_cast<size_t>(kMaxImageBytes))
        return QImage();
    const QByteArray bytes =
        QByteArray::fromBase64(QByteArray::fromStdString(img), QByteArray::AbortOnBase64DecodingErrors);
    if (bytes.isEmpty())
        return QImage();
    // A wrong type names a format the data is not in: the data's own format then decides.
    QImage image = SnapshotLoaderFile::Decode(bytes, SnapshotLoaderFile::FormatOf(type));
    if (image.isNull() && SnapshotLoaderFile::FormatOf(type))
        image = SnapshotLoaderFile::Decode(bytes, nullptr);
    return image;
}

void SnapshotLoader::LoadSnapshotBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load snapshot back, success = [%d]", success ? 1 : 0);
    m_requestId = 0;
    const QString message = success ? QString() : GetErrorMsg(data);
    const QImage image = success ? DecodeSnapshot(data) : QImage();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Loaded image size [%d, %d]", image.width(), image.height());
    emit SigLoaded(message, image);
}
