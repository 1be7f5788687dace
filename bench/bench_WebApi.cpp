// The request path against the local simulator at 12-way concurrency: requests per second
// and GUI-thread CPU time per reply through the whole client path (controller, workers on
// the web thread, parser on the parse thread, callback on the GUI thread), side by side with
// a bare QNetworkAccessManager pair issuing the same requests from the GUI thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>

#include <time.h>

#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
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

class Sim
{
public:
    bool Start()
    {
        const QString simDir =
            QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../sim"));
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QDir(simDir).filePath(QStringLiteral("vantory_sim.py")), QStringLiteral("--port"),
                         QStringLiteral("0")});
        if (!m_process.waitForStarted(10000)) {
            return false;
        }
        QByteArray out;
        while (!out.contains('\n') && m_process.waitForReadyRead(30000)) {
            out += m_process.readAllStandardOutput();
        }
        const QList<QByteArray> words = out.trimmed().split(' ');
        if (words.size() != 2 || words[0] != "LISTENING") {
            return false;
        }
        port = words[1].toInt();
        return port > 0;
    }
    ~Sim()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    int port = 0;

private:
    QProcess m_process;
};

Sim *g_sim = nullptr;

class Receiver : public QObject
{
    Q_OBJECT
public:
    void OnReply(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        if (!ok || !data.isObject()) {
            ++failures;
        }
        if (++done == expected) {
            loop.quit();
        }
    }
    int done = 0;
    int expected = 0;
    int failures = 0;
    QEventLoop loop;
};

void RunLoop(QEventLoop &loop)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(120000);
    loop.exec();
}

void BM_ClientPath(benchmark::State &state)
{
    Json::Value params(Json::objectValue);
    params["limit"] = 10;
    params["offset"] = 0;
    params["name"] = "Loading bay";
    double cpu = 0;
    int failures = 0;
    for (auto _ : state) {
        Receiver receiver;
        receiver.expected = kBatch;
        const double cpu0 = ThreadCpuSeconds();
        for (int i = 0; i < kBatch; ++i) {
            SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, params,
                       QSharedPointer<BorvWebApiCallback>(
                           new BorvWebApiCallbackAdapter<Receiver>(&receiver, &Receiver::OnReply)));
        }
        RunLoop(receiver.loop);
        cpu += ThreadCpuSeconds() - cpu0;
        failures += receiver.failures + (kBatch - receiver.done);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["gui_cpu_us_per_reply"] = cpu * 1e6 / (state.iterations() * kBatch);
    state.counters["failures"] = failures;
}

void BM_BareNetworkManager(benchmark::State &state)
{
    QNetworkAccessManager managers[2];
    const QByteArray body(
        "api=%22SIM.Test%22&limit=10&method=%22Echo%22&name=%22Loading%20bay%22&offset=0&version=1");
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/%2entry.cgi?api=SIM.Test&method=Echo&version=1")
                       .arg(g_sim->port)
                       .arg(QString(55, QLatin1Char('_'))));
    double cpu = 0;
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
        const double cpu0 = ThreadCpuSeconds();
        for (int i = 0; i < kConcurrency; ++i) {
            sendOne();
        }
        RunLoop(loop);
        cpu += ThreadCpuSeconds() - cpu0;
        failures += kBatch - done;
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["gui_cpu_us_per_reply"] = cpu * 1e6 / (state.iterations() * kBatch);
    state.counters["failures"] = failures;
}

BENCHMARK(BM_ClientPath)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BareNetworkManager)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sim sim;
    if (!sim.Start()) {
        fprintf(stderr, "simulator did not start\n");
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    // The request path reads the connection from the stores once they are set up, as in the client.
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.port,
                                                    QStringLiteral("bench-sid"), false, QString(),
                                                    QStringLiteral("dev"));
    GlobalStore::GetGlobalInfo()->SetBorvToken(QStringLiteral("tok"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    return 0;
}

#include "bench_WebApi.moc"
