#pragma once
// One account photo as the server keeps it: the server's file name and pixel size, the upload
// that makes it and the "Cancel" that drops an uploaded file the account never took. An empty
// name stands for no photo (its size is the photo box, 120 x 90). Uploads stream the file as a
// one-part multipart body ("userPhoto"), bytes as they are; the part's file name is quoted with
// quotes and backslashes escaped and line breaks dropped, its type taken from the file name's
// own extension. Destruction aborts an upload in flight. GUI thread only.

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <json/json.h>

class Destructible;

class ThumbnailHandle : public QObject
{
    Q_OBJECT
public:
    static const QSize kNoPhotoSize;

    ThumbnailHandle(QObject *parent, int crvId);
    ~ThumbnailHandle() override;

    void UploadPhoto(QString path);
    void DeletePhoto();
    void Import(QString name, int width, int height);
    QString GetRemoteFileName() const { return m_remoteFileName; }
    QSize PhotoSize() const;
    int GetPendingReqId() const { return m_reqId; }

    // The part headers of an upload of the file at path.
    static QByteArray UploadDisposition(const QString &path);
    static QByteArray UploadContentType(const QString &path);
    // The upload reply: "filename" (text, at most kMaxNameLength characters, else empty) and
    // "imgWidth" x "imgHeight" (0 when missing, of another type or outside 0..kMaxSide).
    static constexpr int kMaxNameLength = 1024;
    static constexpr int kMaxSide = 65535;
    static void ReadUploadReply(const Json::Value &data, QString *name, int *width, int *height);

    void UploadCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

signals:
    void SigUploadDone(bool blSuccess, QString strErrorMsg);

private:
    QString m_remoteFileName;
    int m_reqId = 0;
    int m_crvId;
    int m_width = -1;
    int m_height = -1;
};
