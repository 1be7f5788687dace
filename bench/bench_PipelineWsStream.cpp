// The websocket media path against the simulator on loopback.
//
// Receive: a 1080p25 H.264 recording sent as fast as the connection takes it, read frame by
// frame through the stream reader (websocket client, its worker thread, its time-bounded
// queue, header parsing, one copy into the demuxer's buffer) beside a bare QWebSocket that
// only counts the same messages in the same run: frames per second, CPU per frame and their
// ratio (the client's overhead).
//
// Live players: 1 and 4 players of 1080p25 and 16 of 640x360, each decoding and showing the
// server's live stream for 10 s, beside the same clips (same encoder settings) fed through the
// test demuxer of elementary-stream files: total CPU, peak RSS and dropped frames.
//
// Clips are made by ffmpeg (the simulator's and the test demuxer's) when the program starts.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <memory>
#include <thread>

#include "EsFileDemux.h"
#include "FrameSink.h"
#include "MediaFixtures.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/ModuleFactory.h"
#include "media/ws/WsStreamReader.h"
#include "tests/common/SimServer.h"

namespace {

SimServer *g_sim = nullptr;
QString g_sid;
QString g_clip1080;
QString g_clip360;
constexpr int kLiveSeconds = 10;
constexpr int kReceiveFrames = 250;  // 10 s at 25 fps

// Figures of the receive benchmarks for the ratio line.
double g_readerCpuPerFrame = 0;
double g_bareCpuPerFrame = 0;
double g_readerFps = 0;
double g_bareFps = 0;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double RssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// A test-control call of the simulator; its "data" member in `data`.
bool Control(const QString &path, const Json::Value &body, Json::Value *data = nullptr)
{
    const Json::Value reply = g_sim->Control("POST", path, body);
    if (data)
        *data = reply["data"];
    return reply.isObject() && reply["success"].asBool();
}

// Registers the simulator's clip of a camera.
bool SimClip(int camId, int width, int height, int seconds)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = camId;
    recipe["video"] = "h264";
    recipe["audio"] = "none";
    recipe["width"] = width;
    recipe["height"] = height;
    recipe["seconds"] = seconds;
    return Control(QStringLiteral("/__sim/webstream/clip"), recipe);
}

QString StreamUrl(int camId, bool recordedFast)
{
    return QStringLiteral("ws://127.0.0.1:%1/vtry_webstream_task/?camId=%2&%3&method=MixStream")
        .arg(g_sim->Port())
        .arg(camId)
        .arg(recordedFast ? QStringLiteral("stmSrc=1&start=0&pace=fast") : QStringLiteral("stmSrc=0"));
}

// Wall and CPU time from the first frame to the end of one stream (connection set-up left
// out: the path of the frames is measured).
struct ReceiveSpan
{
    qint64 wallNs = 0;
    double cpu0 = 0;
    QElapsedTimer timer;
    void Start()
    {
        cpu0 = CpuSeconds();
        timer.start();
    }
    void Stop(double &wall, double &cpu)
    {
        wall += timer.nsecsElapsed() / 1e9;
        cpu += CpuSeconds() - cpu0;
    }
};

// Runs `receive` (one whole stream, timed by the span it is given; false when it did not reach
// the stream's end) once per iteration and reports frames per second and CPU per frame, also
// into `fps` and `cpuPerFrame`.
void MeasureReceive(benchmark::State &state, const std::function<bool(ReceiveSpan &, int &frames)> &receive,
                    double &fps, double &cpuPerFrame)
{
    int frames = 0;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        ReceiveSpan span;
        const bool ended = receive(span, frames);
        span.Stop(wall, cpu);
        if (!ended) {
            state.SkipWithError("the stream did not reach its end");
            return;
        }
    }
    fps = frames / wall;
    cpuPerFrame = cpu * 1000 / frames;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["fps"] = fps;
    state.counters["cpu_ms_per_frame"] = cpuPerFrame;
}

void BM_WsReaderReceive1080p(benchmark::State &state)
{
    MeasureReceive(
        state,
        [](ReceiveSpan &span, int &frames) {
            GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
            info.SetCookie(QStringLiteral("id=%1").arg(g_sid));
            WsStreamReader reader(&info, StreamUrl(1, true));
            std::vector<unsigned char> buffer;
            int result = reader.BeginRead();
            span.Start();
            while (result == 0) {
                const int length = reader.GetDataLength();
                if (length > 0) {
                    buffer.resize(static_cast<size_t>(length));
                    reader.Read(buffer.data(), length);
                    ++frames;
                }
                result = reader.PrepareNextRead();
            }
            return reader.isEOF();
        },
        g_readerFps, g_readerCpuPerFrame);
}
BENCHMARK(BM_WsReaderReceive1080p)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareQWebSocketReceive1080p(benchmark::State &state)
{
    MeasureReceive(
        state,
        [](ReceiveSpan &span, int &frames) {
            QWebSocket socket;
            socket.setReadBufferSize(4194304);
            QEventLoop loop;
            bool ended = false;
            QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &loop,
                             [&](const QByteArray &message) {
                                 if (message.size() < 4)
                                     return;
                                 if (!span.timer.isValid())
                                     span.Start();
                                 const int headerEnd = (uchar(message[0]) << 24) | (uchar(message[1]) << 16) |
                                                       (uchar(message[2]) << 8) | uchar(message[3]);
                                 if (message.mid(4, headerEnd - 4).contains("close=eof")) {
                                     ended = true;
                                     loop.quit();
                                 } else {
                                     ++frames;
                                 }
                             });
            QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
            QNetworkRequest request{QUrl(StreamUrl(1, true))};
            request.setRawHeader("Cookie", QStringLiteral("id=%1").arg(g_sid).toUtf8());
            socket.open(request);
            loop.exec();
            return ended;
        },
        g_bareFps, g_bareCpuPerFrame);
}
BENCHMARK(BM_BareQWebSocketReceive1080p)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

struct PlayFigures
{
    double cpu = 0;
    double wall = 0;
    double peakRssMb = 0;
    int shown = 0;
};

// Plays `players` agents made from `info` in `mode`, running this thread's events until each
// has stopped by itself or, with `stopAfterSec` above 0, until that many seconds passed; then
// stops them. Adds up the figures and reports them, with the frames dropped against 25 fps.
void PlayAndReport(benchmark::State &state, MEDIA_PLAYER_MODE mode, const sMediaInfo &info, int stopAfterSec)
{
    const int players = static_cast<int>(state.range(0));
    PlayFigures total;
    int expected = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<MediaAgent>> agents;
        std::vector<std::unique_ptr<FrameSink>> sinks;
        for (int i = 0; i < players; ++i) {
            agents.emplace_back(new MediaAgent(mode, info));
            sinks.emplace_back(new FrameSink(agents.back().get()));
        }
        const double cpu0 = CpuSeconds();
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> plays;
        for (auto &agent : agents) {
            MediaAgent *a = agent.get();
            plays.emplace_back([a] { a->Play(0); });
        }
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            total.peakRssMb = qMax(total.peakRssMb, RssMb());
            if (stopAfterSec > 0) {
                if (timer.nsecsElapsed() / 1e9 >= stopAfterSec)
                    loop.quit();
                return;
            }
            for (auto &agent : agents) {
                if (agent->GetStatus() != AGENT_STATUS_STOPPED)
                    return;
            }
            loop.quit();
        });
        poll.start(20);
        loop.exec();
        for (std::thread &t : plays)
            t.join();
        total.wall += timer.nsecsElapsed() / 1e9;
        total.cpu += CpuSeconds() - cpu0;
        for (auto &agent : agents)
            agent->Stop();
        for (auto &sink : sinks)
            total.shown += sink->frames.size();
        expected += players * kLiveSeconds * 25;
    }
    state.counters["cpu_cores"] = total.cpu / total.wall;
    state.counters["cpu_ms_per_frame"] = total.cpu * 1000 / qMax(total.shown, 1);
    state.counters["peak_rss_mb"] = total.peakRssMb;
    state.counters["shown_frames"] = benchmark::Counter(total.shown, benchmark::Counter::kAvgIterations);
    state.counters["dropped_frames"] =
        benchmark::Counter(qMax(0, expected - total.shown), benchmark::Counter::kAvgIterations);
}

// Arguments: players, 1080 (1920x1080) or 360 (640x360).
void BM_WsLivePlayers(benchmark::State &state)
{
    sMediaInfo info;
    info.path = StreamUrl(state.range(1) == 1080 ? 1 : 2, false);
    info.cookie = QStringLiteral("id=%1").arg(g_sid);
    PlayAndReport(state, MEDIA_PLAYER_MODE_LIVEVIEW, info, kLiveSeconds);
}
BENCHMARK(BM_WsLivePlayers)
    ->Args({1, 1080})
    ->Args({4, 1080})
    ->Args({16, 360})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same clips in real time from files: each lasts as long as a live run and its player
// stops at the end.
void BM_EsFileLivePlayers(benchmark::State &state)
{
    sMediaInfo info;
    info.path =
        QStringLiteral("esfile://%1?startcode=4&drop=1").arg(state.range(1) == 1080 ? g_clip1080 : g_clip360);
    info.stopWhenEOF = true;
    PlayAndReport(state, MEDIA_PLAYER_MODE_PLAYBACK, info, 0);
}
BENCHMARK(BM_EsFileLivePlayers)
    ->Args({1, 1080})
    ->Args({4, 1080})
    ->Args({16, 360})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    UTIL_Init();
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "the simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    Json::Value session;
    if (!Control(QStringLiteral("/__sim/stores/signin"), account, &session) ||
        !SimClip(1, 1920, 1080, kReceiveFrames / 25) || !SimClip(2, 640, 360, kLiveSeconds)) {
        fprintf(stderr, "the simulator could not make its clips\n");
        return 1;
    }
    g_sid = QString::fromStdString(session["sid"].asString());
    QTemporaryDir dir;
    SetExtraDemuxCreator(&EsFileDemux::Create);
    MediaFixtures::ClipRecipe big;
    big.width = 1920;
    big.height = 1080;
    big.seconds = kLiveSeconds;
    g_clip1080 = MediaFixtures::MakeClip(dir.path(), big);
    MediaFixtures::ClipRecipe small;
    small.seconds = kLiveSeconds;
    g_clip360 = MediaFixtures::MakeClip(dir.path(), small);
    if (g_clip1080.isEmpty() || g_clip360.isEmpty()) {
        fprintf(stderr, "ffmpeg could not make the clips: %s\n", qPrintable(MediaFixtures::LastError()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareCpuPerFrame > 0 && g_bareFps > 0)
        printf("receive overhead: cpu per frame x%.2f of the bare QWebSocket, frames per second x%.2f\n",
               g_readerCpuPerFrame / g_bareCpuPerFrame, g_readerFps / g_bareFps);
    SetExtraDemuxCreator(nullptr);
    return 0;
}
