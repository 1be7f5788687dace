/*
 * Runs the responder script as a child process and talks to it through the lines it prints. Start
 * reads the port from the "LISTENING " line and stores it in the settings; WaitForQueries later
 * gathers the "QUERY " lines from the same output. Reads block with a time limit, so no event loop
 * has to run.
 */
#include "LanResponder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSettings>

#include "login/RelaySettings.h"

LanResponder::~LanResponder()
{
    Stop();
}

bool LanResponder::Start(const QByteArray &answersJson)
{
    Stop();
    QFile file(m_dir.filePath(QStringLiteral("answers.json")));
    if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(answersJson);
    file.close();
    m_queries.clear();
    m_process = new QProcess();
    m_process->start(QStringLiteral(VANTORY_PYTHON),
                     {QStringLiteral(VANTORY_SIM_DIR "/lan_responder.py"), QStringLiteral("--answers"),
                      file.fileName(), QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_process->waitForStarted(10000))
        return false;
    // Ends once a port is known, or when 20 seconds bring no output or the process exits.
    // "LISTENING 40123" gives 40123; other lines are dropped.
    while (m_port == 0 && m_process->waitForReadyRead(20000)) {
        while (m_port == 0 && m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            bool isNumber = false;
            const int port = line.startsWith("LISTENING ") ? line.mid(10).toInt(&isNumber) : 0;
            if (isNumber && port > 0)
                m_port = port;
        }
    }
    if (m_port == 0)
        return false;
    QSettings settings(RelaySettings::kOrganisation, RelaySettings::kApplication);
    settings.setValue(RelaySettings::kLanPortKey, m_port);
    settings.sync();
    return true;
}

void LanResponder::Stop()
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
    // Start's read loops run only while the port is 0, so a restart depends on this reset.
    m_port = 0;
}

void LanResponder::ReadLines()
{
    while (m_process && m_process->canReadLine()) {
        const QByteArray line = m_process->readLine().trimmed();
        if (line.startsWith("QUERY "))
            m_queries << QString::fromLatin1(line.mid(6));
    }
}

QStringList LanResponder::WaitForQueries(int waitMs)
{
    // Lines may already be buffered, and waitForReadyRead would wait for new output instead of
    // reporting them.
    ReadLines();
    const QDeadlineTimer deadline(waitMs);
    while (m_process && m_queries.isEmpty() && !deadline.hasExpired() &&
           m_process->waitForReadyRead(int(deadline.remainingTime())))
        ReadLines();
    return m_queries;
}
