#pragma once
// Sends one HTTP GET or POST at a time and blocks its caller (running a local event loop)
// until the final reply, a failure, an abort or the time-out. Follows redirects of the same
// scheme, at most 11. Constructing a sender installs the client's proxy settings as the
// application-wide proxy (on the GUI thread). Lives and is used on one thread.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QNetworkProxy>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QTimer>

#include "core/DeferredText.h"

class QNetworkReply;

// The client's proxy settings ("ProxyType" 0 none, 1 auto-detect, 2 manual, ...). The password
// is the plain one, made (unprotected) when a proxy with authentication is first made of it.
struct WanProxySettings
{
    int type = 0;
    QString ip;
    int port = 0;
    bool authEnabled = false;
    QString userName;
    DeferredText password;
};

class WanHttpRequestSender : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr int kMaxRedirects = 11;

    WanHttpRequestSender();
    ~WanHttpRequestSender() override;

    // The proxy settings that senders install; kept by the client settings manager.
    static void SetProxySettings(const WanProxySettings &settings);
    static WanProxySettings GetProxySettings();
    // The proxy the settings stand for (mode 1 reads the platform's system proxies).
    static QNetworkProxy MakeProxy(const WanProxySettings &settings);

    void SetTimeoutMs(int ms) { m_timer.setInterval(ms); }
    void SetVerifyPeer(bool verify) { m_blVerifyPeer = verify; }
    // Certificates trusted for verified HTTPS sends of this sender besides the system's.
    void SetCaCertificates(const QList<QSslCertificate> &certificates) { m_extraCas = certificates; }
    bool SendHttpGetWithBlock(const QString &url, QString &reply);
    bool SendHttpPostWithBlock(const QString &url, const QString &body, QString &reply);
    QString GetFinalUrl() const { return m_currentUrl; }
    QByteArray GetRawHeader(const QByteArray &name) const;

signals:
    void SigFinished();
    void SigAbortRequest();

private:
    bool Send(const QString &url, bool post, QString &reply);
    void DoQuery();
    void CheckReply();
    bool CheckRedirectedUrl(QNetworkReply *reply);
    static void InstallProxy(const QNetworkProxy &proxy);

    bool m_blSuccess = false;
    int m_redirectCount = 0;
    QString m_currentUrl;
    QString m_body;
    bool m_blPost = false;
    QString m_replyText;
    QList<QPair<QByteArray, QByteArray>> m_rawHeaders;
    QTimer m_timer;
    bool m_blVerifyPeer = true;
    bool m_blSending = false;
    class BorvNetworkMgr *m_unverifiedManager = nullptr;
    QList<QSslCertificate> m_extraCas;
    class BorvNetworkMgr *m_extraCaManager = nullptr;
};
