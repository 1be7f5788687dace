#pragma once
// TLS probe before an HTTPS sign-in: one handshake to a host and port, classified as
// trusted (or equal to the certificate accepted before), a changed or new certificate, or
// no connection at all. The socket stays readable for the presented certificate.
//
// The socket and the certificates are made by the first probe, not with the checker: a TLS
// object sets up the TLS library when it is made, and the sign-in controller makes its checker
// at start-up. The certificates read as null ones until set.

#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>

#include <optional>

class HttpsConnChecker : public QObject
{
    Q_OBJECT
public:
    enum CHECK_RESULT
    {
        CR_NORMAL = 0,
        CR_NON_SSL_ERROR = 1,
        CR_SSL_ERROR = 2,
    };
    Q_ENUM(CHECK_RESULT)

    // A probe that has not ended after this long (a server that takes the connection and
    // never answers the handshake) ends as a failed connection.
    static const int kDefaultTimeoutMs = 30000;

    explicit HttpsConnChecker(QObject *parent);

    void CheckSslConnection(const QString &host, int port);
    void SetPrevCertificate(const QSslCertificate &cert) { m_prevCert = cert; }
    QSslCertificate GetPrevCertificate() const { return m_prevCert ? *m_prevCert : QSslCertificate(); }
    // The certificate the server presented on the last probe (kept after the abort).
    QSslCertificate GetPeerCertification() const { return m_peerCert ? *m_peerCert : QSslCertificate(); }
    bool IsRunning() const;
    void Abort();
    void Reset();
    void SetTimeoutMs(int ms) { m_timer.setInterval(ms); }

signals:
    void SigCheckDone(HttpsConnChecker::CHECK_RESULT Result);

public slots:
    void SlotConnSuccess();
    void SlotDebugSslErrors(const QList<QSslError> &SslErrors);
    void SlotConnError(QAbstractSocket::SocketError SockError);

private slots:
    void SlotTimeout();

private:
    // Made with its connections by the first probe.
    QSslSocket *Socket();

    QSslSocket *m_socket = nullptr;
    std::optional<QSslCertificate> m_prevCert;
    std::optional<QSslCertificate> m_peerCert;
    bool m_blRunning = false;
    // The socket's TLS configuration is set by the first probe (see TrustedAuthorities).
    bool m_blConfigured = false;
    QTimer m_timer;
};
