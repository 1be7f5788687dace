#include "apps/appcenter/ManualInstUtils.h"

#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

#include "core/JournalSender.h"
#include "webapi/BorvWebApiMgr.h"

namespace ManualInstUtilsFile {

constexpr char kAddOnsApi[] = "BORV.Vantory.AddOns";

}  // namespace ManualInstUtilsFile

namespace ManualInstUtils {

QHttpMultiPart *UploadBody(const QString &fileName, QFile *file)
{
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    QString quoted = fileName;
    quoted.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    part.setRawHeader("Content-Disposition",
                      QByteArrayLiteral("form-data; name=\"addonsBpkFile\"; filename=\"") + quoted.toUtf8() + '"');
    part.setRawHeader("Content-Type", "application/octet-stream");
    part.setBodyDevice(file);
    file->setParent(body);
    body->append(part);
    return body;
}

bool UploadBpkToVnt(bool blLocalConn, int crvId, const QString &path, QSharedPointer<BorvWebApiCallback> callback)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly) || file->size() > kMaxPackageBytes) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Can not open file");
        return false;
    }
    QHttpMultiPart *body = UploadBody(QFileInfo(path).fileName(), file.release());
    SendWebApi(QString::fromLatin1(ManualInstUtilsFile::kAddOnsApi), QStringLiteral("Upload"), 1, crvId,
               Json::Value(Json::nullValue), {}, std::move(callback), body, BorvWebApi::REDIRECT_NONE, blLocalConn,
               false);
    return true;
}

void GetPkgInfo(bool blLocalConn, int crvId, const Json::Value &pkgInfo, QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    params["pkgInfo"] = pkgInfo;
    SendWebApi(QString::fromLatin1(ManualInstUtilsFile::kAddOnsApi), QStringLiteral("GetPkgInfo"), 1, crvId, params,
               {}, std::move(callback), nullptr, BorvWebApi::REDIRECT_NONE, blLocalConn, false);
}

void StartUpgrade(bool blLocalConn, int crvId, int service, const QString &filePath,
                  QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    params["filePath"] = filePath.toStdString();
    params["service"] = service;
    SendWebApi(QString::fromLatin1(ManualInstUtilsFile::kAddOnsApi), QStringLiteral("Update"), 1, crvId, params, {},
               std::move(callback), nullptr, BorvWebApi::REDIRECT_NONE, blLocalConn, false);
}

}  // namespace ManualInstUtils
