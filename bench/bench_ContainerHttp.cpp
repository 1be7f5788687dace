// Reading a one-hour MP4 recording over HTTP from the simulator's ranged file server on
// loopback, each beside a reference doing the same work in the same run:
// - ranged reads to the end through the HTTP access (and through the cached stream over it)
//   beside QNetworkAccessManager downloading the same file;
// - the seek to the first picture of a movie whose movie box lies at the end: DemuxMp4 over the
//   HTTP access beside av_seek_frame + av_read_frame on the same URL, both on an opened file,
//   and once more including the open.
// The ratios (ours / reference, speed; above 1 is faster) are printed at the end. The box tree
// over HTTP is measured with the local one, in bench_ContainerOpen.
//
// The file is made by ffmpeg into a temporary folder when the program starts (a 10 s segment
// repeated by stream copy); the simulator is started through the tests' launcher.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "ContainerFixtures.h"
#include "CountingOutputs.h"
#include "HttpFiles.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/ESOut.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/access/AccessHttp.h"
#include "media/access/StreamVlc.h"
#include "media/mp4/DemuxMp4.h"

namespace {

QString g_movieLast;  // URL
// Per benchmark key: the rate measured (bytes or items per second).
std::map<std::string, double> g_rate;
// Seek targets (ms), the same for both sides.
std::vector<long long> g_targets;
long long g_durationMs = 0;

std::string Key(const char *what, const benchmark::State &state)
{
    return std::string(what) + "/" + std::to_string(state.range(0));
}

// The whole file in chunks of 64 KiB: range(0) 0 straight from the access, 1 through the
// cached stream over it.
void BM_HttpRangedRead(benchmark::State &state)
{
    const int chunk = 65536;
    std::vector<unsigned char> buffer(chunk);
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
            for (int n; (n = access.Read(buffer.data(), chunk)) > 0;)
                bytes += n;
        } else {
            for (long long n; (n = stream.Read(buffer.data(), chunk)) > 0;)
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

// The outputs of a demuxer, each drained by a thread of its own while the demuxer runs. A seek
// empties the queues (which clears their wake-up), and the run of samples from the sync sample
// on would otherwise wait for a reader.
class DrainedOutputs
{
public:
    ~DrainedOutputs() { Stop(); }
    // Index of the queue of `es` (-1 without one); its decoder thread is stopped.
    int Add(ESOut *es)
    {
        CountingOutputs decoderStop;
        if (decoderStop.Add(es) < 0)
            return -1;
        BlockFifo *fifo = es->GetFifo();
        fifo->Empty();
        m_fifos.push_back(fifo);
        m_taken.emplace_back(new std::atomic<int64_t>(0));
        std::atomic<int64_t> *taken = m_taken.back().get();
        m_threads.emplace_back([this, fifo, taken] {
            for (;;) {
                if (Block *block = fifo->Get()) {
                    delete block;
                    ++*taken;
                } else if (m_stop) {
                    return;
                }
            }
        });
        return static_cast<int>(m_fifos.size()) - 1;
    }
    // Blocks that have reached queue `i` so far (taken out or still queued), once every queue
    // has been emptied.
    int64_t Reached(int i) const { return *m_taken[i] + m_fifos[i]->FifoDepth(); }
    void WaitAllTaken() const
    {
        for (BlockFifo *fifo : m_fifos) {
            while (fifo->FifoDepth() > 0)
                std::this_thread::yield();
        }
    }
    void Stop()
    {
        m_stop = true;
        for (BlockFifo *fifo : m_fifos)
            fifo->WakeUp(BLOCK_FIFO_CLOSING);
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
        m_fifos.clear();
    }

private:
    std::vector<BlockFifo *> m_fifos;
    std::vector<std::unique_ptr<std::atomic<int64_t>>> m_taken;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
};

// DemuxMp4 over the HTTP access of the movie-box-last file.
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
    }
    bool ok() const { return video >= 0; }
    ~OpenedMp4()
    {
        outputs.Stop();
        demux.Close();
        access.ReleaseQTObject();
    }
    // Seeks to `ms` and demuxes until the first picture reaches the video queue.
    bool FirstPictureAt(long long ms)
    {
        outputs.WaitAllTaken();
        const int64_t before = outputs.Reached(video);
        demux.SetSeekFlags(ms);
        for (;;) {
            const int result = demux.Demux();
            if (outputs.Reached(video) > before)
                return true;
            if (result != DEMUX_SUCCESS && result != DEMUX_AGAIN)
                return false;
        }
    }
    GlobalInfoBase info;
    AccessHttp access;
    StreamVlc stream;
    DemuxMp4 demux;
    DrainedOutputs outputs;
    int video = -1;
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
    bool ok() const { return packet != nullptr; }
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

// range(0) 0: seeks on an opened file; 1: open, seek and first picture. `Opened` opens the
// movie-box-last URL on construction and tells whether it could (ok()).
template <typename Opened>
void SeekFirstPicture(benchmark::State &state, const char *key)
{
    const bool withOpen = state.range(0) != 0;
    std::unique_ptr<Opened> opened;
    size_t next = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long long target = g_targets[next++ % g_targets.size()];
        QElapsedTimer timer;
        timer.start();
        if (withOpen || !opened) {
            opened.reset(new Opened);
            if (!opened->ok()) {
                state.SkipWithError("the URL could not be opened");
                return;
            }
            // Seeks on an opened file: their one open is not timed.
            if (!withOpen)
                timer.restart();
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
    g_rate[Key(key, state)] = state.iterations() / seconds;
}

void BM_Mp4SeekFirstPicture(benchmark::State &state)
{
    SeekFirstPicture<OpenedMp4>(state, "seek");
}
BENCHMARK(BM_Mp4SeekFirstPicture)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_AvSeekFirstPicture(benchmark::State &state)
{
    SeekFirstPicture<OpenedAv>(state, "avseek");
}
BENCHMARK(BM_AvSeekFirstPicture)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
    ContainerFixtures::Recipe recipe = ContainerFixtures::HourSegment();
    const QString last = ContainerFixtures::MakeLong(dir.path(), recipe, 360);
    if (last.isEmpty()) {
        fprintf(stderr, "ffmpeg could not make the files: %s\n", qPrintable(ContainerFixtures::LastError()));
        return 1;
    }
    HttpFiles files;
    if (!files.Start())
        return 1;
    g_movieLast = files.Url(last);
    g_durationMs = 3600 * 1000;
    QRandomGenerator random(43);
    for (int i = 0; i < 30; ++i)
        g_targets.push_back(10000 + static_cast<long long>(random.bounded(quint32(g_durationMs - 20000))));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printf("\nRatios, ours / reference (speed; above 1 is faster):\n");
    PrintRatio("ranged reads, HTTP access / QNAM download", "ranged/0", "qnam/0");
    PrintRatio("ranged reads, cached stream / QNAM download", "ranged/1", "qnam/0");
    PrintRatio("seek to first picture, opened, movie box last", "seek/0", "avseek/0");
    PrintRatio("open, seek and first picture, movie box last", "seek/1", "avseek/1");
    return 0;
}
