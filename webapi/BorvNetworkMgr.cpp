#include "webapi/BorvNetworkMgr.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QThreadStorage>

#include "core/JournalSender.h"
#include "webapi/BorvNetworkCertRelay.h"
#include "webapi/LowDelaySockets.h"
#include "webapi/WebApiContext.h"

namespace BorvNetworkMgrFile {
QThreadStorage<BorvNetworkMgr *> g_threadInstances;
}

BorvNetworkMgr::BorvNetworkMgr(QObject *parent, bool blFixedPack)
    : QNetworkAccessManager(parent), m_lowDelay(new LowDelaySockets(this)), m_blFixedPack(blFixedPack)
{
    connect(this, &QNetworkAccessManager::sslErrors, this, &BorvNetworkMgr::SlotHandleSslErrors);
    if (!m_blFixedPack) {
        BorvNetworkCertRelay *relay = CertRelay();
        connect(this, &BorvNetworkMgr::SigSslCertChanged, relay, &BorvNetworkCertRelay::SigSslCertChanged,
                Qt::QueuedConnection);
        connect(relay, &BorvNetworkCertRelay::SigClearCert, this, &BorvNetworkMgr::SlotClearCert);
    }
}

BorvNetworkMgr::~BorvNetworkMgr() = default;

BorvNetworkMgr *BorvNetworkMgr::GetThreadInstance()
{
    if (!BorvNetworkMgrFile::g_threadInstances.hasLocalData()) {
        BorvNetworkMgrFile::g_threadInstances.setLocalData(new BorvNetworkMgr(nullptr, false));
    }
    return BorvNetworkMgrFile::g_threadInstances.localData();
}

void BorvNetworkMgr::ClearThreadConnections()
{
    if (BorvNetworkMgrFile::g_threadInstances.hasLocalData()) {
        BorvNetworkMgrFile::g_threadInstances.localData()->clearConnectionCache();
    }
}

QNetworkReply *BorvNetworkMgr::createRequest(Operation op, const QNetworkRequest &request,
                                             QIODevice *outgoingData)
{
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
    const QString scheme = request.url().scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        return reply;
    }
    // Qt does not tell which connection a reply went on, nor whether it opened one. A TLS
    // connection reports the end of its handshake once, to the reply that opened it, before
    // that reply's request is sent (Qt reports it ahead of asking this thread for the body):
    // the connection is looked for then, which spares the first request too. A plain one
    // gives no such sign: the connections to the server (or the proxy) without the option are
    // looked for when an answer comes.
    auto apply = [this, reply] { m_lowDelay->ApplyTo(EndpointsOf(reply->url())); };
    for (const LowDelaySockets::Endpoint &endpoint : EndpointsOf(request.url())) {
        m_lowDelay->Prepare(endpoint);
    }
    if (scheme == QLatin1String("https")) {
        connect(reply, &QNetworkReply::encrypted, reply, apply);
    } else {
        connect(reply, &QNetworkReply::metaDataChanged, reply, apply);
    }
    return reply;
}

QList<QPair<QString, quint16>> BorvNetworkMgr::EndpointsOf(const QUrl &url) const
{
    QList<LowDelaySockets::Endpoint> endpoints{
        {url.host(), static_cast<quint16>(url.port(url.scheme() == QLatin1String("https") ? 443 : 80))}};
    const QNetworkProxy used = proxy();
    if (used.type() == QNetworkProxy::HttpProxy || used.type() == QNetworkProxy::Socks5Proxy) {
        endpoints.append({used.hostName(), used.port()});
    }
    return endpoints;
}

void BorvNetworkMgr::LeaveOutPollingBearer()
{
    if (!qEnvironmentVariableIsSet("QT_EXCLUDE_GENERIC_BEARER")) {
        qputenv("QT_EXCLUDE_GENERIC_BEARER", "1");
    }
}

BorvNetworkCertRelay *BorvNetworkMgr::CertRelay()
{
    return BorvNetworkCertRelay::Instance();
}

void BorvNetworkMgr::SlotHandleSslErrors(QNetworkReply *pReply, const QList<QSslError> &SslErrors)
{
    if (!pReply) {
        return;
    }
    if (pReply->request().sslConfiguration().peerVerifyMode() == QSslSocket::VerifyNone) {
        return;
    }
    for (const QSslError &error : SslErrors) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "error = %d, msg = %s", static_cast<int>(error.error()),
                 error.errorString().toUtf8().constData());
    }
    if (!m_blFixedPack) {
        // The managers outlive the session: judge by what the current session accepted
        // (emptied when the stores are reset), never by a copy kept from an earlier one.
        m_pack = WebApiContext::GetCertificate();
    }
    const QUrl url = pReply->request().url();
    if (!m_pack.IsValid()) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR, "fail to Get Certificate, url = %s",
                 url.toString(QUrl::RemoveQuery).toUtf8().constData());
        return;
    }
    if (url.host(QUrl::FullyDecoded) != m_pack.host) {
        return;
    }
    const QSslCertificate presented = pReply->sslConfiguration().peerCertificate();
    if (!presented.isNull() && presented == m_pack.Certificate()) {
        pReply->ignoreSslErrors(SslErrors);
        return;
    }
    m_pack.Reset();
    emit SigSslCertChanged();
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "certificate error");
}

void BorvNetworkMgr::SlotClearCert()
{
    m_pack.Reset();
}

void BorvNetworkMgr::SlotClearAccessCache()
{
    clearAccessCache();
}
