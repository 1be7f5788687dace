// Demuxing container files from a local disk: blocks per second out of DemuxMp4 on a one-hour
// H.264 recording, and out of DemuxAVI on an hour of H.264 in AVI with its index and with the
// index cut away (the demuxer scans), each into counting outputs, beside libavformat's
// av_read_frame over the same file. The ratios (ours / reference) are printed at the end.
//
// The demuxers are driven on the benchmark's thread; their decoder threads are stopped after
// the open so that the blocks are counted and dropped instead of decoded.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <map>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

#include "ContainerFixtures.h"
#include "CountingOutputs.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleBase.h"
#include "media/access/AccessFile.h"
#include "media/access/StreamVlc.h"
#include "media/avi/DemuxAVI.h"
#include "media/mp4/DemuxMp4.h"

namespace {

enum FileKind
{
    kMp4 = 0,
    kAviIndexed = 1,
    kAviScanned = 2,
};

QString g_files[3];
std::map<int64_t, double> g_ours;
std::map<int64_t, double> g_reference;

// Opens the file with `Demux` and counts its blocks to the end; the seconds of the demux loop.
template <typename Demux>
double RunDemux(const QString &path, int64_t &blocks)
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    AccessFile access(&info);
    StreamVlc stream(&info);
    if (access.Open(path) != ACCESS_SUCCESS || stream.Open(&access) != ACCESS_SUCCESS)
        return -1;
    Demux demux(&info);
    if (demux.Open(&stream) != DEMUX_SUCCESS)
        return -1;
    CountingOutputs counting;
    for (int i = 0; i < static_cast<int>(demux.TrackCount()); ++i) {
        if constexpr (std::is_same<Demux, DemuxMp4>::value)
            counting.Add(demux.Track(i)->p_es);
        else
            counting.Add(demux.Track(static_cast<unsigned>(i))->p_es);
    }
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const int result = demux.Demux();
        blocks += counting.Drain();
        if (result != DEMUX_SUCCESS && result != DEMUX_AGAIN)
            break;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    demux.Close();
    return seconds;
}

void BM_Demux(benchmark::State &state)
{
    const int64_t kind = state.range(0);
    int64_t blocks = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double s = kind == kMp4 ? RunDemux<DemuxMp4>(g_files[kind], blocks)
                                      : RunDemux<DemuxAVI>(g_files[kind], blocks);
        if (s < 0) {
            state.SkipWithError("the demuxer refused the file");
            return;
        }
        state.SetIterationTime(s);
        seconds += s;
    }
    state.SetItemsProcessed(blocks);
    state.counters["blocks_per_s"] = blocks / seconds;
    g_ours[kind] = blocks / seconds;
}
BENCHMARK(BM_Demux)
    ->Arg(kMp4)
    ->Arg(kAviIndexed)
    ->Arg(kAviScanned)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_AvReadFrame(benchmark::State &state)
{
    const int64_t kind = state.range(0);
    int64_t packets = 0;
    double seconds = 0;
    for (auto _ : state) {
        AVFormatContext *fmt = nullptr;
        if (avformat_open_input(&fmt, g_files[kind].toUtf8().constData(), nullptr, nullptr) < 0) {
            state.SkipWithError("avformat_open_input failed");
            return;
        }
        AVPacket *packet = av_packet_alloc();
        QElapsedTimer timer;
        timer.start();
        while (av_read_frame(fmt, packet) >= 0) {
            ++packets;
            av_packet_unref(packet);
        }
        const double s = timer.nsecsElapsed() / 1e9;
        av_packet_free(&packet);
        avformat_close_input(&fmt);
        state.SetIterationTime(s);
        seconds += s;
    }
    state.SetItemsProcessed(packets);
    state.counters["blocks_per_s"] = packets / seconds;
    g_reference[kind] = packets / seconds;
}
BENCHMARK(BM_AvReadFrame)
    ->Arg(kMp4)
    ->Arg(kAviIndexed)
    ->Arg(kAviScanned)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    UTIL_Init();
    ContainerFixtures::Recipe recipe;
    recipe.width = 160;
    recipe.height = 120;
    recipe.seconds = 10;
    recipe.bframes = 2;
    g_files[kMp4] = ContainerFixtures::MakeLong(dir.path(), recipe, 360);
    recipe.format = QStringLiteral("avi");
    recipe.bframes = 0;
    g_files[kAviIndexed] = ContainerFixtures::MakeLong(dir.path(), recipe, 360);
    g_files[kAviScanned] = ContainerFixtures::CutAviIndex(g_files[kAviIndexed]);
    for (const QString &file : g_files) {
        if (file.isEmpty()) {
            fprintf(stderr, "ffmpeg could not make the files: %s\n",
                    qPrintable(ContainerFixtures::LastError()));
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printf("\nRatios, blocks per second, ours / av_read_frame (above 1 is faster):\n");
    const char *names[] = {"DemuxMp4, one hour of H.264", "DemuxAVI, with its index",
                           "DemuxAVI, index cut away"};
    for (int64_t kind = 0; kind < 3; ++kind) {
        if (g_ours.count(kind) && g_reference.count(kind))
            printf("%-40s %.2f (%.0f beside %.0f)\n", names[kind], g_ours[kind] / g_reference[kind],
                   g_ours[kind], g_reference[kind]);
    }
    return 0;
}
