/*
 * Runs the Python simulator as a child process and talks to it over HTTP on the loopback address.
 * Start launches it, WaitForListening takes the port from its standard output, and Health confirms
 * that it answers before Start returns true. The control methods go through ControlCall to Call,
 * which blocks in a local event loop until an answer or a timeout, so other events of the test may
 * run meanwhile. A failed start or call leaves its reason in m_error.
 */
#include "tests/common/SimServer.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace SimServerHelpers {
bool ParseJson(const QByteArray &text, Json::Value *out)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.constData(), text.constData() + text.size(), out, &errors);
}

QByteArray WriteJson(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return QByteArray::fromStdString(Json::writeString(builder, value));
}
}  // namespace SimServerHelpers

SimServer::~SimServer()
{
    Stop();
    delete m_manager;
}

QString SimServer::EntryPath()
{
    return QStringLiteral("/webapi/") + QString(55, QLatin1Char('_')) + QStringLiteral("entry.cgi");
}

bool SimServer::Restart()
{
    // The port that the simulator last reported, not the one asked for, so URLs handed out before
    // remain valid after the restart. If it had chosen 40001, "--port 40001" follows the "--port
    // 0" that Start puts first.
    const int port = m_lastPort;
    QStringList args = m_lastArgs;
    if (port > 0) {
        // The last "--port" wins.
        args << QStringLiteral("--port") << QString::number(port);
    }
    return Start(args);
}

bool SimServer::Start(QStringList extraArgs)
{
    m_lastArgs = extraArgs;
    m_wantHttps = extraArgs.contains(QStringLiteral("--https-port"));
    m_httpsPort = 0;
    // Besides ending an earlier process this sets m_port to 0, which WaitForListening needs to
    // tell whether the first line has come.
    Stop();
    m_error.clear();
    m_process = new QProcess;
    // The simulator's errors (a broken fixture, a handler's traceback) go to the test's output.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args;
    args << QDir(QStringLiteral(VANTORY_SIM_DIR)).filePath(QStringLiteral("vantory_sim.py"))
         << QStringLiteral("--port") << QStringLiteral("0")
         << QStringLiteral("--test-mode")
         // Our end of its standard input closes when this process ends, even by a crash; the
         // simulator then stops instead of outliving the test.
         << QStringLiteral("--exit-on-stdin-eof") << extraArgs;
    // The simulator's media clips belong to the user, not to the temporary home that a test may
    // have given itself: made once, they serve every later test (a test that wants them cold
    // names its own XDG_CACHE_HOME).
    if (!qEnvironmentVariableIsSet("XDG_CACHE_HOME")) {
        // The home is read from the user database, so a changed HOME has no effect on it. Without
        // an entry there the child simply inherits the environment.
        if (const passwd *user = getpwuid(getuid())) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CACHE_HOME"),
                       QString::fromLocal8Bit(user->pw_dir) + QStringLiteral("/.cache"));
            m_process->setProcessEnvironment(env);
        }
    }
    m_process->start(QStringLiteral(VANTORY_PYTHON), args);
    if (!WaitForListening()) {
        Stop();
        return false;
    }
    // Made once and kept over restarts. NoProxy keeps a proxy set for the application from
    // catching the loopback calls.
    if (!m_manager) {
        m_manager = new QNetworkAccessManager;
        m_manager->setProxy(QNetworkProxy::NoProxy);
    }
    if (!Health()) {
        // Call and ControlCall give a reason for a missing or unreadable answer; this text serves
        // an answer that arrived but does not report success.
        if (m_error.isEmpty())
            m_error = QStringLiteral("the simulator does not answer /__sim/health");
        Stop();
        return false;
    }
    return true;
}

// Each pass handles a waiting line, then an ended process, then the timeout, and sleeps only when
// none applies. With HTTPS asked for, two lines are needed, the plain port first. Any other line
// is an error.
bool SimServer::WaitForListening()
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(m_process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    QObject::connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    QObject::connect(m_process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(START_TIMEOUT_MS);
    while (true) {
        // Looked at before sleeping, since lines already buffered cause no further signal, and
        // before the process state, so that the output of a process that has ended is still read.
        if (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            if (line.startsWith("LISTENING ")) {
                bool ok = false;
                // "LISTENING " has 10 characters, so "LISTENING 40001" gives 40001. The HTTPS line
                // does not match this prefix, as it has an underscore where the space is.
                const int port = line.mid(10).toInt(&ok);
                if (ok && port > 0 && port < 65536) {
                    m_port = port;
                    m_lastPort = port;
                    if (!m_wantHttps)
                        return true;
                    // The second line may already be buffered, so it is looked for before
                    // sleeping.
                    continue;
                }
            }
            if (m_port > 0 && line.startsWith("LISTENING_HTTPS ")) {
                bool ok = false;
                const int port = line.mid(16).toInt(&ok);
                if (ok && port > 0 && port < 65536) {
                    m_httpsPort = port;
                    return true;
                }
            }
            m_error = QStringLiteral("unexpected output from the simulator: ") + QString::fromUtf8(line);
            return false;
        }
        // Checked before the loop runs, because a failed start may have been signalled before the
        // connections above were made.
        if (m_process->state() == QProcess::NotRunning) {
            m_error = m_process->error() == QProcess::FailedToStart
                          ? QStringLiteral("the simulator did not start: ") + m_process->errorString()
                          : QStringLiteral("the simulator ended before listening (exit code %1)")
                                .arg(m_process->exitCode());
            return false;
        }
        // The single-shot timer is started once, so the limit covers the whole start and not each
        // line.
        if (!timer.isActive()) {
            m_error = QStringLiteral("the simulator printed no LISTENING line in time");
            return false;
        }
        loop.exec();
    }
}

// Can be called at any time, also twice. It leaves m_lastPort and m_lastArgs alone, which Restart
// needs, and can block for two STOP_TIMEOUT_MS when the process does not react to terminate.
void SimServer::Stop()
{
    m_port = 0;
    m_httpsPort = 0;
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(STOP_TIMEOUT_MS)) {
            m_process->kill();
            m_process->waitForFinished(STOP_TIMEOUT_MS);
        }
    }
    delete m_process;
    m_process = nullptr;
}

bool SimServer::IsRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString SimServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QUrl SimServer::Url(const QString &path) const
{
    return QUrl(BaseUrl() + path);
}

QUrl SimServer::EntryUrl() const
{
    return Url(EntryPath());
}

// Sends one request and waits for its end. Both outputs are cleared first, so a status of 0 means
// that no HTTP answer came. They are optional and may be null.
bool SimServer::Call(const QByteArray &method, const QString &path, const QByteArray &body, int *status,
                     QByteArray *replyBody)
{
    if (status)
        *status = 0;
    if (replyBody)
        replyBody->clear();
    if (!IsRunning() || !m_manager) {
        m_error = QStringLiteral("the simulator is not running");
        return false;
    }
    QNetworkRequest request(Url(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply *reply = m_manager->sendCustomRequest(request, method, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(CALL_TIMEOUT_MS);
    // A reply that is already finished would not signal again, and the loop would then run until
    // the timer.
    if (!reply->isFinished())
        loop.exec();
    bool ok = false;
    if (!reply->isFinished()) {
        m_error = QStringLiteral("%1 %2: no answer in time").arg(QString::fromLatin1(method), path);
        reply->abort();
    } else {
        // Filled for HTTP errors too: Qt reports a 400 as an error, yet its body holds the reason
        // that ControlCall passes on.
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (replyBody)
            *replyBody = reply->readAll();
        ok = reply->error() == QNetworkReply::NoError;
        if (!ok)
            m_error =
                QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(method), path, reply->errorString());
    }
    // Deleting directly is fine here, as the code is outside any signal of the reply.
    delete reply;
    return ok;
}

bool SimServer::ControlCall(const QByteArray &method, const QString &path, const QByteArray &body,
                            Json::Value *reply)
{
    int status = 0;
    QByteArray text;
    const bool sent = Call(method, path, body, &status, &text);
    *reply = Json::Value();
    // Parsed even when the call failed, to get at the reason in an error answer. If that body is
    // empty or no JSON, the m_error set by Call stays.
    if (!SimServerHelpers::ParseJson(text, reply)) {
        if (sent)
            m_error = QStringLiteral("%1: the answer is no JSON").arg(path);
        *reply = Json::Value();
        return false;
    }
    if (!sent) {
        // A refused script comes back as 400 with the reason in "error".
        if (reply->isObject() && (*reply)["error"].isString())
            m_error = QString::fromStdString((*reply)["error"].asString());
        return false;
    }
    return true;
}

// A null body is sent as an empty one, not as the text "null". The result is null on failure, and
// m_error then tells why.
Json::Value SimServer::Control(const QByteArray &method, const QString &path, const Json::Value &body)
{
    Json::Value reply;
    if (!ControlCall(method, path, body.isNull() ? QByteArray() : SimServerHelpers::WriteJson(body), &reply))
        return Json::Value();
    return reply;
}

bool SimServer::AddClip(int camId, int width, int height, int fps, int seconds)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = camId;
    recipe["video"] = "h264";
    recipe["width"] = width;
    recipe["height"] = height;
    recipe["fps"] = fps;
    // One group is as long as one second of video: 25 frames at 25 fps.
    recipe["gop"] = fps;
    recipe["seconds"] = seconds;
    const Json::Value reply = Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe);
    // isObject comes first because looking up a name in an array or a string throws in JsonCpp.
    return reply.isObject() && reply["success"].isBool() && reply["success"].asBool();
}

// An empty log is an empty array; null means that the log could not be read.
Json::Value SimServer::Log()
{
    Json::Value reply;
    if (!ControlCall("GET", QStringLiteral("/__sim/log"), QByteArray(), &reply) || !reply.isArray())
        return Json::Value();
    return reply;
}

bool SimServer::Script(const Json::Value &scripts)
{
    Json::Value reply;
    return ControlCall("POST", QStringLiteral("/__sim/script"), SimServerHelpers::WriteJson(scripts),
                       &reply) &&
           reply.isObject() && reply["success"].asBool();
}

bool SimServer::Reset()
{
    Json::Value reply;
    return ControlCall("POST", QStringLiteral("/__sim/reset"), QByteArray(), &reply) && reply.isObject() &&
           reply["success"].asBool();
}

// Goes through Call, so it needs a running process and m_manager; that is why Start creates the
// manager before asking.
bool SimServer::Health()
{
    Json::Value reply;
    return ControlCall("GET", QStringLiteral("/__sim/health"), QByteArray(), &reply) && reply.isObject() &&
           reply["success"].asBool();
}
