#pragma once
// Fetches one image from a server by a plain GET and hands it to a receiver: the per-user
// desktop state uses it for the wallpaper. The fetch starts in the constructor; SigLoadDone comes
// once, with a null image when the fetch failed or the body is no image. The receiver deletes
// the getter (deleteLater) once it has the image; a getter deleted earlier aborts its request
// and emits nothing. GUI thread (the thread's own network manager).

#include <QImage>
#include <QObject>
#include <QPointer>

class QNetworkReply;

class ImageGetter : public QObject
{
    Q_OBJECT
public:
    // slot: a slot signature as SLOT() gives it, taking (ImageGetter*, const QImage&); none when
    // receiver is null.
    ImageGetter(const QString &url, QObject *receiver, const char *slot);
    ~ImageGetter() override;

    void SetSavePath(const QString &path) { m_savePath = path; }
    QString GetSavePath() const { return m_savePath; }

    // "scheme://address:port" of a server of the global server list (0: the host).
    static QString GetPathPrefix(int serverId);
    // The text's UTF-8 bytes as lower-case hexadecimal digits (names of cached image files).
    static QString BinToHex(const QString &text);

signals:
    void SigLoadDone(ImageGetter *getter, const QImage &image);

private slots:
    void SlotLoadImage();

private:
    QString m_savePath;
    QPointer<QNetworkReply> m_reply;
};
