// Reading a one-hour MP4 recording over HTTP from the simulator's ranged file server on
// loopback, each beside a reference doing the same work in the same run:
// - ranged reads to the end through the HTTP access (and through the cached stream over it)
//   beside QNetworkAccessManager downloading the same file;
// - the box tree (movie box at the end and at the start) beside avformat_open_input on the same
//   URL (time, and heap held once open);
// - the seek to the first picture of a movie whose movie box lies at the end: DemuxMp4 over the
//   HTTP access beside av_seek_frame + av_read_frame on the same URL, both on an opened file,
//   and once more including the open.
// The ratios (ours / reference, speed; above 1 is faster) are printed at the end.
//
// The files are made by ffmpeg into a temporary folder when the program starts (a 10 s segment
// repeated by stream copy); the simulator is started through the tests' launcher.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "ContainerFixtures.h"
#include "CountingOutputs.h"
#include "HttpFiles.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/access/AccessHttp.h"
#include "media/access/StreamVlc.h"
#include "media/mp4/DemuxMp4.h"
#include "media/mp4/LibMp4.h"

namespace {

QString g_movieLast;   // URL
QString g_movieFirst;  // URL
// Per benchmark key: the rate measured (bytes or items per second), the heap held (KiB).
std::map<std::string, double> g_rate;
std::map<std::string, double> g_heap;
// Seek targets (ms), the same for both sides.
std::vector<long long> g_targets;
long long g_durationMs = 0;

const QString &Url(int64_t which)
{
    return which ? g_movieFirst : g_movieLast;
}

std::string Key(const char *what, const benchmark::State &state)
{
    return std::string(what) + "/" + std::to_string(state.range(0));
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// The whole file in pieces of 64 KiB: range(0) 0 straight from the access, 1 through the
// cached stream over it.
void BM_HttpRangedRead(benchmark::State &state)
{
    const int piece = 65536;
    std::vector<unsigned char> buffer(piece);
    int64_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        AccessHttp access(nullptr);
        StreamVlc stream(nullptr);
        if (access.Open(g_movieLast) != ACCESS_SUCCESS || stream.Open(&access) != ACCESS_SUCCESS) {
            state.SkipWithError("cannot open the URL");
            return;
        }
        if (state.range(0) == 0) {
            for (int n; (n = access.Read(buffer.data(), piece)) > 0;)
                bytes += n;
        } else {
            for (long long n; (n = stream.Read(buffer.data(), piece)) > 0;)
                bytes += n;
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.SetBytesProcessed(bytes);
    g_rate[Key("ranged", state)] = bytes / seconds;
}
BENCHMARK(BM_HttpRangedRead)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reference: the same URL downloaded by QNetworkAccessManager, every byte read out of the reply.
void BM_QnamDownload(benchmark::State &state)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    std::vector<char> buffer(65536);
    int64_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(g_movieLast)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            for (qint64 n; (n = reply->read(buffer.data(), qint64(buffer.size()))) > 0;)
                bytes += n;
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        for (qint64 n; (n = reply->read(buffer.data(), qint64(buffer.size()))) > 0;)
            bytes += n;
        const bool failed = reply->error() != QNetworkReply::NoError;
        reply->deleteLater();
        if (failed) {
            state.SkipWithError("the download failed");
            return;
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.SetBytesProcessed(bytes);
    g_rate[Key("qnam", state)] = bytes / seconds;
}
BENCHMARK(BM_QnamDownload)->Arg(0)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HttpBoxTree(benchmark::State &state)
{
    double seconds = 0;
    double heap = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const size_t before = HeapInUse();
        AccessHttp access(nullptr);
        StreamVlc stream(nullptr);
        if (access.Open(Url(state.range(0))) != ACCESS_SUCCESS || stream.Open(&access) != ACCESS_SUCCESS) {
            state.SkipWithError("cannot open the URL");
            return;
        }
        MP4_Box_s *root = MP4_BoxGetRoot(&stream);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        heap += (double(HeapInUse()) - double(before)) / 1024.0;
        if (MP4_BoxCount(root, "/moov/trak") != 2) {
            state.SkipWithError("the tree has no tracks");
            MP4_BoxFree(root, nullptr);
            return;
        }
        MP4_BoxFree(root, nullptr);
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["heap_kb"] = heap / state.iterations();
    g_rate[Key("tree", state)] = state.iterations() / seconds;
    g_heap[Key("tree", state)] = heap / state.iterations();
}
BENCHMARK(BM_HttpBoxTree)->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AvformatOpenHttp(benchmark::State &state)
{
    double seconds = 0;
    double heap = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const size_t before = HeapInUse();
        AVFormatContext *fmt = nullptr;
        if (avformat_open_input(&fmt, Url(state.range(0)).toUtf8().constData(), nullptr, nullptr) < 0) {
            state.SkipWithError("avformat_open_input failed");
            return;
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        heap += (double(HeapInUse()) - double(before)) / 1024.0;
        avformat_close_input(&fmt);
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["heap_kb"] = heap / state.iterations();
    g_rate[Key("avformat", state)] = state.iterations() / seconds;
    g_heap[Key("avformat", state)] = heap / state.iterations();
}
BENCHMARK(BM_AvformatOpenHttp)->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// DemuxMp4 over the HTTP access of the movie-box-last file, its outputs counting.
struct OpenedMp4
{
    OpenedMp4() : info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK), access(&info), stream(&info), demux(&info)
    {
        if (access.Open(g_movieLast) != ACCESS_SUCCESS || stream.Open(&access) != ACCESS_SUCCESS ||
            demux.Open(&stream) != DEMUX_SUCCESS)
            return;
        for (int i = 0; i < demux.TrackCount(); ++i) {
            const int queue = outputs.Add(demux.Track(i)->p_es);
            if (demux.Track(i)->fmt.kind == ES_KIND_VIDEO && video < 0)
                video = queue;
        }
        opened = video >= 0;
    }
    ~OpenedMp4()
    {
        demux.Close();
        access.ReleaseQTObject();
    }
    // Seeks to `ms` and demuxes until the first picture reaches the video queue.
    bool FirstPictureAt(long long ms)
    {
        outputs.Drain();
        demux.SetSeekFlags(ms);
        for (int64_t pictures = 0; pictures == 0;) {
            const int result = demux.Demux();
            outputs.Drain(video, &pictures);
            if (result != DEMUX_SUCCESS && result != DEMUX_AGAIN)
                return pictures > 0;
        }
        return true;
    }
    GlobalInfoBase info;
    AccessHttp access;
    StreamVlc stream;
    DemuxMp4 demux;
    CountingOutputs outputs;
    int video = -1;
    bool opened = false;
};

struct OpenedAv
{
    OpenedAv()
    {
        if (avformat_open_input(&fmt, g_movieLast.toUtf8().constData(), nullptr, nullptr) < 0)
            return;
        video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        packet = av_packet_alloc();
    }
    ~OpenedAv()
    {
        av_packet_free(&packet);
        avformat_close_input(&fmt);
    }
    bool FirstPictureAt(long long ms)
    {
        if (av_seek_frame(fmt, -1, ms * (AV_TIME_BASE / 1000), AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        while (av_read_frame(fmt, packet) >= 0) {
            const bool picture = packet->stream_index == video;
            av_packet_unref(packet);
            if (picture)
                return true;
        }
        return false;
    }
    AVFormatContext *fmt = nullptr;
    AVPacket *packet = nullptr;
    int video = -1;
};

// range(0) 0: seeks on an opened file; 1: open, seek and first picture.
void BM_Mp4SeekFirstPicture(benchmark::State &state)
{
    const bool withOpen = state.range(0) != 0;
    std::unique_ptr<OpenedMp4> opened;
    if (!withOpen) {
        opened.reset(new OpenedMp4);
        if (!opened->opened) {
            state.SkipWithError("DemuxMp4 refused the URL");
            return;
        }
    }
    size_t next = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long long target = g_targets[next++ % g_targets.size()];
        QElapsedTimer timer;
        timer.start();
        if (withOpen) {
            opened.reset(new OpenedMp4);
            if (!opened->opened) {
                state.SkipWithError("DemuxMp4 refused the URL");
                return;
            }
        }
        if (!opened->FirstPictureAt(target)) {
            state.SkipWithError("no picture after the seek");
            return;
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (withOpen)
            opened.reset();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    g_rate[Key("seek", state)] = state.iterations() / seconds;
}
BENCHMARK(BM_Mp4SeekFirstPicture)->Arg(0)->Arg(1)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AvSeekFirstPicture(benchmark::State &state)
{
    const bool withOpen = state.range(0) != 0;
    std::unique_ptr<OpenedAv> opened;
    if (!withOpen) {
        opened.reset(new OpenedAv);
        if (!opened->packet) {
            state.SkipWithError("avformat_open_input failed");
            return;
        }
    }
    size_t next = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long long target = g_targets[next++ % g_targets.size()];
        QElapsedTimer timer;
        timer.start();
        if (withOpen) {
            opened.reset(new OpenedAv);
            if (!opened->packet) {
                state.SkipWithError("avformat_open_input failed");
                return;
            }
        }
        if (!opened->FirstPictureAt(target)) {
            state.SkipWithError("no picture after the seek");
            return;
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (withOpen)
            opened.reset();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    g_rate[Key("avseek", state)] = state.iterations() / seconds;
}
BENCHMARK(BM_AvSeekFirstPicture)->Arg(0)->Arg(1)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintRatio(const char *what, const std::string &ours, const std::string &reference)
{
    if (g_rate.count(ours) && g_rate.count(reference))
        printf("%-52s %.2f\n", what, g_rate[ours] / g_rate[reference]);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    UTIL_Init();
    avformat_network_init();
    ContainerFixtures::Spec spec;
    spec.width = 160;
    spec.height = 120;
    spec.seconds = 10;
    spec.bframes = 2;
    spec.audio = QStringLiteral("aac");
    const QString last = ContainerFixtures::MakeLong(dir.path(), spec, 360);
    spec.faststart = true;
    const QString first = ContainerFixtures::MakeLong(dir.path(), spec, 360);
    if (last.isEmpty() || first.isEmpty()) {
        fprintf(stderr, "ffmpeg could not make the files: %s\n", qPrintable(ContainerFixtures::LastError()));
        return 1;
    }
    HttpFiles files;
    if (!files.Start())
        return 1;
    g_movieLast = files.Url(last);
    g_movieFirst = files.Url(first);
    g_durationMs = 3600 * 1000;
    QRandomGenerator random(43);
    for (int i = 0; i < 30; ++i)
        g_targets.push_back(10000 + random.bounded(qint64(g_durationMs - 20000)));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printf("\nRatios, ours / reference (speed; above 1 is faster):\n");
    PrintRatio("ranged reads, HTTP access / QNAM download", "ranged/0", "qnam/0");
    PrintRatio("ranged reads, cached stream / QNAM download", "ranged/1", "qnam/0");
    PrintRatio("box tree over HTTP, movie box last", "tree/0", "avformat/0");
    PrintRatio("box tree over HTTP, movie box first", "tree/1", "avformat/1");
    for (const char *arg : {"0", "1"}) {
        const std::string ours = std::string("tree/") + arg;
        const std::string ref = std::string("avformat/") + arg;
        if (g_heap.count(ours) && g_heap.count(ref))
            printf("%-52s %.2f (%.0f KiB beside %.0f KiB)\n",
                   arg[0] == '0' ? "heap held once open over HTTP, movie box last"
                                 : "heap held once open over HTTP, movie box first",
                   g_heap[ours] / g_heap[ref], g_heap[ours], g_heap[ref]);
    }
    PrintRatio("seek to first picture, opened, movie box last", "seek/0", "avseek/0");
    PrintRatio("open, seek and first picture, movie box last", "seek/1", "avseek/1");
    return 0;
}
