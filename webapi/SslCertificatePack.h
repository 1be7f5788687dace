#pragma once
// A server certificate that the user accepted, with the host it was accepted for.
//
// The certificate is held only once one is set: a QSslCertificate, even a null one, sets up the
// TLS library when it is made, and the global info holds a pack from the start of the program,
// long before the first connection. Certificate() answers a null certificate while none is set.

#include <QSslCertificate>
#include <QString>

#include <optional>

class SslCertificatePack
{
public:
    bool IsValid() const { return !host.isEmpty(); }
    void Reset()
    {
        host = QString();
        m_certificate.reset();
    }

    QSslCertificate Certificate() const { return m_certificate ? *m_certificate : QSslCertificate(); }
    void SetCertificate(const QSslCertificate &certificate) { m_certificate = certificate; }

    QString host;

private:
    std::optional<QSslCertificate> m_certificate;
};
