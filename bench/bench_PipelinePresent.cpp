// Decoding to a presentable frame: the process's CPU from demux to a frame held by a 640x360
// video-out widget, ready to draw, for 1080p25 and 640x360 H.264 clips decoded by one thread,
// beside bare libavcodec on the same clips in the same run (`ffmpeg -benchmark -threads 1 -i clip
// -f null -`). Two roads: pictures kept in YUV for the OpenGL renderer (the frame the widget
// holds references the decoded picture), and the CPU RGB road (conversion to RGB32 on the
// decoding thread, then the image-processing pool scales it to the widget). The ratio lines at
// the end compare each road with the bare decoder (goal for the YUV road: 1.05 or less).
//
// Clips are made by ffmpeg into a temporary folder when the program starts. No display is
// needed: the road is set by answering the renderer probe (a device for the YUV road, no OpenGL
// for the CPU road); the OpenGL renderer is made but never shown.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <memory>
#include <thread>

#include "EsFileDemux.h"
#include "MediaFixtures.h"
#include "core/VideoRoad.h"
#include "media/EngineInit.h"
#include "media/MediaAgent.h"
#include "media/ModuleFactory.h"
#include "player/BorvVideoOutWidget.h"
#include "player/imgproc/BorvImgProcThreadPool.h"

namespace {

std::map<int, QString> g_clips;  // by height
constexpr int kSeconds = 8;
std::map<std::string, double> g_cpuPerFrame;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

sMediaInfo Info(const QString &clip)
{
    sMediaInfo info;
    info.path = QStringLiteral("esfile://%1?startcode=4").arg(clip);
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.stopWhenEOF = true;
    return info;
}

// Plays the clip at full speed into a video-out widget; the process's CPU per decoded frame.
void PlayIntoWidget(benchmark::State &state, bool yuv)
{
    const int height = static_cast<int>(state.range(0));
    VideoRoad::SetProbe([yuv] {
        VideoRoad::Renderer renderer;
        renderer.usable = yuv;
        renderer.accelerated = 1;
        return renderer;
    });
    double cpu = 0;
    int frames = 0;
    int held = 0;
    for (auto _ : state) {
        BorvVideoOutWidget widget(nullptr);
        widget.resize(640, 360);
        MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, Info(g_clips[height]));
        agent.SetMaxRate(true);
        widget.SetFrameLender(&agent);
        QObject::connect(&agent, &MediaAgent::SigVideoFrameReady, &widget, &BorvVideoOutWidget::SlotUpdateRawVideoFrame);
        QObject::connect(&agent, &MediaAgent::SigVideoFrameReady, [&frames] { ++frames; });
        QObject::connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, &agent, &MediaAgent::SlotRecycleVideoFrame);
        // A result of a frame: held by the widget, ready to draw.
        QObject::connect(&widget, &BorvVideoOutWidget::SigAnalysisResultUpdated, [&held] { ++held; });
        agent.SetVoWidgetReady(true);
        const double cpu0 = CpuSeconds();
        std::thread play([&agent] { agent.Play(0); });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (agent.GetStatus() == AGENT_STATUS_STOPPED)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
        play.join();
        // The last results come back from the pool.
        QCoreApplication::processEvents();
        cpu += CpuSeconds() - cpu0;
        widget.ResetRawImage();
    }
    VideoRoad::SetProbe(nullptr);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["held"] = benchmark::Counter(held, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms_per_frame"] = cpu * 1000 / qMax(frames, 1);
    g_cpuPerFrame[std::string(yuv ? "yuv " : "rgb ") + std::to_string(height)] = cpu * 1000 / qMax(frames, 1);
}

void BM_PresentYuv(benchmark::State &state)
{
    PlayIntoWidget(state, true);
}
BENCHMARK(BM_PresentYuv)->Arg(1080)->Arg(360)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PresentCpuRgb(benchmark::State &state)
{
    PlayIntoWidget(state, false);
}
BENCHMARK(BM_PresentCpuRgb)->Arg(1080)->Arg(360)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FfmpegBare(benchmark::State &state)
{
    const int height = static_cast<int>(state.range(0));
    const QRegularExpression bench(QStringLiteral("utime=([0-9.]+)s stime=([0-9.]+)s rtime=([0-9.]+)s"));
    double cpu = 0;
    int frames = 0;
    for (auto _ : state) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-hide_banner"), QStringLiteral("-benchmark"), QStringLiteral("-threads"),
                      QStringLiteral("1"), QStringLiteral("-i"), g_clips[height], QStringLiteral("-f"),
                      QStringLiteral("null"), QStringLiteral("-")});
        ffmpeg.waitForFinished(-1);
        const QString out = QString::fromLocal8Bit(ffmpeg.readAllStandardOutput() + ffmpeg.readAllStandardError());
        const QRegularExpressionMatch m = bench.match(out);
        if (!m.hasMatch()) {
            state.SkipWithError("no -benchmark line from ffmpeg");
            return;
        }
        state.SetIterationTime(m.captured(3).toDouble());
        cpu += m.captured(1).toDouble() + m.captured(2).toDouble();
        frames += kSeconds * 25;
    }
    state.counters["cpu_ms_per_frame"] = cpu * 1000 / frames;
    g_cpuPerFrame["ffmpeg " + std::to_string(height)] = cpu * 1000 / frames;
}
BENCHMARK(BM_FfmpegBare)->Arg(1080)->Arg(360)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    UTIL_Init();
    SetExtraDemuxCreator(&EsFileDemux::Create);
    BorvImgProcThreadPool::CreateInstance();
    for (int height : {1080, 360}) {
        MediaFixtures::ClipRecipe recipe;
        recipe.width = height == 1080 ? 1920 : 640;
        recipe.height = height;
        recipe.seconds = kSeconds;
        recipe.bframes = 2;
        g_clips[height] = MediaFixtures::MakeClip(dir.path(), recipe);
        if (g_clips[height].isEmpty()) {
            fprintf(stderr, "ffmpeg could not make the clips: %s\n", qPrintable(MediaFixtures::LastError()));
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // CPU per decoded frame against bare libavcodec's on the same clip.
    for (int height : {1080, 360}) {
        const std::string h = std::to_string(height);
        const double bare = g_cpuPerFrame["ffmpeg " + h];
        for (const char *road : {"yuv", "rgb"}) {
            const double project = g_cpuPerFrame[std::string(road) + " " + h];
            if (bare > 0 && project > 0)
                std::printf("ratio %s road %sp / ffmpeg -threads 1 = %.3f (%.3f / %.3f ms CPU per frame)\n",
                            std::string(road) == "yuv" ? "YUV (OpenGL)" : "CPU RGB", h.c_str(), project / bare,
                            project, bare);
        }
    }
    BorvImgProcThreadPool::FreeInstance();
    SetExtraDemuxCreator(nullptr);
    return 0;
}
