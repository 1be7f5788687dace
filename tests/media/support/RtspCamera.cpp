/*
 * Runs the camera script as a child process and turns its standard output into a list of event
 * lines. Start and Restart both go through Launch, which waits for the line naming the port; later
 * output is fetched by ReadLines whenever events are asked for or the process is ended. A null
 * m_process means there is no camera. The port, options and events outlive the process, which is
 * what lets Restart bring the camera back at the same address.
 */
#include "RtspCamera.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

RtspCamera::~RtspCamera()
{
    Stop();
}

QString RtspCamera::MediaFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rtsp-camera-media"));
}

bool RtspCamera::Start(const Options &options)
{
    m_options = options;
    return Launch(0);
}

bool RtspCamera::Start()
{
    return Start(Options());
}

// The 10 seconds are checked only between attempts, and one Launch may itself wait up to
// kStartTimeoutMs, so the call can take longer. Events from before the restart stay in the list.
bool RtspCamera::Restart()
{
    const int port = m_port;
    Stop();
    // The old process's port can stay unavailable for a moment after it ended.
    QDeadlineTimer deadline(10000);
    while (!Launch(port)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

bool RtspCamera::Launch(int port)
{
    Stop();
    m_error.clear();
    m_process = new QProcess;
    // The script's error output goes to the test's own, so only standard output is searched for
    // lines here.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QDir(QStringLiteral(VANTORY_SIM_DIR)).filePath(QStringLiteral("rtsp_camera.py")),
                     QStringLiteral("--port"),
                     QString::number(port),
                     QStringLiteral("--media"),
                     MediaFolder(),
                     QStringLiteral("--auth"),
                     m_options.auth,
                     QStringLiteral("--user"),
                     m_options.user,
                     QStringLiteral("--password"),
                     m_options.password,
                     QStringLiteral("--session-timeout"),
                     QString::number(m_options.sessionTimeout),
                     QStringLiteral("--exit-on-stdin-eof")};
    if (m_options.noUdp)
        args << QStringLiteral("--no-udp");
    if (m_options.bench)
        args << QStringLiteral("--bench");
    m_process->start(QStringLiteral(VANTORY_PYTHON), args);
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        while (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            if (line.startsWith("LISTENING ")) {
                // "LISTENING " is 10 characters long, so "LISTENING 8554" gives 8554. Text that is
                // no number gives 0 and counts as a failed start.
                m_port = line.mid(10).toInt();
                return m_port > 0;
            }
            m_events << QString::fromUtf8(line);
        }
        if (m_process->state() == QProcess::NotRunning) {
            m_error =
                QStringLiteral("the camera ended before listening (exit code %1)").arg(m_process->exitCode());
            delete m_process;
            m_process = nullptr;
            return false;
        }
        // Waits in short steps so that an early exit or the deadline is noticed even when nothing
        // is printed.
        m_process->waitForReadyRead(100);
    }
    m_error = QStringLiteral("the camera printed no LISTENING line in time");
    Stop();
    return false;
}

void RtspCamera::Kill()
{
    if (!m_process)
        return;
    // Lines still buffered in the QProcess would be lost with it, so they are moved to m_events
    // first.
    ReadLines();
    m_process->kill();
    m_process->waitForFinished(5000);
    delete m_process;
    m_process = nullptr;
}

// Does nothing without a process, so Launch and the destructor can call it unconditionally. A
// camera that ignores the polite request for 5 seconds is killed.
void RtspCamera::Stop()
{
    if (!m_process)
        return;
    ReadLines();
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    delete m_process;
    m_process = nullptr;
}

bool RtspCamera::IsRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString RtspCamera::Url(const QString &mount, const QString &userInfo, bool tunnel) const
{
    QString url = QStringLiteral("rtsp://");
    if (!userInfo.isEmpty())
        url += userInfo + QLatin1Char('@');
    url += QStringLiteral("127.0.0.1:%1").arg(m_port);
    // The camera serves the HTTP tunnel on its RTSP port.
    if (tunnel)
        url += QStringLiteral(":%1").arg(m_port);
    return url + mount;
}

void RtspCamera::ReadLines()
{
    if (!m_process)
        return;
    // A wait of 0 ms collects output that has already arrived without needing the event loop. An
    // unfinished line stays buffered until its end comes.
    m_process->waitForReadyRead(0);
    while (m_process->canReadLine())
        m_events << QString::fromUtf8(m_process->readLine().trimmed());
}

QStringList RtspCamera::Events()
{
    ReadLines();
    return m_events;
}

// This is a plain prefix match: "DESCRIBE /h264" would also count a mount named "/h264b".
int RtspCamera::Count(const QString &prefix)
{
    int count = 0;
    for (const QString &line : Events())
        count += line.startsWith(prefix);
    return count;
}

void RtspCamera::ClearEvents()
{
    // Fetches pending lines before clearing, or they would turn up as new events afterwards.
    ReadLines();
    m_events.clear();
}
