#pragma once
// Certificate helpers of TLS requests and sockets. Stateless; any thread.

#include <QList>
#include <QNetworkRequest>
#include <QSslError>
#include <QString>

class QSslSocket;

class SslUtils
{
public:
    // Switches the request's peer verification off.
    static void SetReqVerifyNone(QNetworkRequest &request);
    // Called from a TLS socket's sslErrors handler with the host the socket connects to.
    // True when the signed-in host presents another certificate than the accepted one (or
    // none); the errors are ignored only for the signed-in host with the accepted
    // certificate. Another host gets no exception: it must present a certificate that the
    // system trusts.
    static bool CheckCertChanged(const QList<QSslError> &errors, const QString &host, QSslSocket *socket);
};
