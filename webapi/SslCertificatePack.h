#pragma once
// A server certificate that the user accepted, with the host it was accepted for.

#include <QSslCertificate>
#include <QString>

class SslCertificatePack
{
public:
    bool IsValid() const { return !host.isEmpty(); }
    void Reset()
    {
        host = QString();
        certificate.clear();
    }

    QString host;
    QSslCertificate certificate;
};
