// Reading container files: the MP4 box tree of a one-hour recording (movie box at the end and
// at the start) through the file access, and over HTTP through the HTTP access, and the cached
// stream, beside libavformat's avformat_open_input on the same file or URL (time and heap held
// once open); and the cached stream's sequential reads and zero-copy peeks beside plain read()
// calls on the same file. The ratios (ours / reference) are printed at the end.
//
// The files are made by ffmpeg into a temporary folder when the program starts (a 10 s
// segment repeated by stream copy); the simulator's ranged file server serves them on loopback.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "ContainerFixtures.h"
#include "HttpFiles.h"
#include "media/access/AccessFile.h"
#include "media/access/AccessHttp.h"
#include "media/access/StreamVlc.h"
#include "media/mp4/LibMp4.h"

namespace {

QString g_movieLast;
QString g_movieFirst;
// The same files over HTTP.
QString g_urlLast;
QString g_urlFirst;
// Per benchmark name: the rate measured (items per second) and a second figure (heap KiB).
std::map<std::string, double> g_rate;
std::map<std::string, double> g_heap;
const char *const g_treeNames[] = {"movie box last", "movie box first", "over HTTP, movie box last",
                                   "over HTTP, movie box first"};

// 0, 1: the local files (movie box last, first); 2, 3: their URLs.
const QString &File(int64_t which)
{
    const QString *files[] = {&g_movieLast, &g_movieFirst, &g_urlLast, &g_urlFirst};
    return *files[which];
}

std::string Key(const char *what, const benchmark::State &state)
{
    return std::string(what) + "/" + std::to_string(state.range(0));
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void BM_Mp4BoxTree(benchmark::State &state)
{
    double seconds = 0;
    double heap = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const size_t before = HeapInUse();
        std::unique_ptr<AccessBase> access;
        if (state.range(0) >= 2)
            access.reset(new AccessHttp(nullptr));
        else
            access.reset(new AccessFile(nullptr));
        StreamVlc stream(nullptr);
        if (access->Open(File(state.range(0))) != ACCESS_SUCCESS ||
            stream.Open(access.get()) != ACCESS_SUCCESS) {
            state.SkipWithError("cannot open the file");
            return;
        }
        MP4_Box_s *root = MP4_BoxGetRoot(&stream);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        heap += (HeapInUse() - before) / 1024.0;
        benchmark::DoNotOptimize(MP4_BoxCount(root, "/moov/trak"));
        MP4_BoxFree(root, nullptr);
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["heap_kb"] = heap / state.iterations();
    g_rate[Key("tree", state)] = state.iterations() / seconds;
    g_heap[Key("tree", state)] = heap / state.iterations();
}
BENCHMARK(BM_Mp4BoxTree)->DenseRange(0, 3)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AvformatOpen(benchmark::State &state)
{
    double seconds = 0;
    double heap = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const size_t before = HeapInUse();
        AVFormatContext *fmt = nullptr;
        if (avformat_open_input(&fmt, File(state.range(0)).toUtf8().constData(), nullptr, nullptr) < 0) {
            state.SkipWithError("avformat_open_input failed");
            return;
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        heap += (HeapInUse() - before) / 1024.0;
        avformat_close_input(&fmt);
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["heap_kb"] = heap / state.iterations();
    g_rate[Key("avformat", state)] = state.iterations() / seconds;
    g_heap[Key("avformat", state)] = heap / state.iterations();
}
BENCHMARK(BM_AvformatOpen)->DenseRange(0, 3)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole file in chunks of range(0) bytes through the cached stream.
void BM_StreamRead(benchmark::State &state)
{
    const int chunk = static_cast<int>(state.range(0));
    std::vector<unsigned char> buffer(static_cast<size_t>(chunk));
    int64_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        AccessFile access(nullptr);
        StreamVlc stream(nullptr);
        access.Open(g_movieLast);
        stream.Open(&access);
        QElapsedTimer timer;
        timer.start();
        for (long long n; (n = stream.Read(buffer.data(), chunk)) > 0;)
            bytes += n;
        const double elapsed = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.SetBytesProcessed(bytes);
    g_rate[Key("read", state)] = bytes / seconds;
}
BENCHMARK(BM_StreamRead)
    ->Arg(4096)
    ->Arg(65536)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole file by peeking range(0) bytes (no copy) and passing over them.
void BM_StreamPeek(benchmark::State &state)
{
    const long long chunk = state.range(0);
    int64_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        AccessFile access(nullptr);
        StreamVlc stream(nullptr);
        access.Open(g_movieLast);
        stream.Open(&access);
        QElapsedTimer timer;
        timer.start();
        const unsigned char *p = nullptr;
        for (long long n; (n = stream.Peek(&p, chunk)) > 0;) {
            benchmark::DoNotOptimize(p[n - 1]);
            bytes += n;
            if (stream.Read(nullptr, n) != n)
                break;
        }
        const double elapsed = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.SetBytesProcessed(bytes);
    g_rate[Key("peek", state)] = bytes / seconds;
}
BENCHMARK(BM_StreamPeek)
    ->Arg(4096)
    ->Arg(65536)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Reference: the same chunks with read() on a file descriptor.
void BM_PlainRead(benchmark::State &state)
{
    const size_t chunk = static_cast<size_t>(state.range(0));
    std::vector<unsigned char> buffer(chunk);
    int64_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const int fd = ::open(g_movieLast.toUtf8().constData(), O_RDONLY);
        QElapsedTimer timer;
        timer.start();
        for (ssize_t n; (n = ::read(fd, buffer.data(), chunk)) > 0;)
            bytes += n;
        const double elapsed = timer.nsecsElapsed() / 1e9;
        ::close(fd);
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.SetBytesProcessed(bytes);
    g_rate[Key("plain", state)] = bytes / seconds;
}
BENCHMARK(BM_PlainRead)->Arg(4096)->Arg(65536)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintRatio(const char *what, const std::string &ours, const std::string &reference)
{
    if (g_rate.count(ours) && g_rate.count(reference))
        printf("%-48s %.2f\n", what, g_rate[ours] / g_rate[reference]);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ContainerFixtures::Recipe recipe = ContainerFixtures::HourSegment();
    g_movieLast = ContainerFixtures::MakeLong(dir.path(), recipe, 360);
    recipe.faststart = true;
    g_movieFirst = ContainerFixtures::MakeLong(dir.path(), recipe, 360);
    if (g_movieLast.isEmpty() || g_movieFirst.isEmpty()) {
        fprintf(stderr, "ffmpeg could not make the files: %s\n", qPrintable(ContainerFixtures::LastError()));
        return 1;
    }
    HttpFiles files;
    if (!files.Start())
        return 1;
    avformat_network_init();
    g_urlLast = files.Url(g_movieLast);
    g_urlFirst = files.Url(g_movieFirst);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printf("\nRatios, ours / reference (speed; above 1 is faster):\n");
    for (int which = 0; which < 4; ++which) {
        const std::string ours = "tree/" + std::to_string(which);
        const std::string ref = "avformat/" + std::to_string(which);
        PrintRatio(("box tree open, " + std::string(g_treeNames[which])).c_str(), ours, ref);
        if (g_heap.count(ours) && g_heap.count(ref))
            printf("%-48s %.2f (%.0f KiB beside %.0f KiB)\n",
                   ("heap held once open, " + std::string(g_treeNames[which])).c_str(),
                   g_heap[ours] / g_heap[ref], g_heap[ours], g_heap[ref]);
    }
    PrintRatio("sequential read, 4 KiB chunks", "read/4096", "plain/4096");
    PrintRatio("sequential read, 64 KiB chunks", "read/65536", "plain/65536");
    PrintRatio("peek and pass over, 4 KiB chunks", "peek/4096", "plain/4096");
    PrintRatio("peek and pass over, 64 KiB chunks", "peek/65536", "plain/65536");
    return 0;
}
