#include "apps/user/ThumbnailHandle.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

#include <memory>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

const QSize ThumbnailHandle::kNoPhotoSize(120, 90);

ThumbnailHandle::ThumbnailHandle(QObject *parent, int crvId) : QObject(parent), m_crvId(crvId) {}

ThumbnailHandle::~ThumbnailHandle()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

QSize ThumbnailHandle::PhotoSize() const
{
    return m_remoteFileName.isEmpty() ? kNoPhotoSize : QSize(m_width, m_height);
}

void ThumbnailHandle::Import(QString name, int width, int height)
{
    m_remoteFileName = std::move(name);
    m_width = width;
    m_height = height;
}

QByteArray ThumbnailHandle::UploadDisposition(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    name.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    name.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QByteArrayLiteral("form-data; name=\"userPhoto\"; filename=\"") + name.toUtf8() + '"';
}

QByteArray ThumbnailHandle::UploadContentType(const QString &path)
{
    // The extension of the file name itself, never of a folder on the way.
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    QString ext = dot >= 0 ? name.mid(dot + 1) : QString();
    QString clean;
    for (QChar c : ext) {
        if (c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-')) {
            clean.append(c);
        }
    }
    return QByteArrayLiteral("image/") + clean.toLatin1();
}

void ThumbnailHandle::UploadPhoto(QString path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_WARNING, "Fail to open photo at %s", path.toUtf8().constData());
        UploadCallback(false, Json::Value(), Json::Value(), {});
        return;
    }
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Disposition", UploadDisposition(path));
    part.setRawHeader("Content-Type", UploadContentType(path));
    part.setBodyDevice(file.get());
    file.release()->setParent(body);
    body->append(part);
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.PersonalSettings.Photo"), QStringLiteral("Upload"), 1, m_crvId,
                         Json::Value(Json::objectValue), {},
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<ThumbnailHandle>(this, &ThumbnailHandle::UploadCallback)),
                         body, BorvWebApi::REDIRECT_NONE, false, false);
}

void ThumbnailHandle::UploadCallback(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (success) {
        DeletePhoto();
        ReadUploadReply(data, &m_remoteFileName, &m_width, &m_height);
        emit SigUploadDone(true, QString());
        return;
    }
    emit SigUploadDone(false, StrTable::LoadStr(StrTable::emap_emap_alert_upload_failure));
}

void ThumbnailHandle::ReadUploadReply(const Json::Value &data, QString *name, int *width, int *height)
{
    const QString read = QString::fromStdString(JsonIn(data, "filename", ""));
    *name = read.size() <= kMaxNameLength ? read : QString();
    const auto side = [&data](const char *key) {
        const int value = JsonIn(data, key, 0);
        return value >= 0 && value <= kMaxSide ? value : 0;
    };
    *width = side("imgWidth");
    *height = side("imgHeight");
}

void ThumbnailHandle::DeletePhoto()
{
    if (m_remoteFileName.isEmpty()) {
        return;
    }
    Json::Value params(Json::objectValue);
    params["photoName"] = m_remoteFileName.toStdString();
    m_remoteFileName.clear();
    m_width = 0;
    m_height = 0;
    SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("Cancel"), 1, m_crvId, params, {},
               QSharedPointer<BorvWebApiCallback>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}
