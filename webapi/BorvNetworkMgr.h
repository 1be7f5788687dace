#pragma once
// Network access manager of the request path. A server certificate that the system does
// not trust is accepted only for the signed-in host and only when it equals the
// certificate the user accepted at sign-in; a changed certificate is reported. Managers that
// follow the signed-in session report through the process-wide BorvNetworkCertRelay too, and
// forget the accepted certificate when it says so. Every connection it opens to a server gets
// TCP_NODELAY once its TLS handshake ends, or, without TLS, once its first answer arrives (see
// LowDelaySockets).

#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QSslError>
#include <QString>

#include "webapi/SslCertificatePack.h"

class BorvNetworkCertRelay;
class LowDelaySockets;

class BorvNetworkMgr : public QNetworkAccessManager
{
    Q_OBJECT
public:
    // blFixedPack: the accepted pack is only what SetSslCertificate gave; never taken
    // from the signed-in state (WebApiContext).
    BorvNetworkMgr(QObject *parent, bool blFixedPack);
    ~BorvNetworkMgr() override;

    // The calling thread's manager, created on first use and deleted when the thread ends.
    static BorvNetworkMgr *GetThreadInstance();
    // Closes the idle connections of the calling thread's manager, when it has one (a job that
    // probed a server and is done with it).
    static void ClearThreadConnections();
    static BorvNetworkCertRelay *CertRelay();
    // Called before the process's first manager: Qt's configuration plug-in that lists the
    // network interfaces by polling them every 10 s once any manager exists is left out (the
    // plug-ins that follow a network service's signals stay). Nothing here reads the network's
    // configurations or reachability, and Qt's managers send without them. Kept when the
    // environment already names it.
    static void LeaveOutPollingBearer();

    void SetSslCertificate(const SslCertificatePack &pack) { m_pack = pack; }

signals:
    void SigSslCertChanged();

public slots:
    void SlotHandleSslErrors(QNetworkReply *pReply, const QList<QSslError> &SslErrors);
    void SlotClearCert();
    void SlotClearAccessCache();

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    // The server of a request and, when the manager has one, its proxy.
    QList<QPair<QString, quint16>> EndpointsOf(const QUrl &url) const;

    LowDelaySockets *m_lowDelay;
    SslCertificatePack m_pack;
    bool m_blFixedPack;
};
