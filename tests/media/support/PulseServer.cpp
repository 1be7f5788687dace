/*
 * Runs pulseaudio as a child process and questions it through the pactl command. Two environments
 * are involved: the daemon gets its own, pointing into the temporary folder, while this process's
 * variables are changed so that its clients and the pactl and parec children find the daemon's
 * socket. Start therefore launches the daemon, sets the client variables, and only then polls with
 * pactl. The index and stream queries each run pactl once and pick columns from its short
 * listings.
 */
#include "PulseServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

PulseServer::PulseServer() = default;

PulseServer::~PulseServer()
{
    Stop();
}

void PulseServer::WriteClientConfig(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("client.conf"));
    QFile file(path);
    // Without this setting a client that finds no server could start a daemon of its own.
    if (file.open(QIODevice::WriteOnly))
        file.write("autospawn = no\n");
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(path));
}

void PulseServer::PointAtNoServer(const QString &folder)
{
    WriteClientConfig(folder);
    // Nothing here creates a socket named "none", so connecting to it fails.
    qputenv("PULSE_SERVER",
            QFile::encodeName(QStringLiteral("unix:") + QDir(folder).filePath(QStringLiteral("none"))));
}

bool PulseServer::Start(const QStringList &sinks)
{
    if (!m_dir.isValid() || sinks.isEmpty()) {
        m_error = QStringLiteral("no folder or no sink");
        return false;
    }
    const QDir dir(m_dir.path());
    dir.mkpath(QStringLiteral("runtime"));
    dir.mkpath(QStringLiteral("config"));
    const QString socket = dir.filePath(QStringLiteral("runtime/native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With its home, runtime and configuration folders moved, the daemon keeps away from the
    // settings and state of the user who runs the tests.
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir.filePath(QStringLiteral("runtime")));
    // The copied environment may hold a PULSE_SERVER set by an earlier Start or PointAtNoServer.
    env.remove(QStringLiteral("PULSE_SERVER"));
    // -n skips the default start-up script, so only the modules named with -L are loaded. The idle
    // time of -1 keeps the daemon running while no client is connected, and anonymous access
    // spares the clients the authentication cookie.
    QStringList args{QStringLiteral("-n"),
                     QStringLiteral("--daemonize=no"),
                     QStringLiteral("--system=no"),
                     QStringLiteral("--exit-idle-time=-1"),
                     QStringLiteral("--use-pid-file=no"),
                     QStringLiteral("--disable-shm=yes"),
                     QStringLiteral("--high-priority=no"),
                     QStringLiteral("--realtime=no"),
                     QStringLiteral("--log-target=stderr"),
                     QStringLiteral("--log-level=error"),
                     QStringLiteral("-L"),
                     QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)};
    for (const QString &sink : sinks) {
        args << QStringLiteral("-L")
             << QStringLiteral("module-null-sink sink_name=%1 rate=48000 channels=2 format=s16le").arg(sink);
    }
    m_daemon.setProcessEnvironment(env);
    // The daemon's log goes to the test's own error output, so it is not part of Error().
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.start(QStringLiteral("pulseaudio"), args);
    if (!m_daemon.waitForStarted(10000)) {
        m_error = QStringLiteral("pulseaudio did not start: ") + m_daemon.errorString();
        return false;
    }
    // This must come before the first Pactl call, whose child process inherits both variables.
    WriteClientConfig(m_dir.path());
    qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket));
    // The daemon is another process: its socket appears when it is ready.
    QElapsedTimer waited;
    waited.start();
    // Each failed try puts pactl's message into m_error, and a later success does not clear it:
    // Error() has a meaning only after a failed call. The loop also ends early when the daemon has
    // exited, instead of using up the 20 seconds.
    while (Pactl({QStringLiteral("info")}).isEmpty()) {
        if (waited.elapsed() > 20000 || m_daemon.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("pulseaudio does not answer");
            return false;
        }
        QThread::msleep(50);
    }
    Pactl({QStringLiteral("set-default-sink"), sinks.first()});
    // PulseAudio names the monitor source of a sink after the sink, with ".monitor" added.
    Pactl({QStringLiteral("set-default-source"), sinks.first() + QStringLiteral(".monitor")});
    return true;
}

void PulseServer::Stop()
{
    // Lets Stop be called again, as the destructor does after an explicit Stop.
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    // A polite request first, and a kill after 5 seconds. The daemon has to be gone before m_dir
    // is destroyed and removes the folder it works in.
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

QString PulseServer::Pactl(const QStringList &args)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), args);
    if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit ||
        pactl.exitCode() != 0) {
        m_error = QString::fromLocal8Bit(pactl.readAllStandardError());
        return QString();
    }
    const QString out = QString::fromLocal8Bit(pactl.readAllStandardOutput());
    // Commands without output still report success.
    return out.isEmpty() ? QStringLiteral(" ") : out;
}

namespace {
// Column `column` of every line of a short pactl listing whose name column matches, or of
// every line when `name` is empty.
QList<int> ShortColumn(const QString &listing, int column, int nameColumn = -1,
                       const QString &name = QString())
{
    QList<int> values;
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // This also drops the single space that Pactl returns for an empty listing: it has one
        // field, and the callers all need column 1.
        if (fields.size() <= qMax(column, nameColumn))
            continue;
        if (nameColumn >= 0 && fields[nameColumn] != name)
            continue;
        values << fields[column].toInt();
    }
    return values;
}
}  // namespace

int PulseServer::SinkIndex(const QString &name)
{
    // The short listing has the index in column 0 and the name in column 1. When pactl fails the
    // list is empty too, so -1 can also mean that no answer came.
    const QList<int> found = ShortColumn(
        Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")}), 0, 1, name);
    return found.isEmpty() ? -1 : found.first();
}

int PulseServer::SourceIndex(const QString &name)
{
    const QList<int> found = ShortColumn(
        Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")}), 0, 1, name);
    return found.isEmpty() ? -1 : found.first();
}

QList<int> PulseServer::SinkInputSinks()
{
    // For a stream, column 1 is the index of the sink it plays to, comparable with SinkIndex. Two
    // streams on one sink give its index twice.
    return ShortColumn(
        Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}), 1);
}

QList<int> PulseServer::SourceOutputSources()
{
    return ShortColumn(
        Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")}), 1);
}

void PulseServer::StartRecording(QProcess &recorder, const QString &source)
{
    // The recorder stays with the caller, who reads and ends it. This format yields 48000 * 2 * 2
    // = 192000 bytes per second.
    recorder.start(
        QStringLiteral("parec"),
        {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
         QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20"), QStringLiteral("-d"), source});
    recorder.waitForStarted(10000);
}
