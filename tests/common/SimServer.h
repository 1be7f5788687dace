#pragma once
// Starts the local recording-server simulator (sim/vantory_sim.py) for one test executable and
// talks to its test-control interface. Each instance gets its own free port, so test
// executables can run in parallel.
//
//     SimServer sim;
//     QVERIFY(sim.Start());
//     QVERIFY(sim.Script(reply));           // POST /__sim/script
//     ... client code against sim.BaseUrl() ...
//     Json::Value log = sim.Log();           // GET /__sim/log
#include <json/json.h>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

class SimServer
{
public:
    // Bounds of the waits (ms): start-up until "LISTENING <port>", one control call, stop. A
    // control call may make media fixtures with ffmpeg, which takes long on a loaded machine.
    static constexpr int START_TIMEOUT_MS = 30000;
    static constexpr int CALL_TIMEOUT_MS = 120000;
    static constexpr int STOP_TIMEOUT_MS = 5000;

    SimServer() = default;
    ~SimServer();
    SimServer(const SimServer &) = delete;
    SimServer &operator=(const SimServer &) = delete;

    // Starts the simulator with "--port 0 --test-mode" plus extraArgs, waits for its
    // "LISTENING <port>" line and checks that /__sim/health answers. False (and the process
    // stopped) on any failure; ErrorText() tells why.
    bool Start(QStringList extraArgs = {});
    // Ends the process: terminate, then kill when it has not ended within STOP_TIMEOUT_MS.
    void Stop();
    // Starts the simulator again on the port (and with the arguments) of the last start, as
    // a server restarted in place; its state is the fixture's again.
    bool Restart();
    bool IsRunning() const;

    int Port() const { return m_port; }
    // The HTTPS port (self-signed certificate) when Start() was given "--https-port 0"; else 0.
    int HttpsPort() const { return m_httpsPort; }
    // "http://127.0.0.1:<port>"
    QString BaseUrl() const;
    // BaseUrl() + path; path starts with "/".
    QUrl Url(const QString &path) const;
    // The web-API entry URL (without query).
    QUrl EntryUrl() const;
    static QString EntryPath();

    // The request log (a JSON array; null on failure).
    Json::Value Log();
    // Adds one script object or an array of them; true when the simulator accepted them.
    bool Script(const Json::Value &scripts);
    // Clears log and scripts, reloads the fixture state, releases hanging requests.
    bool Reset();
    // True when /__sim/health answers with success.
    bool Health();

    QString ErrorText() const { return m_error; }

    // One call of a test-control endpoint of a handler module ("/__sim/<name>") with a JSON
    // body (none when null): the JSON answer, or null when the call failed.
    Json::Value Control(const QByteArray &method, const QString &path,
                        const Json::Value &body = Json::Value());
    // Registers an H.264 clip of that size and frame rate (a key frame a second, `seconds` long)
    // as the camera's streamed video; true when the simulator took it.
    bool AddClip(int camId, int width, int height, int fps, int seconds = 4);

    // One synchronous HTTP call to the simulator (method "GET" or "POST"), bounded by
    // CALL_TIMEOUT_MS. Returns false on a network error or time-out; status and body are
    // filled with what arrived.
    bool Call(const QByteArray &method, const QString &path, const QByteArray &body, int *status,
              QByteArray *replyBody);

private:
    bool WaitForListening();
    bool ControlCall(const QByteArray &method, const QString &path, const QByteArray &body,
                     Json::Value *reply);

    QProcess *m_process = nullptr;
    QNetworkAccessManager *m_manager = nullptr;
    int m_port = 0;
    int m_httpsPort = 0;
    bool m_wantHttps = false;
    QStringList m_lastArgs;
    int m_lastPort = 0;
    QString m_error;
};
