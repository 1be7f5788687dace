// Cameras streamed by RTSP from the GStreamer camera stand-in (1080p25 H.264 over TCP, one
// shared pipeline): 1, 4 and 16 cameras at once, each read for a few seconds on a thread of its
// own by the RTSP demuxer (session, frame blocks, H.264 packetizer, into an output whose decoder
// is stopped so that blocks are taken and dropped) beside a bare libavformat loop
// (avformat_open_input + av_read_frame) on the same URLs in the same run. Reported per stream:
// frames per second and CPU milliseconds per second of the reading thread; the ratio of CPU
// (ours / reference) is printed at the end.
//
// The pipeline is shared, so a client that joins while it runs starts in the middle of a group
// of pictures (a key frame every 2 s). Pictures before the first key frame cannot be decoded;
// the demuxer's packetizer holds them back, the bare loop hands them out. Both sides are
// therefore counted from each stream's first key frame: the frames per second from there, the
// frames lost (the pictures the time stamps span, 25 a second, less those delivered), and the
// wait for that first key frame.
//
// Then a camera that is down: the demuxer's thread CPU while it keeps trying (pausing between
// attempts), which should be near zero, and the attempts it made.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "CountingOutputs.h"
#include "RtspCamera.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/ESOut.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleBase.h"
#include "media/rtsp/DemuxRtsp.h"
#include "media/rtsp/RtspSession.h"

namespace {

constexpr int kSeconds = 6;
RtspCamera *g_camera = nullptr;
QString g_url;

struct Result
{
    double fps = 0;
    double cpuMsPerSecond = 0;
    double lost = 0;
    double keyWaitMs = 0;
};
std::map<int, Result> g_ours;
std::map<int, Result> g_reference;

double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The pictures of one stream from its first key frame on.
struct Reading
{
    int64_t frames = 0;
    double cpuMs = 0;
    double seconds = 0;  // from the first key frame to the end
    double keyWaitMs = 0;
    int64_t firstUs = 0;
    int64_t lastUs = 0;
    bool ok = false;

    // Returns whether the picture counts (it is the first key frame or follows it).
    bool Take(bool key, int64_t us, qint64 elapsedMs)
    {
        if (frames == 0) {
            if (!key)
                return false;
            keyWaitMs = elapsedMs;
            firstUs = us;
        }
        lastUs = us;
        ++frames;
        return true;
    }
    // The pictures the time stamps span at 25 a second, less those delivered.
    int64_t Lost() const
    {
        if (frames == 0)
            return 0;
        const int64_t spanned = llround((lastUs - firstUs) / 40000.0) + 1;
        return spanned > frames ? spanned - frames : 0;
    }
};

// The demuxer over one camera: opened, its decoder stopped, then Demux for kSeconds.
Reading ReadOurs()
{
    Reading out;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    LiveviewInfo lv;
    lv.rtspProtocol = RTSP_TRANSPORT_TCP;
    info.SetLvInfo(lv);
    DemuxRtsp demux(g_url, &info);
    if (demux.Open(nullptr) != DEMUX_SUCCESS || !demux.GetVideoES())
        return out;
    CountingOutputs outputs;
    outputs.Add(demux.GetVideoES());
    BlockFifo *fifo = demux.GetVideoES()->GetFifo();
    const double cpu = ThreadCpuMs();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kSeconds * 1000) {
        demux.Demux();
        while (Block *block = fifo->Get()) {
            out.Take(block->flags & BLOCK_FLAG_TYPE_I, block->pts, timer.elapsed());
            delete block;
        }
    }
    out.cpuMs = ThreadCpuMs() - cpu;
    out.seconds = (timer.elapsed() - out.keyWaitMs) / 1000.0;
    out.ok = out.frames > 0;
    return out;
}

// libavformat alone over the same URL and transport.
Reading ReadReference()
{
    Reading out;
    AVFormatContext *context = nullptr;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "rtsp_transport", "tcp", 0);
    const int opened = avformat_open_input(&context, g_url.toUtf8().constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
        return out;
    AVPacket *packet = av_packet_alloc();
    const double cpu = ThreadCpuMs();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kSeconds * 1000 && av_read_frame(context, packet) >= 0) {
        const AVStream *stream = context->streams[packet->stream_index];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && packet->pts != AV_NOPTS_VALUE)
            out.Take(packet->flags & AV_PKT_FLAG_KEY, av_rescale_q(packet->pts, stream->time_base, AVRational{1, 1000000}),
                     timer.elapsed());
        av_packet_unref(packet);
    }
    out.cpuMs = ThreadCpuMs() - cpu;
    out.seconds = (timer.elapsed() - out.keyWaitMs) / 1000.0;
    out.ok = out.frames > 0;
    av_packet_free(&packet);
    avformat_close_input(&context);
    return out;
}

void RunCameras(benchmark::State &state, Reading (*read)(), std::map<int, Result> &results)
{
    const int cameras = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Reading> readings(cameras);
        std::vector<std::thread> threads;
        for (int i = 0; i < cameras; ++i)
            threads.emplace_back([&readings, read, i] { readings[i] = read(); });
        for (std::thread &thread : threads)
            thread.join();
        Result sum;
        for (const Reading &r : readings) {
            if (!r.ok) {
                state.SkipWithError("a camera could not be read");
                return;
            }
            sum.fps += r.frames / r.seconds;
            sum.cpuMsPerSecond += r.cpuMs / (kSeconds * 1000.0) * 1000.0;
            sum.lost += static_cast<double>(r.Lost());
            sum.keyWaitMs += r.keyWaitMs;
        }
        results[cameras] = {sum.fps / cameras, sum.cpuMsPerSecond / cameras, sum.lost, sum.keyWaitMs / cameras};
        state.SetIterationTime(kSeconds);
    }
    state.counters["fps_per_stream"] = results[cameras].fps;
    state.counters["cpu_ms_per_s_per_stream"] = results[cameras].cpuMsPerSecond;
    state.counters["frames_lost"] = results[cameras].lost;
    state.counters["key_wait_ms"] = results[cameras].keyWaitMs;
}

void BM_RtspDemuxer(benchmark::State &state)
{
    RunCameras(state, &ReadOurs, g_ours);
}
BENCHMARK(BM_RtspDemuxer)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_RtspLibavformat(benchmark::State &state)
{
    RunCameras(state, &ReadReference, g_reference);
}
BENCHMARK(BM_RtspLibavformat)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// A camera that went down after the play began: the demuxer keeps trying, pausing between
// attempts; its thread's CPU over 20 s.
void BM_RtspCameraDown(benchmark::State &state)
{
    for (auto _ : state) {
        RtspCamera camera;
        if (!camera.Start()) {
            state.SkipWithError("no camera");
            return;
        }
        GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
        LiveviewInfo lv;
        lv.rtspProtocol = RTSP_TRANSPORT_AUTO;
        info.SetLvInfo(lv);
        DemuxRtsp demux(camera.Url(QStringLiteral("/h264"), QString(), true), &info);
        if (demux.Open(nullptr) != DEMUX_SUCCESS) {
            state.SkipWithError("the camera could not be opened");
            return;
        }
        camera.Kill();
        double cpuMs = 0;
        std::thread loop([&] {
            const double cpu = ThreadCpuMs();
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 20000)
                demux.Demux();
            cpuMs = ThreadCpuMs() - cpu;
        });
        loop.join();
        const int attempts = demux.GetFailures();
        state.SetIterationTime(20);
        state.counters["cpu_percent"] = cpuMs / 20000.0 * 100.0;
        state.counters["attempts"] = attempts;
        printf("camera down: %.2f ms CPU in 20 s (%.4f %%), %d failed connection attempts\n", cpuMs,
               cpuMs / 20000.0 * 100.0, attempts);
    }
}
BENCHMARK(BM_RtspCameraDown)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    UTIL_Init();
    RtspCamera camera;
    RtspCamera::Options options;
    options.bench = true;
    if (!camera.Start(options)) {
        fprintf(stderr, "the camera stand-in did not start: %s\n", qPrintable(camera.ErrorText()));
        return 1;
    }
    g_camera = &camera;
    g_url = camera.Url(QStringLiteral("/big"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &entry : g_ours) {
        const Result &ref = g_reference[entry.first];
        printf(
            "%2d cameras: demuxer %.1f fps %.2f ms CPU/s per stream, %.0f frames lost, first key after %.0f ms; "
            "libavformat %.1f fps %.2f ms CPU/s, %.0f lost, first key after %.0f ms; CPU ratio %.2f\n",
            entry.first, entry.second.fps, entry.second.cpuMsPerSecond, entry.second.lost, entry.second.keyWaitMs,
            ref.fps, ref.cpuMsPerSecond, ref.lost, ref.keyWaitMs,
            ref.cpuMsPerSecond > 0 ? entry.second.cpuMsPerSecond / ref.cpuMsPerSecond : 0.0);
    }
    return 0;
}
