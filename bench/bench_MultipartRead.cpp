// Reading multipart HTTP streams part by part through the engine's socket and raw HTTP client
// (the multipart fetcher, and the multipart stream reader of the live players), beside
// libavformat's multipart-JPEG demuxer ("mpjpeg" over its http protocol) reading the same bytes
// in the same run: parts per second, MB/s and CPU ms per MB of the reading thread, for MJPEG and
// H.264 parts with and without Content-Length, and the ratios to the reference.
//
// The streams are recorded once from the simulator (its MJPEG and H.264 fixtures, 2000 parts
// each; the H.264 parts are labelled image/jpeg, which is all mpjpeg accepts, and the labels
// are of equal length) and served from memory by a local server, so that the Python simulator
// does not bound the rate.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

#include "RawServer.h"
#include "media/net/HttpStreamReader.h"
#include "media/net/MultipartFetch.h"
#include "tests/common/SimServer.h"

namespace {

const int kParts = 2000;

struct Stream
{
    QByteArray response;  // status line, head and body as the simulator sent them
    qint64 bodyBytes = 0;
};

std::map<std::string, Stream> g_streams;
std::map<std::string, double> g_cpuPerMb;  // by benchmark name, for the ratios
std::unique_ptr<RawServer> g_server;
QByteArray g_serving;

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Records a whole answer of the simulator through a plain socket.
bool Record(SimServer &sim, const std::string &name, const QByteArray &query)
{
    QByteArray response;
    const QByteArray path = "/sim/media/multipart?fps=0&frames=" + QByteArray::number(kParts) + "&" + query;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(sim.Port()));
    if (!socket.waitForConnected(5000))
        return false;
    socket.write("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    while (socket.waitForReadyRead(10000) || socket.bytesAvailable())
        response += socket.readAll();
    const int headEnd = response.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    response.replace("image/h264", "image/jpeg");
    g_streams[name] = {response, response.size() - headEnd - 4};
    return true;
}

// The parts a reader can deliver: without lengths the last body ends at the close, with no
// boundary after it, and is not a part.
qint64 PartsToRead(const std::string &name)
{
    return name.find("no_length") != std::string::npos ? kParts - 1 : kParts;
}

void Serve(const std::string &name)
{
    g_serving = g_streams[name].response;
    g_server.reset(new RawServer);
    g_server->Push([](int fd) {
        g_server->ReadRequest(fd);
        RawServer::Send(fd, g_serving);
    });
}

void Report(benchmark::State &state, const std::string &key, qint64 parts, qint64 bytes, double wall,
            double cpu)
{
    const double mb = bytes / 1e6;
    state.counters["parts_per_s"] = parts / wall;
    state.counters["MB_per_s"] = mb / wall;
    state.counters["cpu_ms_per_MB"] = cpu * 1000 / mb;
    g_cpuPerMb[key] = cpu * 1000 / mb;
    state.SetBytesProcessed(bytes);
}

// Reads the stream `name` once per iteration with `readStream` (which adds the parts and bytes
// it read, and returns false when it could not start) and reports the rates under `key`.
void Measure(benchmark::State &state, const std::string &name, const std::string &key,
             const std::function<bool(int port, qint64 &parts, qint64 &bytes)> &readStream)
{
    Serve(name);
    qint64 parts = 0;
    qint64 bytes = 0;
    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpu0 = ThreadCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        if (!readStream(g_server->Port(), parts, bytes)) {
            state.SkipWithError("the reader could not open the stream");
            return;
        }
        wall += clock.nsecsElapsed() / 1e9;
        cpu += ThreadCpuSeconds() - cpu0;
    }
    // The engine's readers must deliver every part; the reference's shortfall is only reported.
    const qint64 missing = static_cast<qint64>(state.iterations()) * PartsToRead(name) - parts;
    if (missing != 0 && key != "mpjpeg")
        state.SkipWithError(("read " + std::to_string(parts) + " parts").c_str());
    state.counters["missing_parts"] = static_cast<double>(missing);
    Report(state, key + "/" + name, parts, bytes, wall, cpu);
}

void BM_MultipartFetch(benchmark::State &state, const std::string &name)
{
    std::vector<unsigned char> buffer(1 << 20);
    Measure(state, name, "fetch", [&buffer](int port, qint64 &parts, qint64 &bytes) {
        MultipartFetch fetch("127.0.0.1", port, "/stream", nullptr, nullptr, nullptr, false);
        unsigned size = 0;
        char type[64];
        while (fetch.NextPartInfo(size, type, sizeof(type)) == 0 &&
               fetch.FetchContent(buffer.data(), static_cast<unsigned>(buffer.size())) == 0) {
            ++parts;
            bytes += size;
        }
        return true;
    });
}

void BM_HttpStreamReader(benchmark::State &state, const std::string &name)
{
    std::vector<unsigned char> buffer(1 << 20);
    Measure(state, name, "reader", [&buffer, &name](int port, qint64 &parts, qint64 &bytes) {
        HttpStreamReader reader(nullptr);
        reader.SetMediaURL(QStringLiteral("http://127.0.0.1:%1/stream").arg(port));
        // The reader asks again at once when a stream ends, so it stops after the stream's parts.
        qint64 read = 0;
        for (int result = reader.BeginRead(); result == 0 && read < PartsToRead(name);
             result = reader.PrepareNextRead()) {
            const int size = reader.GetDataLength();
            if (reader.Read(buffer.data(), static_cast<int>(buffer.size())) != 0)
                break;
            ++read;
            bytes += size;
        }
        parts += read;
        return true;
    });
}

void BM_LibavformatMpjpeg(benchmark::State &state, const std::string &name)
{
    const AVInputFormat *mpjpeg = av_find_input_format("mpjpeg");
    Measure(state, name, "mpjpeg", [mpjpeg](int port, qint64 &parts, qint64 &bytes) {
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/stream";
        AVFormatContext *fmt = nullptr;
        if (avformat_open_input(&fmt, url.c_str(), mpjpeg, nullptr) < 0)
            return false;
        AVPacket *pkt = av_packet_alloc();
        while (av_read_frame(fmt, pkt) >= 0) {
            ++parts;
            bytes += pkt->size;
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
        avformat_close_input(&fmt);
        return true;
    });
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    av_log_set_level(AV_LOG_ERROR);
    avformat_network_init();
    const std::pair<std::string, QByteArray> streams[] = {{"mjpeg_length", ""},
                                                          {"mjpeg_no_length", "length=0"},
                                                          {"h264_length", "codec=h264"},
                                                          {"h264_no_length", "codec=h264&length=0"}};
    SimServer sim;
    bool recorded = sim.Start();
    for (const auto &stream : streams)
        recorded = recorded && Record(sim, stream.first, stream.second);
    if (!recorded) {
        fprintf(stderr, "could not record the simulator's streams: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    sim.Stop();
    const std::pair<const char *, void (*)(benchmark::State &, const std::string &)> readers[] = {
        {"BM_MultipartFetch/", BM_MultipartFetch},
        {"BM_HttpStreamReader/", BM_HttpStreamReader},
        {"BM_LibavformatMpjpeg/", BM_LibavformatMpjpeg}};
    for (const auto &stream : streams) {
        for (const auto &reader : readers)
            benchmark::RegisterBenchmark((reader.first + stream.first).c_str(), reader.second, stream.first)
                ->Iterations(5)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_server.reset();
    for (const auto &stream : streams) {
        const auto ref = g_cpuPerMb.find("mpjpeg/" + stream.first);
        for (const char *key : {"fetch", "reader"}) {
            const auto ours = g_cpuPerMb.find(std::string(key) + "/" + stream.first);
            if (ours != g_cpuPerMb.end() && ref != g_cpuPerMb.end())
                printf("CPU per MB, %s / mpjpeg (%s): %.2f\n", key, stream.first.c_str(),
                       ours->second / ref->second);
        }
    }
    return 0;
}
