#pragma once
// Fetches an add-on's screenshots from the server's web root: GetImage starts a GET with server
// 0's session and returns a request id (1, 2, ... and 1 again after the largest int);
// SigImageLoaded comes once per request with the picture, a null image when the fetch failed,
// the body passed its size limit or holds no readable picture (or claims more than
// kMaxPixels). A reply that is not one of the getter's is only deleted. Destroying the getter
// aborts the fetches still running. GUI thread (the thread's own network manager).

#include <QImage>
#include <QMap>
#include <QObject>

class QNetworkReply;

class ScreenshotGetter : public QObject
{
    Q_OBJECT
public:
    // The largest picture decoded (a header may claim any size): 16 megapixels.
    static constexpr qint64 kMaxPixels = 4096LL * 4096LL;

    explicit ScreenshotGetter(QObject *parent = nullptr);
    ~ScreenshotGetter() override;

    int GetImage(const QString &url);
    // The picture the bytes hold; null when they hold none or claim more than kMaxPixels.
    static QImage Decode(const QByteArray &bytes);
    // Test hook: the counter the next request id follows.
    void SetReqCounter(int counter) { m_counter = counter; }

signals:
    void SigImageLoaded(int ReqId, QImage &Image);

public slots:
    void SlotNetworkReady();

private:
    int m_counter = 0;
    QMap<int, QNetworkReply *> m_replies;
};
