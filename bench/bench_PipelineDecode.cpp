// Decoding through the whole pipeline (demux thread, elementary-stream output, FFmpeg decoder,
// conversion to RGB, video output, media agent) beside bare libavcodec on the same clip and
// thread count (`ffmpeg -benchmark -threads 1 -i clip -f null -`), and sixteen 640x360
// players at once in real time: total CPU and frames dropped.
//
// Clips are made by ffmpeg into a temporary folder when the program starts.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <thread>

#include "EsFileDemux.h"
#include "MediaFixtures.h"
#include "media/EngineInit.h"
#include "media/MediaAgent.h"
#include "media/ModuleFactory.h"

namespace {

QString g_clip1080;
QString g_clip360;
constexpr int kClip1080Frames = 250;  // 10 s at 25 fps
constexpr int kClip360Frames = 100;   // 4 s at 25 fps

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

sMediaInfo Info(const QString &clip, bool drop)
{
    sMediaInfo info;
    info.path =
        QStringLiteral("esfile://%1?startcode=4%2").arg(clip, drop ? QStringLiteral("&drop=1") : QString());
    info.dropFrameMode = drop ? DROP_BLOCK_LIVE : DROP_BLOCK_NONE;
    info.stopWhenEOF = true;
    return info;
}

// Counts the frames an agent shows and hands them straight back.
class Counter : public QObject
{
public:
    explicit Counter(MediaAgent *agent) : m_agent(agent)
    {
        QObject::connect(agent, &MediaAgent::SigVideoFrameReady, this,
                         [this](QSharedPointer<VideoFrameQt> frame) {
                             ++shown;
                             m_agent->SlotRecycleVideoFrame(frame);
                         });
        agent->SetVoWidgetReady(true);
    }
    int shown = 0;

private:
    MediaAgent *m_agent;
};

// Plays the agents to their end (each stops itself at the end of its clip).
void PlayToEnd(std::vector<std::unique_ptr<MediaAgent>> &agents)
{
    std::vector<std::thread> plays;
    for (auto &agent : agents) {
        MediaAgent *a = agent.get();
        plays.emplace_back([a] { a->Play(0); });
    }
    // The agents' frames arrive as queued calls on this thread; a timer looks at their status
    // (a spinning loop would count its own CPU as the pipeline's).
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        for (auto &agent : agents) {
            if (agent->GetStatus() != AGENT_STATUS_STOPPED)
                return;
        }
        loop.quit();
    });
    poll.start(10);
    loop.exec();
    for (std::thread &t : plays)
        t.join();
}

// PlayToEnd, adding the wall time and the process's CPU time it took (seconds).
void TimedPlayToEnd(std::vector<std::unique_ptr<MediaAgent>> &agents, double &wall, double &cpu)
{
    const double cpu0 = CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    PlayToEnd(agents);
    wall += timer.nsecsElapsed() / 1e9;
    cpu += CpuSeconds() - cpu0;
}

void BM_PipelineDecode1080p(benchmark::State &state)
{
    int frames = 0;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<MediaAgent>> agents;
        agents.emplace_back(new MediaAgent(MEDIA_PLAYER_MODE_PLAYBACK, Info(g_clip1080, false)));
        agents.back()->SetMaxRate(true);
        Counter counter(agents.back().get());
        TimedPlayToEnd(agents, wall, cpu);
        frames += counter.shown;
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["fps"] = frames / wall;
    state.counters["cpu_ms_per_frame"] = cpu * 1000 / frames;
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_PipelineDecode1080p)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FfmpegBare1080p(benchmark::State &state)
{
    const QRegularExpression bench(QStringLiteral("utime=([0-9.]+)s stime=([0-9.]+)s rtime=([0-9.]+)s"));
    double cpu = 0;
    double wall = 0;
    int frames = 0;
    for (auto _ : state) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-hide_banner"), QStringLiteral("-benchmark"),
                      QStringLiteral("-threads"), QStringLiteral("1"), QStringLiteral("-i"), g_clip1080,
                      QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
        ffmpeg.waitForFinished(-1);
        const QString out =
            QString::fromLocal8Bit(ffmpeg.readAllStandardOutput() + ffmpeg.readAllStandardError());
        const QRegularExpressionMatch m = bench.match(out);
        if (!m.hasMatch()) {
            state.SkipWithError("no -benchmark line from ffmpeg");
            return;
        }
        const double rtime = m.captured(3).toDouble();
        state.SetIterationTime(rtime);
        wall += rtime;
        cpu += m.captured(1).toDouble() + m.captured(2).toDouble();
        frames += kClip1080Frames;
    }
    state.counters["fps"] = frames / wall;
    state.counters["cpu_ms_per_frame"] = cpu * 1000 / frames;
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_FfmpegBare1080p)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Pipeline16Streams360p(benchmark::State &state)
{
    const int streams = static_cast<int>(state.range(0));
    double cpu = 0;
    double wall = 0;
    int shown = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<MediaAgent>> agents;
        std::vector<std::unique_ptr<Counter>> counters;
        for (int i = 0; i < streams; ++i) {
            agents.emplace_back(new MediaAgent(MEDIA_PLAYER_MODE_PLAYBACK, Info(g_clip360, true)));
            counters.emplace_back(new Counter(agents.back().get()));
        }
        TimedPlayToEnd(agents, wall, cpu);
        for (auto &c : counters)
            shown += c->shown;
    }
    const int expected = static_cast<int>(state.iterations()) * streams * kClip360Frames;
    state.counters["cpu_cores"] = cpu / wall;
    state.counters["cpu_ms_per_frame"] = cpu * 1000 / qMax(shown, 1);
    state.counters["dropped_frames"] =
        benchmark::Counter(expected - shown, benchmark::Counter::kAvgIterations);
    state.counters["shown_frames"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Pipeline16Streams360p)->Arg(16)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    UTIL_Init();
    SetExtraDemuxCreator(&EsFileDemux::Create);
    MediaFixtures::ClipRecipe big;
    big.width = 1920;
    big.height = 1080;
    big.seconds = kClip1080Frames / 25;
    big.bframes = 2;
    g_clip1080 = MediaFixtures::MakeClip(dir.path(), big);
    MediaFixtures::ClipRecipe small;
    small.seconds = kClip360Frames / 25;
    small.bframes = 2;
    g_clip360 = MediaFixtures::MakeClip(dir.path(), small);
    if (g_clip1080.isEmpty() || g_clip360.isEmpty()) {
        fprintf(stderr, "ffmpeg could not make the clips: %s\n", qPrintable(MediaFixtures::LastError()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetExtraDemuxCreator(nullptr);
    return 0;
}
