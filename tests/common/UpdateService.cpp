/*
 * Runs the Python update service as a child process and talks to it over HTTPS. Start() makes the
 * certificate, launches the service and reads the port from its output; Url() and the control
 * calls depend on that port. Configure() and Reset() go through Post(), which blocks in an event
 * loop of its own. Requests() does not ask the service but reads the log file that it was told to
 * write.
 */
#include "tests/common/UpdateService.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

UpdateService::~UpdateService()
{
    Stop();
}

bool UpdateService::Start()
{
    // A second start replaces the running service. The certificate is kept, so a client that
    // already trusts it can go on doing so.
    Stop();
    if (!QFile::exists(CertPath())) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("key.pem")),
                       QStringLiteral("-out"), CertPath(), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            m_error = QString::fromUtf8(openssl.readAllStandardError());
            return false;
        }
    }
    // Requests of an earlier run must not show up in Requests().
    QFile::remove(LogPath());
    m_process = new QProcess();
    // Only the error channel is forwarded to the test's own; standard output stays readable here
    // for the port line.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Our end of its standard input closes when this process ends, even by a crash; the service
    // then stops instead of outliving the test.
    m_process->start(QStringLiteral(VANTORY_PYTHON),
                     {QStringLiteral(VANTORY_SIM_DIR "/update_service.py"), QStringLiteral("--cert"), CertPath(),
                      QStringLiteral("--key"), m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("--log"),
                      LogPath(), QStringLiteral("--exit-on-stdin-eof")});
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("update service did not start");
        return false;
    }
    // The bound applies to each wait for output, not to the whole start. The wait also ends when
    // the service exits.
    while (m_process->waitForReadyRead(20000)) {
        // An incomplete line stays buffered until its end arrives, so a port number is never read
        // in part.
        while (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            if (line.startsWith("LISTENING ")) {
                // "LISTENING " is 10 characters long, so "LISTENING 40123" gives 40123.
                m_port = line.mid(10).toInt();
                return m_port > 0;
            }
        }
    }
    m_error = QStringLiteral("update service did not report its port");
    return false;
}

void UpdateService::Stop()
{
    if (!m_process) {
        return;
    }
    m_process->terminate();
    // A service that does not end on the polite request within 5 seconds is killed, then waited
    // for again before its object is deleted.
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    delete m_process;
    m_process = nullptr;
    m_port = 0;
}

QString UpdateService::Url(const QString &path) const
{
    // The path is put in last, so an escape such as %20 in it is not taken for a place marker.
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path);
}

bool UpdateService::Post(const QString &path, const QByteArray &body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(Url(path))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QSslConfiguration config = request.sslConfiguration();
    // The certificate is trusted for this request alone; the default configuration of the process
    // stays as it is.
    config.addCaCertificates(QSslCertificate::fromPath(CertPath()));
    request.setSslConfiguration(config);
    QNetworkReply *reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the loop when no answer comes. The reply is then unfinished, which counts as a failure
    // below.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    if (!ok) {
        m_error = reply->errorString();
    }
    delete reply;
    return ok;
}

bool UpdateService::Configure(const QByteArray &json)
{
    return Post(QStringLiteral("/__update/config"), json);
}

bool UpdateService::Reset()
{
    // The log is removed even when the call that follows fails.
    QFile::remove(LogPath());
    return Post(QStringLiteral("/__update/reset"), QByteArray("{}"));
}

QList<QJsonObject> UpdateService::Requests() const
{
    QList<QJsonObject> requests;
    QFile file(LogPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return requests;
    }
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The newline at the end of the log leaves an empty last piece, which is no request.
        if (!line.trimmed().isEmpty()) {
            requests.append(QJsonDocument::fromJson(line).object());
        }
    }
    return requests;
}
