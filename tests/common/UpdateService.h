#pragma once
// Starts sim/update_service.py (the fake client update service over HTTPS) with a certificate
// made for the test, and switches its behaviour through its control calls. The certificate is
// written beside it (CertPath) for the client to trust.

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class UpdateService
{
public:
    UpdateService() = default;
    ~UpdateService();

    bool Start();
    void Stop();
    int Port() const { return m_port; }
    QString CertPath() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString LogPath() const { return m_dir.filePath(QStringLiteral("requests.log")); }
    QString ErrorText() const { return m_error; }
    // "https://127.0.0.1:<port><path>".
    QString Url(const QString &path) const;
    // Replaces the given switches (a JSON object text); false when the service did not accept.
    bool Configure(const QByteArray &json);
    bool Reset();
    // The logged requests, one JSON object each, oldest first.
    QList<QJsonObject> Requests() const;

private:
    bool Post(const QString &path, const QByteArray &body);

    QTemporaryDir m_dir;
    QProcess *m_process = nullptr;
    int m_port = 0;
    QString m_error;
};
