#include "webapi/SslUtils.h"

#include <QSslConfiguration>
#include <QSslSocket>

#include "core/JournalSender.h"
#include "webapi/WebApiContext.h"

void SslUtils::SetReqVerifyNone(QNetworkRequest &request)
{
    QSslConfiguration config = request.sslConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    request.setSslConfiguration(config);
}

bool SslUtils::CheckCertChanged(const QList<QSslError> &errors, const QString &host, QSslSocket *socket)
{
    for (const QSslError &error : errors) {
        VTRY_LOG(LOG_CATEG_VTRYSOCKET, LOG_LEVEL_DEBUG3, "error = %d, msg = %s",
                 static_cast<int>(error.error()), error.errorString().toUtf8().constData());
    }
    const SslCertificatePack pack = WebApiContext::GetCertificate();
    if (!pack.IsValid() || !socket) {
        return false;
    }
    if (host != pack.host) {
        // No certificate was accepted for this host: its errors stay in force.
        return false;
    }
    const QSslCertificate peer = socket->peerCertificate();
    if (peer.isNull()) {
        return true;
    }
    if (peer == pack.Certificate()) {
        socket->ignoreSslErrors(errors);
        return false;
    }
    return true;
}
