#pragma once
// Starts the RTSP camera stand-in (sim/rtsp_camera.py, GStreamer's RTSP server) for a test or a
// benchmark and reads what it reports: the port, then one line per client connection and per
// accepted request ("CLIENT", "DESCRIBE /h264", "TEARDOWN /h264" ...). Its clips are made by
// ffmpeg once into a folder beside the executable and shared by every camera started from there.
//
//     RtspCamera camera;
//     QVERIFY2(camera.Start(), qPrintable(camera.ErrorText()));
//     const QString url = camera.Url("/h264");        // rtsp://127.0.0.1:<port>/h264
//     camera.Kill(); ... camera.Restart();             // the same port again
//
// Used from the thread that created it (the process's output arrives through its event loop,
// which QTRY_ and the waits here run).

#include <QProcess>
#include <QString>
#include <QStringList>

class RtspCamera
{
public:
    static constexpr int kStartTimeoutMs = 120000;  // the first start makes the clips

    struct Options
    {
        QString auth = QStringLiteral("none");  // none, basic, digest
        QString user = QStringLiteral("camuser");
        QString password = QStringLiteral("Pa55word");
        int sessionTimeout = 20;
        bool noUdp = false;
        bool bench = false;
    };

    RtspCamera() = default;
    ~RtspCamera();
    RtspCamera(const RtspCamera &) = delete;
    RtspCamera &operator=(const RtspCamera &) = delete;

    // Starts on a free port; false (ErrorText() tells why) when it printed no LISTENING line.
    bool Start(const Options &options);
    bool Start();
    // Starts again with the same options on the same port.
    bool Restart();
    // Ends the process at once (SIGKILL): the camera vanishes mid-stream.
    void Kill();
    // Ends it politely (SIGTERM).
    void Stop();
    bool IsRunning() const;

    int Port() const { return m_port; }
    // "rtsp://" [userInfo "@"] "127.0.0.1:" port [":" tunnel port] mount
    QString Url(const QString &mount, const QString &userInfo = QString(), bool tunnel = false) const;

    // Every event line so far (the LISTENING line excluded), and how many begin with `prefix`.
    QStringList Events();
    int Count(const QString &prefix);
    void ClearEvents();
    QString ErrorText() const { return m_error; }

    // The folder the clips are made in.
    static QString MediaFolder();

private:
    bool Launch(int port);
    void ReadLines();

    QProcess *m_process = nullptr;
    Options m_options;
    int m_port = 0;
    QStringList m_events;
    QString m_error;
};
