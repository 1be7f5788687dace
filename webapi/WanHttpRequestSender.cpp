#include "webapi/WanHttpRequestSender.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QThread>
#include <QUrl>

#include "core/JournalSender.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/ReplySizeLimit.h"
#include "webapi/SslUtils.h"

namespace WanHttpRequestSenderFile {
QMutex g_proxyMutex;
WanProxySettings g_proxySettings;
}  // namespace WanHttpRequestSenderFile

void WanHttpRequestSender::SetProxySettings(const WanProxySettings &settings)
{
    QMutexLocker locker(&WanHttpRequestSenderFile::g_proxyMutex);
    WanHttpRequestSenderFile::g_proxySettings = settings;
}

WanProxySettings WanHttpRequestSender::GetProxySettings()
{
    QMutexLocker locker(&WanHttpRequestSenderFile::g_proxyMutex);
    return WanHttpRequestSenderFile::g_proxySettings;
}

QNetworkProxy WanHttpRequestSender::MakeProxy(const WanProxySettings &settings)
{
    if (settings.type == 0) {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    QNetworkProxy proxy(QNetworkProxy::HttpProxy);
    if (settings.authEnabled) {
        proxy.setUser(settings.userName);
        proxy.setPassword(settings.password.Get());
    }
    if (settings.type == 1) {
        bool found = false;
        const QList<QNetworkProxy> system = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery());
        for (const QNetworkProxy &entry : system) {
            if (entry.type() == QNetworkProxy::HttpProxy) {
                proxy.setHostName(entry.hostName());
                proxy.setPort(entry.port());
                found = true;
                break;
            }
        }
        if (!found) {
            // An HTTP proxy without an address would break every connection: go direct.
            return QNetworkProxy(QNetworkProxy::NoProxy);
        }
        return proxy;
    }
    proxy.setHostName(settings.ip);
    proxy.setPort(static_cast<quint16>(settings.port));
    return proxy;
}

void WanHttpRequestSender::InstallProxy(const QNetworkProxy &proxy)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        QNetworkProxy::setApplicationProxy(proxy);
        return;
    }
    // The application-wide proxy belongs to the GUI thread; this thread's own manager
    // follows the settings at once.
    QMetaObject::invokeMethod(
        app, [proxy]() { QNetworkProxy::setApplicationProxy(proxy); }, Qt::QueuedConnection);
    BorvNetworkMgr::GetThreadInstance()->setProxy(proxy);
}

WanHttpRequestSender::WanHttpRequestSender() : QObject(nullptr), m_timer(this)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &WanHttpRequestSender::SigAbortRequest);
    InstallProxy(MakeProxy(GetProxySettings()));
}

WanHttpRequestSender::~WanHttpRequestSender()
{
    emit SigAbortRequest();
}

QByteArray WanHttpRequestSender::GetRawHeader(const QByteArray &name) const
{
    for (const auto &header : m_rawHeaders) {
        if (header.first == name) {
            return header.second;
        }
    }
    return QByteArray();
}

bool WanHttpRequestSender::SendHttpGetWithBlock(const QString &url, QString &reply)
{
    return Send(url, false, reply);
}

bool WanHttpRequestSender::SendHttpPostWithBlock(const QString &url, const QString &body, QString &reply)
{
    m_body = body;
    return Send(url, true, reply);
}

bool WanHttpRequestSender::Send(const QString &url, bool post, QString &reply)
{
    if (m_blSending) {
        return false;  // one send at a time; not re-entrant
    }
    m_blSending = true;
    m_blSuccess = false;
    m_redirectCount = 0;
    m_currentUrl = url;
    m_blPost = post;
    QEventLoop loop;
    connect(this, &WanHttpRequestSender::SigFinished, &loop, &QEventLoop::quit);
    DoQuery();
    loop.exec();
    m_blSending = false;
    if (m_blSuccess) {
        reply = m_replyText;
    }
    return m_blSuccess;
}

void WanHttpRequestSender::DoQuery()
{
    const QUrl url(m_currentUrl, QUrl::TolerantMode);
    QNetworkRequest request(url);
    if (url.scheme() == QLatin1String("https") && !m_blVerifyPeer) {
        SslUtils::SetReqVerifyNone(request);
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Redirects are judged here, hop by hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    BorvNetworkMgr *manager = BorvNetworkMgr::GetThreadInstance();
    if (url.scheme() == QLatin1String("https") && !m_blVerifyPeer) {
        // Connections are pooled per host and port whatever their TLS settings: an
        // unverified one must never serve a verified request of the thread's manager (nor
        // the other way round), so unverified sends have a manager of their own.
        if (!m_unverifiedManager) {
            m_unverifiedManager = new BorvNetworkMgr(this, true);
            m_unverifiedManager->setProxy(manager->proxy());
        }
        manager = m_unverifiedManager;
    } else if (url.scheme() == QLatin1String("https") && !m_extraCas.isEmpty()) {
        QSslConfiguration config = request.sslConfiguration();
        config.addCaCertificates(m_extraCas);
        request.setSslConfiguration(config);
        // The same for connections verified against more certificates than the system's.
        if (!m_extraCaManager) {
            m_extraCaManager = new BorvNetworkMgr(this, true);
            m_extraCaManager->setProxy(manager->proxy());
        }
        manager = m_extraCaManager;
    }
    QNetworkReply *reply = m_blPost ? manager->post(request, m_body.toUtf8()) : manager->get(request);
    ReplySizeLimit::Apply(reply, ReplySizeLimit::kServiceReply, QByteArrayLiteral("Service reply"));
    connect(this, &WanHttpRequestSender::SigAbortRequest, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, &WanHttpRequestSender::CheckReply);
    m_timer.start();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG2, "SendHttpReqWithBlock: DoQuery url=[%s]",
             url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toUtf8().constData());
}

void WanHttpRequestSender::CheckReply()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    m_timer.stop();
    disconnect(this, &WanHttpRequestSender::SigAbortRequest, reply, &QNetworkReply::abort);
    if (reply->error() != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Network replay error! [%d]",
                 static_cast<int>(reply->error()));
        emit SigFinished();
        reply->deleteLater();
        return;
    }
    if (CheckRedirectedUrl(reply)) {
        reply->deleteLater();
        return;
    }
    const QByteArray body = reply->readAll();
    m_replyText =
        QString::fromUtf8(body.constData(), static_cast<int>(qstrnlen(body.constData(), body.size())));
    m_rawHeaders = reply->rawHeaderPairs();
    m_blSuccess = true;
    emit SigFinished();
    reply->deleteLater();
}

bool WanHttpRequestSender::CheckRedirectedUrl(QNetworkReply *reply)
{
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (!target.isValid()) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "No need to redirect url.");
        return false;
    }
    const QUrl current(m_currentUrl, QUrl::TolerantMode);
    const QUrl next = reply->url().resolved(target.toUrl());
    if (next.isEmpty() || next == current) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Redirected url not changed. [%s]",
                 next.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toUtf8().constData());
        emit SigFinished();
        return true;
    }
    if (next.scheme() != current.scheme()) {
        // Not followed: a redirect to another scheme ends the send as a failure, never as a
        // success carrying the redirect response's body.
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Redirected url's scheme not compatible, quit");
        emit SigFinished();
        return true;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Redirect from [%s] to [%s]",
             current.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toUtf8().constData(),
             next.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toUtf8().constData());
    if (m_redirectCount < kMaxRedirects) {
        ++m_redirectCount;
        m_currentUrl = next.toString();
        DoQuery();
        return true;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Max redirection hit. (%s)",
             next.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toUtf8().constData());
    emit SigFinished();
    return true;
}
