#pragma once
// Starts sim/relay_service.py (the relay service's HTTPS front end, its extra sites and relay
// forwarder) with a certificate made for the test.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class RelayFrontEnd
{
public:
    RelayFrontEnd() = default;
    ~RelayFrontEnd();
    // Makes a self-signed certificate for 127.0.0.1 (once per process run of this object).
    bool MakeCertificate();
    bool Start(const QStringList &extraArgs);
    void Stop();
    int Port() const { return m_port; }
    // The "--extra-sites" listeners, in order, and the "--forward" listener (0 without).
    QList<int> SitePorts() const { return m_sitePorts; }
    int ForwardPort() const { return m_forwardPort; }
    QString CertPath() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString LogPath() const { return m_dir.filePath(QStringLiteral("requests.log")); }
    QString ErrorText() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess *m_process = nullptr;
    int m_port = 0;
    QList<int> m_sitePorts;
    int m_forwardPort = 0;
    QString m_error;
};
