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
// Set on a reply whose request opened a connection of its own.
const char *const kOpenedConnection = "vtryOpenedConnection";
}

BorvNetworkMgr::BorvNetworkMgr(QObject *parent, bool blFixedPack)
    : QNetworkAccessManager(parent), m_blFixedPack(blFixedPack)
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
    // Only a reply that opened a connection looks for it: requests on kept-alive connections
    // cost nothing. The connection is found by the server's (or the proxy's) port once the
    // answer has come, so every later request on it leaves at once.
    connect(reply, &QNetworkReply::socketStartedConnecting, reply,
            [reply] { reply->setProperty(BorvNetworkMgrFile::kOpenedConnection, true); });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply] {
        if (!reply->property(BorvNetworkMgrFile::kOpenedConnection).toBool()) {
            return;
        }
        reply->setProperty(BorvNetworkMgrFile::kOpenedConnection, false);
        const QUrl url = reply->url();
        QList<quint16> ports{static_cast<quint16>(url.port(url.scheme() == QLatin1String("https") ? 443 : 80))};
        const QNetworkProxy used = proxy();
        if (used.type() == QNetworkProxy::HttpProxy || used.type() == QNetworkProxy::Socks5Proxy) {
            ports.append(used.port());
        }
        LowDelaySockets::Apply(ports);
    });
    return reply;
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
    if (!presented.isNull() && presented == m_pack.certificate) {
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
