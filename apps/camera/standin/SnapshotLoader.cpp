/*
 * Requests one still image for typed camera settings and turns the reply into a QImage.
 * LoadSnapshot builds the request and keeps its id; LoadSnapshotBack clears the id, decodes the
 * image and emits SigLoaded with both the error text and the image. The stored id is what lets a
 * newer request or the destructor abort the older one.
 */
#include "apps/camera/standin/SnapshotLoader.h"

#include <QByteArray>

#include <json/json.h>

#include "apps/camera/CamProbeLog.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace SnapshotLoaderFile {

// The format name QImage knows for a MIME type ("image/jpeg" → "JPEG"); null to let it detect.
const char *FormatOf(const std::string &contentType)
{
    // The comparison is exact: a type with parameters or in capitals falls through to null, and
    // QImage then detects the format from the data.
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
    // The pending callback points at this object, so the request must not outlive it.
    if (m_requestId > 0)
        AbortReq(m_requestId);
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
    // An empty channel is sent as "1"; the port above also travels as text, not as a number.
    request["channel"] = (params.channel.isEmpty() ? QStringLiteral("1") : params.channel).toStdString();
    request["videoMode"] = params.videoMode.toStdString();
    request["userName"] = params.user.toStdString();
    request["password"] = params.password.toStdString();
    request["streamingType"] = params.streamingType.toStdString();
    // The same path goes out under both names, so a change to one has to be made to the other.
    request["userDefinePath"] = params.sourcePath.toStdString();
    request["sourcePath"] = params.sourcePath.toStdString();
    request["jsonResponse"] = true;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_INFO))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending load snapshot webapi, params = [%s]",
                 CamProbeParamsForLog(request).c_str());
    if (m_requestId > 0)
        AbortReq(m_requestId);
    m_requestId =
        SendWebApi(QStringLiteral("BORV.Vantory.CameraCap"), QStringLiteral("GetSnapshot"), 2, params.crvId,
                   request, QSharedPointer<Destructible>(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<SnapshotLoader>(
                       this, &SnapshotLoader::LoadSnapshotBack)),
                   QList<std::string>{"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void SnapshotLoader::LoadSnapshotBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load snapshot back, success = [%d]", success ? 1 : 0);
    // Cleared before SigLoaded, so a slot that starts another load does not have its new id
    // overwritten.
    m_requestId = 0;
    // The error text depends on the success flag alone: a successful reply whose picture does not
    // decode gives an empty text with a null image.
    const QString message = success ? QString() : GetErrorMsg(data);
    const std::string type = JsonIn(data, "contentType", "");
    const std::string img = JsonIn(data, "img", "");
    QImage image;
    if (!img.empty()) {
        // Decoding stops at the first invalid Base64 character and then yields no bytes, so a
        // damaged text leaves the image null instead of half decoded.
        const QByteArray bytes =
            QByteArray::fromBase64(QByteArray::fromStdString(img), QByteArray::AbortOnBase64DecodingErrors);
        // A wrong type names the format the data is not in: the data's own format then decides.
        if (!bytes.isEmpty() && !image.loadFromData(bytes, SnapshotLoaderFile::FormatOf(type)))
            image.loadFromData(bytes);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Loaded image size [%d, %d]", image.width(), image.height());
    emit SigLoaded(message, image);
}
