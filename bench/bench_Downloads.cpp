// Downloads and client settings, each beside a bare Qt reference in the same run:
// - FileDownloader streaming a 256 MiB recording from the simulator on loopback (the body made
//   by the simulator at start), beside a bare QNetworkAccessManager GET of the same call written
//   with QFile: throughput (bytes_per_second, real time), CPU per MiB of the whole process, and
//   the bytes the downloader still writes after a Pause from another thread.
// - Building and saving a ClientSettings (every key, a protected proxy password), beside bare
//   QSettings reading and writing the same keys.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>

#include "BenchRatioReporter.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/DownloadTask.h"
#include "desktop/download/FileDownloader.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvConnectionInfo.h"
#include "webapi/BorvWebApi.h"

namespace {

// 256 * 1048576 is 268435456 bytes. Both download benchmarks compare the finished file with this
// size, and main asks the simulator for a body of exactly this length.
const qint64 kBodySize = 256LL * 1048576;
// A double, so kBodySize / kMiB is a floating-point 256.0 in the counters.
const double kMiB = 1048576.0;

// This and g_dir point at locals of main, which sets them before the benchmarks run; the helpers
// below use them without a null check.
SimServer *g_sim = nullptr;
QTemporaryDir *g_dir = nullptr;
QString g_sid;

// Sums user and system time over all threads of the process, so work on the download thread counts
// too. 1 s 500000 us of user time plus 0 s 250000 us of system time gives 1000 + 750 = 1750 ms.
// Callers use the difference of two readings.
double ProcessCpuMs()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

BorvConnectionInfo Destination()
{
    BorvConnectionInfo destination;
    destination.connection.host = QStringLiteral("127.0.0.1");
    destination.connection.port = g_sim->Port();
    destination.session.sid = g_sid;
    return destination;
}

// Makes a fresh waiting task for each run. The eventId "big" has to match the name main registers
// with the simulator, and the benchmarks look for the result under g_dir with this same fileName.
DownloadTaskPtr RecordingTask(const QString &fileName)
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_RECORDING;
    info.m_FileName = fileName;
    info.m_DownloadPath = g_dir->path();
    info.m_JsonParams["eventId"] = "big";
    info.m_Status = DOWNLOAD_TASK_WAITING;
    return DownloadTaskPtr(new DownloadTask(info));
}

// One whole download through a downloader on the download thread; true on success.
bool Download(FileDownloader *downloader, const DownloadTaskPtr &task)
{
    QEventLoop loop;
    bool success = false;
    // Connected before the start is queued, so the finish cannot be missed. With loop as the
    // context object the lambda runs on the calling thread, where writing success and quitting the
    // loop need no lock.
    const QMetaObject::Connection done = QObject::connect(downloader, &FileDownloader::SigFinished, &loop,
                                                          [&](bool ok) {
                                                              success = ok;
                                                              loop.quit();
                                                          });
    QMetaObject::invokeMethod(downloader, "SlotStart", Qt::QueuedConnection, Q_ARG(DownloadTaskPtr, task));
    loop.exec();
    // The downloader outlives this call, while the lambda refers to locals of it, so the
    // connection must not remain.
    QObject::disconnect(done);
    return success;
}

// Owns a running thread and the downloader living on it. The downloader must be reached through
// queued calls and signals, since its slots belong to that thread.
struct DownloadThread
{
    QThread thread;
    FileDownloader *downloader = new FileDownloader;

    DownloadThread()
    {
        thread.setObjectName(QStringLiteral("FileDownloadMgrDownloadThread"));
        downloader->moveToThread(&thread);
        // The downloader has no parent; it is deleted through this connection when the thread
        // finishes.
        QObject::connect(&thread, &QThread::finished, downloader, &QObject::deleteLater);
        thread.start();
        // Queued calls to one receiver arrive in the order posted, so the destination is set
        // before any SlotStart that a benchmark posts later.
        QMetaObject::invokeMethod(downloader, "SlotSetDestinationInfo", Qt::QueuedConnection,
                                  Q_ARG(BorvConnectionInfo, Destination()));
    }
    ~DownloadThread()
    {
        // quit() only asks the event loop to end; wait() is needed because destroying a QThread
        // that still runs aborts the program.
        thread.quit();
        thread.wait();
    }
};

// The worker is made once, outside the timed loop, so starting the thread is not measured and the
// iterations share one downloader.
void BM_FileDownloader256MiB(benchmark::State &state)
{
    DownloadThread worker;
    int failures = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        const double before = ProcessCpuMs();
        failures += Download(worker.downloader, RecordingTask(QStringLiteral("downloader.bin"))) ? 0 : 1;
        cpuMs += ProcessCpuMs() - before;
        state.PauseTiming();
        // Checked and removed with the timer paused, after the CPU reading is taken. A failed
        // download that also leaves a wrong size adds two to failures.
        if (QFileInfo(g_dir->filePath(QStringLiteral("downloader.bin"))).size() != kBodySize)
            ++failures;
        QFile::remove(g_dir->filePath(QStringLiteral("downloader.bin")));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kBodySize);
    // Average CPU per iteration, divided by 256 MiB: 768 ms over 3 iterations gives 768 / 3 / 256
    // = 1 ms per MiB.
    state.counters["cpu_ms_per_MiB"] = cpuMs / double(state.iterations()) / (kBodySize / kMiB);
    state.counters["failures"] = failures;
}

void BM_BareQtGet256MiB(benchmark::State &state)
{
    QNetworkAccessManager manager;
    // Keeps a proxy configured on the machine out of the loopback request.
    manager.setProxy(QNetworkProxy::NoProxy);
    QUrl url(g_sim->BaseUrl() + QString::fromLatin1(BorvWebApi::EntryPath()));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.Recording"));
    query.addQueryItem(QStringLiteral("method"), QStringLiteral("Download"));
    query.addQueryItem(QStringLiteral("version"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("eventId"), QStringLiteral("big"));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::CookieHeader,
                      QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", g_sid.toUtf8())}));
    int failures = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        const double before = ProcessCpuMs();
        QFile file(g_dir->filePath(QStringLiteral("bare.bin")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QEventLoop loop;
        QNetworkReply *reply = manager.get(request);
        QObject::connect(reply, &QNetworkReply::readyRead, [&]() { file.write(reply->readAll()); });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Takes whatever is still buffered in the reply once finished has ended the loop.
        file.write(reply->readAll());
        // The conditional covers the whole && expression: no error and the full size add 0,
        // anything else adds 1. QFile::size() flushes buffered writes first, so the check works
        // before close().
        failures += reply->error() == QNetworkReply::NoError && file.size() == kBodySize ? 0 : 1;
        file.close();
        reply->deleteLater();
        cpuMs += ProcessCpuMs() - before;
        state.PauseTiming();
        QFile::remove(file.fileName());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kBodySize);
    state.counters["cpu_ms_per_MiB"] = cpuMs / double(state.iterations()) / (kBodySize / kMiB);
    state.counters["failures"] = failures;
}

// Pauses a running download from this thread once 64 MiB are written: the bytes the writer
// still adds afterwards (at most the piece under way).
void BM_FileDownloaderPause(benchmark::State &state)
{
    DownloadThread worker;
    double after = 0;
    double worst = 0;
    int failures = 0;
    for (auto _ : state) {
        const DownloadTaskPtr task = RecordingTask(QStringLiteral("paused.bin"));
        QEventLoop loop;
        qint64 atPause = -1;
        // The lambda runs on this thread through loop, so the writer carries on while the signal
        // is on its way.
        const QMetaObject::Connection progress = QObject::connect(
            worker.downloader, &FileDownloader::SigDownloadProgress, &loop, [&](double, qint64 written) {
                // atPause stays -1 until the first report of at least 67108864 bytes, so the task
                // is paused once even if later reports are already queued.
                if (atPause < 0 && written >= 64 * 1048576) {
                    // Read from the task, as the reported count may be behind by now, and before
                    // Pause(), so that all bytes written from this point on are counted.
                    atPause = task->GetReceivedBytes();
                    task->Pause();
                }
            });
        const QMetaObject::Connection done =
            QObject::connect(worker.downloader, &FileDownloader::SigFinished, &loop, &QEventLoop::quit);
        QMetaObject::invokeMethod(worker.downloader, "SlotStart", Qt::QueuedConnection, Q_ARG(DownloadTaskPtr, task));
        loop.exec();
        QObject::disconnect(progress);
        QObject::disconnect(done);
        const qint64 kept = task->GetInfo().GetCurFileSize();
        // -1 here means the download ended before reaching 64 MiB. Otherwise the difference is the
        // overrun: 67108864 at the pause and 67174400 kept adds 65536.
        if (atPause < 0 || kept < atPause) {
            ++failures;
        } else {
            after += double(kept - atPause);
            worst = qMax(worst, double(kept - atPause));
        }
        task->SetKeepFile(false);  // the destructor removes the partial file
    }
    state.counters["bytes_after_pause"] = after / double(state.iterations());
    state.counters["worst_bytes_after_pause"] = worst;
    state.counters["failures"] = failures;
}

// ---- client settings --------------------------------------------------------------------

const char *const kKeys[] = {"Name", "LoginLang", "DisplayZoom", "AutoLogin", "RememberPassword", "RunOnStartup",
                             "HideVntIcon", "AlwaysAskDownloadLocation", "ClearDownload", "DownloadLocation",
                             "DownloadHistory", "LoginHistory", "SessionCookie", "LoggingConfig", "DebugConfig",
                             "UseTestUpdateServer", "WinGeometry", "WinStates", "ProxyType", "ProxyIP", "ProxyPort",
                             "ProxyAuthEnabled", "ProxyAuthUserName", "ProxyAuthPasswd", "EnableGpuDecoder",
                             "AutoBalance", "MaxGpuDecoderNum", "LowestResolution", "ShowHwLabel"};

void BM_ClientSettingsBuildAndSave(benchmark::State &state)
{
    for (auto _ : state) {
        ClientSettings settings;
        settings.SetProxyAuthPasswd(QStringLiteral("proxy-secret"));
        // Switches between 3128 and 8080, so the port set always differs from the one the object
        // held.
        settings.SetProxyPort(settings.GetProxyPort() == 3128 ? 8080 : 3128);
        settings.Save();
    }
}

void BM_BareQSettingsReadAndWrite(benchmark::State &state)
{
    // Encrypted once ahead of the loop, so the reference is timed on settings access alone.
    const QString protectedPassword = ClientSettingsUtils::EncryptString(QStringLiteral("proxy-secret"));
    for (auto _ : state) {
        // Made anew in each iteration; its destructor writes the pending changes out, which puts
        // the save inside the timed part.
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                        QStringLiteral("Vantory Client"));
        QVariantList values;
        for (const char *key : kKeys)
            values.append(store.value(QLatin1String(key)));
        benchmark::DoNotOptimize(values);
        // values follows the order of kKeys, and index 23 is "ProxyAuthPasswd". Adding or moving a
        // key ahead of it means changing this number.
        for (int i = 0; i < values.size(); ++i)
            store.setValue(QLatin1String(kKeys[i]), i == 23 ? QVariant(protectedPassword) : values.at(i));
    }
}

}  // namespace

// These options become part of the benchmark's name, so changing the iteration count or the timing
// mode also means changing the pair given to the reporter in main.
BENCHMARK(BM_FileDownloader256MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_BareQtGet256MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_FileDownloaderPause)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ClientSettingsBuildAndSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareQSettingsReadAndWrite)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    // Has to come before the first QSettings object, since existing ones keep their path. It
    // points the user's native settings into the temporary directory.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    // Set only after a successful start, because the port and base URL are read through it.
    g_sim = &sim;
    Json::Value account;
    account["account"] = "admin";
    g_sid = QString::fromStdString(sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    Json::Value body;
    body["name"] = "big";
    body["size"] = Json::Int64(kBodySize);
    body["seed"] = 11;
    // An empty session id stops here without sending the second request.
    if (g_sid.isEmpty() || !sim.Control("POST", QStringLiteral("/__sim/downloads"), body)["success"].asBool()) {
        fprintf(stderr, "simulator set-up failed\n");
        return 1;
    }
    ClientSettings().Save();  // the first run writes the whole store
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_FileDownloader256MiB/iterations:3/process_time/real_time",
                                  "BM_BareQtGet256MiB/iterations:3/process_time/real_time"},
                                 {"BM_ClientSettingsBuildAndSave", "BM_BareQSettingsReadAndWrite"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    sim.Stop();
    return 0;
}
