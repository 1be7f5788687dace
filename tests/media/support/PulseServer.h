#pragma once
// A private PulseAudio daemon for the audio device tests: null sinks only (their monitors
// serve as microphones), its socket and state in a temporary folder of its own, so that tests
// running at the same time never share a server. Start points this process's PulseAudio
// clients (Qt Multimedia, pactl, parec) at it; call it before the first Qt Multimedia call,
// which connects once per process. PointAtNoServer instead makes the process see no sound
// server at all.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class PulseServer
{
public:
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer &) = delete;
    PulseServer &operator=(const PulseServer &) = delete;

    // Starts the daemon with one null sink per name (48000 Hz, two channels, 16 bits), makes
    // the first sink and its monitor the defaults and waits until the server answers.
    bool Start(const QStringList &sinks);
    void Stop();
    // Runs pactl with the arguments; its standard output (empty on failure, see Error).
    QString Pactl(const QStringList &args);
    // The index of a sink or source by name, -1 when unknown.
    int SinkIndex(const QString &name);
    int SourceIndex(const QString &name);
    // The sink (or source) index of every playing (recording) stream.
    QList<int> SinkInputSinks();
    QList<int> SourceOutputSources();
    QString Error() const { return m_error; }

    // Starts recording a source as raw 48000 Hz stereo signed 16-bit into `recorder`.
    void StartRecording(QProcess &recorder, const QString &source);

    // Points this process at a socket nobody listens on, without starting a daemon on demand.
    static void PointAtNoServer(const QString &folder);

private:
    static void WriteClientConfig(const QString &folder);

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_error;
};
