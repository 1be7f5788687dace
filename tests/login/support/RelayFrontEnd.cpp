/*
 * Runs the relay service script over HTTPS and learns its ports from what it prints. Start makes
 * the certificate if needed, launches the script and reads its output up to the "LISTENING " line,
 * which decides success. MakeCertificate and Start leave the reason for a failed openssl run or
 * launch in m_error.
 */
#include "RelayFrontEnd.h"

#include <QFile>

RelayFrontEnd::~RelayFrontEnd()
{
    Stop();
}

bool RelayFrontEnd::MakeCertificate()
{
    // A restart keeps the same certificate, so a client that was given it earlier can still use
    // it.
    if (QFile::exists(CertPath()))
        return true;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"), CertPath(),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        m_error = QString::fromUtf8(openssl.readAllStandardError());
        return false;
    }
    return true;
}

bool RelayFrontEnd::Start(const QStringList &extraArgs)
{
    Stop();
    if (!MakeCertificate())
        return false;
    // The log path is the same for each run, so the old file goes first and the log holds only
    // this run's requests.
    QFile::remove(LogPath());
    m_sitePorts.clear();
    m_forwardPort = 0;
    m_process = new QProcess();
    QStringList args{QStringLiteral(VANTORY_SIM_DIR "/relay_service.py"),
                     QStringLiteral("--cert"),
                     CertPath(),
                     QStringLiteral("--key"),
                     m_dir.filePath(QStringLiteral("key.pem")),
                     QStringLiteral("--log"),
                     LogPath()};
    args << extraArgs;
    m_process->start(QStringLiteral(VANTORY_PYTHON), args);
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("front end did not start");
        return false;
    }
    // "LISTENING " returns at once, so the script has to print "SITES" and "FORWARD " before it
    // for their ports to be picked up here.
    while (m_process->waitForReadyRead(20000)) {
        while (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            if (line.startsWith("SITES")) {
                m_sitePorts.clear();
                // "SITES 5001 5002" gives the words 5001 and 5002, in that order. A bare "SITES"
                // splits into one empty word, which is skipped, so the list stays empty.
                for (const QByteArray &word : line.mid(5).simplified().split(' ')) {
                    if (!word.isEmpty())
                        m_sitePorts.append(word.toInt());
                }
            } else if (line.startsWith("FORWARD ")) {
                m_forwardPort = line.mid(8).toInt();
            } else if (line.startsWith("LISTENING ")) {
                m_port = line.mid(10).toInt();
                return m_port > 0;
            }
        }
    }
    // Reached when 20 seconds pass without output or the process ends before it reported its port.
    m_error = QString::fromUtf8(m_process->readAllStandardError());
    return false;
}

void RelayFrontEnd::Stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    delete m_process;
    m_process = nullptr;
}
