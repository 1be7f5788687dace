#pragma once
// Starts sim/relay_service.py (the relay service's HTTPS front end) with a certificate made for
// the test, and points the relay settings at it.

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
    QString CertPath() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString LogPath() const { return m_dir.filePath(QStringLiteral("requests.log")); }
    QString ErrorText() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess *m_process = nullptr;
    int m_port = 0;
    QString m_error;
};
