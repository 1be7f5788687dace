// The request path against the local simulator at 12-way concurrency: requests per second
// and GUI-thread CPU time per reply through the whole client path (controller, workers on
// the web thread, parser on the parse thread, callback on the GUI thread), side by side with
// a bare QNetworkAccessManager pair issuing the same requests from the GUI thread.
// Second group: one POST at a time on a kept-alive connection, the transports side by side:
// the request path's manager (BorvNetworkMgr), a bare QNetworkAccessManager (Nagle on, so the
// body waits for the server's delayed ACK of the header), libcurl with its handle reused, and a
// plain socket writing each request in one write().
// The first group runs again against a loopback server of the benchmark's own that answers each
// request at once (one thread per connection, each answer one write): the simulator is one
// Python process, busy a whole core at about 2,500 replies/s, so against it the request path's
// throughput is the simulator's.
// Third group, requests at rest: one at a time against that server, the next 20 ms after each
// reply (every thread asleep in between), as the resource monitor asks on an idle desktop; the
// voluntary context switches per request of the client's threads (the server's own left out),
// by thread, through the request path and through a bare QNetworkAccessManager on the GUI thread
// (a POST of the same body, and a GET), and through the request path against the simulator.
// After the table, each figure of the request path is printed beside its reference's, with
// their ratio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatioReporter.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

const int kBatch = 480;       // requests per benchmark iteration
const int kConcurrency = 12;  // the client's worker count

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

SimServer *g_sim = nullptr;

// The fast server's threads, left out of the client's context switches.
std::mutex g_serverThreadsMutex;
std::set<long> g_serverThreads;

void AddServerThread()
{
    std::lock_guard<std::mutex> lock(g_serverThreadsMutex);
    g_serverThreads.insert(long(::syscall(SYS_gettid)));
}

class Receiver : public QObject
{
    Q_OBJECT
public:
    void OnReply(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        if (!ok || !data.isObject()) {
            ++failures;
        }
        if (onEach) {
            onEach(ok && data.isObject());
        }
        if (++done == expected) {
            loop.quit();
        }
    }
    int done = 0;
    int expected = 0;
    int failures = 0;
    QEventLoop loop;
    std::function<void(bool)> onEach;  // told of every reply
};

void RunLoop(QEventLoop &loop)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(120000);
    loop.exec();
}

// Answers every request on 127.0.0.1 with the echo call's success at once: one thread per
// connection reads a request (its header, then Content-Length bytes of body) and writes the
// whole answer in one write. Closing it ends every connection and joins its threads.
class FastEchoServer
{
public:
    FastEchoServer() = default;
    FastEchoServer(const FastEchoServer &) = delete;
    FastEchoServer &operator=(const FastEchoServer &) = delete;
    ~FastEchoServer()
    {
        m_stop = true;
        if (m_listen >= 0) {
            ::shutdown(m_listen, SHUT_RDWR);
        }
        if (m_acceptor.joinable()) {
            m_acceptor.join();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_connections) {
            ::shutdown(fd, SHUT_RDWR);
        }
        for (std::thread &thread : m_threads) {
            thread.join();
        }
        for (int fd : m_connections) {
            ::close(fd);
        }
        if (m_listen >= 0) {
            ::close(m_listen);
        }
    }

    bool Start()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
            ::listen(m_listen, 64) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            return false;
        }
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { AcceptLoop(); });
        return true;
    }
    int Port() const { return m_port; }

private:
    void AcceptLoop()
    {
        AddServerThread();
        while (!m_stop) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0) {
                return;
            }
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
            std::lock_guard<std::mutex> lock(m_mutex);
            m_connections.push_back(fd);
            m_threads.emplace_back([fd] { Serve(fd); });
        }
    }

    static void Serve(int fd)
    {
        AddServerThread();
        static const QByteArray body(
            R"({"success":true,"data":{"params":{"limit":10,"name":"Loading bay","offset":0}}})");
        const QByteArray answer =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: keep-alive\r\n"
            "Content-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body;
        QByteArray buffer;
        char chunk[16384];
        for (;;) {
            const int headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const QByteArray header = buffer.left(headerEnd).toLower();
                const int at = header.indexOf("content-length:");
                const int length =
                    at >= 0 ? header.mid(at + 15, header.indexOf('\r', at) - at - 15).trimmed().toInt() : 0;
                if (buffer.size() >= headerEnd + 4 + length) {
                    buffer.remove(0, headerEnd + 4 + length);
                    if (::write(fd, answer.constData(), size_t(answer.size())) != answer.size()) {
                        return;
                    }
                    continue;
                }
            }
            const ssize_t got = ::read(fd, chunk, sizeof(chunk));
            if (got <= 0) {
                return;
            }
            buffer.append(chunk, int(got));
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<int> m_connections;
    std::vector<std::thread> m_threads;
};

FastEchoServer *g_fast = nullptr;

// Points the request path at the server on `port` (the simulator's or the fast one).
void UseServer(int port)
{
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), port,
                                                    QStringLiteral("bench-sid"), false, QString(),
                                                    QStringLiteral("dev"));
}

void ClientPathRun(benchmark::State &state, const char *cpuKey, const char *wallKey)
{
    Json::Value params(Json::objectValue);
    params["limit"] = 10;
    params["offset"] = 0;
    params["name"] = "Loading bay";
    double cpu = 0;
    double wall = 0;
    int failures = 0;
    for (auto _ : state) {
        Receiver receiver;
        receiver.expected = kBatch;
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = ThreadCpuSeconds();
        for (int i = 0; i < kBatch; ++i) {
            SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, params,
                       QSharedPointer<BorvWebApiCallback>(
                           new BorvWebApiCallbackAdapter<Receiver>(&receiver, &Receiver::OnReply)));
        }
        RunLoop(receiver.loop);
        cpu += ThreadCpuSeconds() - cpu0;
        wall += timer.nsecsElapsed() / 1e9;
        failures += receiver.failures + (kBatch - receiver.done);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["gui_cpu_us_per_reply"] = cpu * 1e6 / (state.iterations() * kBatch);
    BenchRatioReporter::SetFigure(cpuKey, cpu * 1e6 / (state.iterations() * kBatch));
    BenchRatioReporter::SetFigure(wallKey, wall * 1e6 / (state.iterations() * kBatch));
    state.counters["failures"] = failures;
}

void BareManagersRun(benchmark::State &state, int port, const char *cpuKey, const char *wallKey)
{
    QNetworkAccessManager managers[2];
    const QByteArray body(
        "api=%22SIM.Test%22&limit=10&method=%22Echo%22&name=%22Loading%20bay%22&offset=0&version=1");
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/%2entry.cgi?api=SIM.Test&method=Echo&version=1")
                       .arg(port)
                       .arg(QString(55, QLatin1Char('_'))));
    double cpu = 0;
    double wall = 0;
    int failures = 0;
    for (auto _ : state) {
        int sent = 0;
        int done = 0;
        QEventLoop loop;
        std::function<void()> sendOne;
        sendOne = [&]() {
            QNetworkRequest request(url);
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            request.setRawHeader("Cookie", "id=bench-sid; did=dev");
            request.setRawHeader("X-BORV-TOKEN", "tok");
            QNetworkReply *reply = managers[sent % 2].post(request, body);
            ++sent;
            QObject::connect(reply, &QNetworkReply::finished, [&, reply]() {
                Json::Value value;
                if (reply->error() != QNetworkReply::NoError ||
                    BorvWebApi::ParseReply(reply->readAll(), value) != 0) {
                    ++failures;
                }
                reply->deleteLater();
                if (++done == kBatch) {
                    loop.quit();
                } else if (sent < kBatch) {
                    sendOne();
                }
            });
        };
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = ThreadCpuSeconds();
        for (int i = 0; i < kConcurrency; ++i) {
            sendOne();
        }
        RunLoop(loop);
        cpu += ThreadCpuSeconds() - cpu0;
        wall += timer.nsecsElapsed() / 1e9;
        failures += kBatch - done;
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["gui_cpu_us_per_reply"] = cpu * 1e6 / (state.iterations() * kBatch);
    BenchRatioReporter::SetFigure(cpuKey, cpu * 1e6 / (state.iterations() * kBatch));
    BenchRatioReporter::SetFigure(wallKey, wall * 1e6 / (state.iterations() * kBatch));
    state.counters["failures"] = failures;
}

void BM_ClientPath(benchmark::State &state)
{
    ClientPathRun(state, "client_cpu", "client_wall");
}

void BM_BareNetworkManager(benchmark::State &state)
{
    BareManagersRun(state, g_sim->Port(), "bare_cpu", "bare_wall");
}

void BM_ClientPath_FastServer(benchmark::State &state)
{
    UseServer(g_fast->Port());
    ClientPathRun(state, "fast_client_cpu", "fast_client_wall");
    UseServer(g_sim->Port());
}

void BM_BareNetworkManager_FastServer(benchmark::State &state)
{
    BareManagersRun(state, g_fast->Port(), "fast_bare_cpu", "fast_bare_wall");
}

// ---- one POST at a time on a kept-alive connection ----------------------------------------

const QByteArray kEchoBody(
    "api=%22SIM.Test%22&limit=10&method=%22Echo%22&name=%22Loading%20bay%22&offset=0&version=1");

QByteArray EchoPath()
{
    return "/webapi/" + QByteArray(55, '_') + "entry.cgi?api=SIM.Test&method=Echo&version=1";
}

QUrl EchoUrl()
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(g_sim->Port()) + QString::fromLatin1(EchoPath()));
}

// The mean time of one POST of the benchmark's run, under `key` for the ratio lines.
class PostTimer
{
public:
    PostTimer(benchmark::State &state, const char *key) : m_state(state), m_key(key) { m_timer.start(); }
    ~PostTimer()
    {
        if (m_state.iterations() > 0) {
            BenchRatioReporter::SetFigure(m_key, m_timer.nsecsElapsed() / 1e3 / m_state.iterations());
        }
    }

private:
    benchmark::State &m_state;
    const char *m_key;
    QElapsedTimer m_timer;
};

void QtSequentialPosts(benchmark::State &state, QNetworkAccessManager &manager, const char *key)
{
    QNetworkRequest request(EchoUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setRawHeader("Cookie", "id=bench-sid; did=dev");
    request.setRawHeader("X-BORV-TOKEN", "tok");
    int failures = 0;
    PostTimer timer(state, key);
    for (auto _ : state) {
        QNetworkReply *reply = manager.post(request, kEchoBody);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) {
            RunLoop(loop);
        }
        Json::Value value;
        failures +=
            reply->error() != QNetworkReply::NoError || BorvWebApi::ParseReply(reply->readAll(), value) != 0;
        delete reply;
    }
    state.counters["failures"] = failures;
}

void BM_KeptAlivePost_RequestPathMgr(benchmark::State &state)
{
    BorvNetworkMgr manager(nullptr, true);
    QtSequentialPosts(state, manager, "post_mgr");
}

void BM_KeptAlivePost_BareQt(benchmark::State &state)
{
    QNetworkAccessManager manager;
    QtSequentialPosts(state, manager, "post_qt");
}

size_t CurlAppend(char *data, size_t size, size_t count, void *target)
{
    static_cast<std::string *>(target)->append(data, size * count);
    return size * count;
}

void BM_KeptAlivePost_Curl(benchmark::State &state)
{
    CURL *curl = curl_easy_init();
    const QByteArray url = EchoUrl().toEncoded();
    std::string answer;
    curl_slist *headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Cookie: id=bench-sid; did=dev");
    headers = curl_slist_append(headers, "X-BORV-TOKEN: tok");
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, kEchoBody.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(kEchoBody.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlAppend);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    int failures = 0;
    {
        PostTimer timer(state, "post_curl");
        for (auto _ : state) {
            answer.clear();
            Json::Value value;
            failures += curl_easy_perform(curl) != CURLE_OK ||
                        BorvWebApi::ParseReply(QByteArray::fromStdString(answer), value) != 0;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    state.counters["failures"] = failures;
}

// The whole request (header and body) in one write(), Nagle left on; reads the answer by its
// Content-Length.
void BM_KeptAlivePost_OneWriteSocket(benchmark::State &state)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(g_sim->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        state.SkipWithError("connect failed");
        ::close(fd);
        return;
    }
    const QByteArray request = "POST " + EchoPath() +
                               " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(g_sim->Port()) +
                               "\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                               "Cookie: id=bench-sid; did=dev\r\nX-BORV-TOKEN: tok\r\nContent-Length: " +
                               QByteArray::number(kEchoBody.size()) + "\r\n\r\n" + kEchoBody;
    int failures = 0;
    QByteArray buffer;
    char chunk[16384];
    PostTimer timer(state, "post_socket");
    for (auto _ : state) {
        if (::write(fd, request.constData(), size_t(request.size())) != request.size()) {
            ++failures;
            break;
        }
        buffer.clear();
        int headerEnd = -1;
        int length = -1;
        while (headerEnd < 0 || buffer.size() < headerEnd + length) {
            const ssize_t got = ::read(fd, chunk, sizeof(chunk));
            if (got <= 0) {
                break;
            }
            buffer.append(chunk, int(got));
            if (headerEnd < 0 && (headerEnd = buffer.indexOf("\r\n\r\n")) >= 0) {
                headerEnd += 4;
                const int at = buffer.toLower().indexOf("content-length:");
                length =
                    at >= 0 ? buffer.mid(at + 15, buffer.indexOf('\r', at) - at - 15).trimmed().toInt() : 0;
            }
        }
        Json::Value value;
        failures += headerEnd < 0 || BorvWebApi::ParseReply(buffer.mid(headerEnd), value) != 0;
    }
    ::close(fd);
    state.counters["failures"] = failures;
}

// ---- requests at rest ---------------------------------------------------------------------

const int kRestRequests = 25;  // per iteration
const int kRestGapMs = 20;

// The voluntary context switches of the process's threads but the fast server's, by thread name
// ("GUI" for the main thread; Qt's HTTP threads share one name).
QMap<QString, qint64> SwitchesByThread()
{
    QMap<QString, qint64> counts;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QString self = QString::number(::getpid());
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        {
            std::lock_guard<std::mutex> lock(g_serverThreadsMutex);
            if (g_serverThreads.count(tid.toLong())) {
                continue;
            }
        }
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!status.open(QIODevice::ReadOnly) || !comm.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString name =
            tid == self ? QStringLiteral("GUI") : QString::fromUtf8(comm.readAll().trimmed());
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:")) {
                counts[name] += line.mid(24).trimmed().toLongLong();
            }
        }
    }
    return counts;
}

// Runs kRestRequests requests per iteration, each sent kRestGapMs after the previous reply;
// `send` sends one and calls its argument with the outcome once the reply is in.
void RestRun(benchmark::State &state, const std::function<void(std::function<void(bool)>)> &send,
             const char *key)
{
    QMap<QString, qint64> total;
    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        int done = 0;
        QTimer gap;
        gap.setSingleShot(true);
        gap.setInterval(kRestGapMs);
        std::function<void(bool)> onReply = [&](bool ok) {
            failures += ok ? 0 : 1;
            if (++done == kRestRequests) {
                loop.quit();
            } else {
                gap.start();
            }
        };
        QObject::connect(&gap, &QTimer::timeout, [&] { send(onReply); });
        const QMap<QString, qint64> before = SwitchesByThread();
        gap.start();
        RunLoop(loop);
        const QMap<QString, qint64> after = SwitchesByThread();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            total[it.key()] += it.value() - before.value(it.key());
        }
    }
    const double requests = double(state.iterations()) * kRestRequests;
    double all = 0;
    for (auto it = total.cbegin(); it != total.cend(); ++it) {
        if (it.value() > 0) {
            state.counters[("switches_" + it.key().simplified().replace(QLatin1Char(' '), QLatin1Char('_')))
                               .toStdString()] = it.value() / requests;
            all += it.value();
        }
    }
    state.counters["switches_per_request"] = all / requests;
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(key, all / requests);
}

QNetworkRequest FastEchoRequest()
{
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(g_fast->Port()) + QString::fromLatin1(EchoPath())));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setRawHeader("Cookie", "id=bench-sid; did=dev");
    request.setRawHeader("X-BORV-TOKEN", "tok");
    return request;
}

void RestClientPathRun(benchmark::State &state, int port, const char *key)
{
    UseServer(port);
    Json::Value params(Json::objectValue);
    params["limit"] = 10;
    params["offset"] = 0;
    params["name"] = "Loading bay";
    Receiver receiver;
    receiver.expected = -1;
    RestRun(
        state,
        [&](std::function<void(bool)> onReply) {
            receiver.onEach = std::move(onReply);
            SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, params,
                       QSharedPointer<BorvWebApiCallback>(
                           new BorvWebApiCallbackAdapter<Receiver>(&receiver, &Receiver::OnReply)));
        },
        key);
    UseServer(g_sim->Port());
}

void BM_RestRequest_ClientPath(benchmark::State &state)
{
    RestClientPathRun(state, g_fast->Port(), "rest_client");
}

// The same against the simulator (its answers as a web server sends them).
void BM_RestRequest_ClientPath_Sim(benchmark::State &state)
{
    RestClientPathRun(state, g_sim->Port(), "rest_client_sim");
}

void BareRestRun(benchmark::State &state, bool post, const char *key)
{
    QNetworkAccessManager manager;
    const QNetworkRequest request = FastEchoRequest();
    RestRun(
        state,
        [&](std::function<void(bool)> onReply) {
            QNetworkReply *reply = post ? manager.post(request, kEchoBody) : manager.get(request);
            QObject::connect(reply, &QNetworkReply::finished, [reply, onReply] {
                Json::Value value;
                const bool ok = reply->error() == QNetworkReply::NoError &&
                                BorvWebApi::ParseReply(reply->readAll(), value) == 0;
                reply->deleteLater();
                onReply(ok);
            });
        },
        key);
}

void BM_RestRequest_BareQtPost(benchmark::State &state)
{
    BareRestRun(state, true, "rest_qt_post");
}

void BM_RestRequest_BareQtGet(benchmark::State &state)
{
    BareRestRun(state, false, "rest_qt_get");
}

BENCHMARK(BM_ClientPath)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BareNetworkManager)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ClientPath_FastServer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BareNetworkManager_FastServer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_KeptAlivePost_RequestPathMgr)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_KeptAlivePost_BareQt)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_KeptAlivePost_Curl)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_KeptAlivePost_OneWriteSocket)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RestRequest_ClientPath)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_RestRequest_ClientPath_Sim)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_RestRequest_BareQtPost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_RestRequest_BareQtGet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The tests' launcher finds the simulator by its source path, from any working folder.
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    FastEchoServer fast;
    if (!fast.Start()) {
        fprintf(stderr, "the loopback echo server did not start\n");
        return 1;
    }
    g_fast = &fast;
    BorvWebApiMgr::CreateInstance();
    // The request path reads the connection from the stores once they are set up, as in the client.
    GlobalStore::InitGlobalStore();
    UseServer(sim.Port());
    GlobalStore::GetGlobalInfo()->SetBorvToken(QStringLiteral("tok"));
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    reporter.AddFigureRatios(
        "Ratios, ours / reference (cost; below 1 is cheaper):", "us",
        {{"GUI CPU per reply, client path / bare QNAM pair", "client_cpu", "bare_cpu"},
         {"time per reply at 12-way, client path / bare QNAM pair", "client_wall", "bare_wall"},
         {"GUI CPU per reply, fast server: client path / bare QNAM pair", "fast_client_cpu", "fast_bare_cpu"},
         {"time per reply at 12-way, fast server: client path / bare QNAM pair", "fast_client_wall",
          "fast_bare_wall"},
         {"kept-alive POST, request-path manager / bare Qt", "post_mgr", "post_qt"},
         {"kept-alive POST, request-path manager / libcurl", "post_mgr", "post_curl"},
         {"kept-alive POST, request-path manager / one-write socket", "post_mgr", "post_socket"}});
    reporter.AddFigureRatios(
        "Context switches per request at rest, ours / reference:", "",
        {{"request path / bare Qt POST on the GUI thread", "rest_client", "rest_qt_post"},
         {"request path / bare Qt GET on the GUI thread", "rest_client", "rest_qt_get"},
         {"request path, simulator / the bench's loopback server", "rest_client_sim", "rest_client"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    return 0;
}

#include "bench_WebApi.moc"
