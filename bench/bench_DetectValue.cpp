// The detection-value stream: parsing one part per mode (motion, audio, camera application with
// its trigger mask and regions) next to a bare QByteArray::split of the same text into a QHash;
// and reading the simulator's stream on loopback through the worker (its part reader, buffer and
// parser, one part per read step) next to a bare MultipartFetch loop on the same stream. Time and
// CPU per part; the simulator sends a part every 10 ms, so the wall time is the simulator's and
// the CPU time is the client's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QList>

#include <cstdio>
#include <vector>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/camera/detection/DetectStreamTarget.h"
#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/DetectValueWorker.h"
#include "core/VTRYJson.h"
#include "media/net/MultipartFetch.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

// With a part every 10 ms, one iteration of either stream benchmark waits about 500 ms, which is
// why both fix their iteration count at 3.
constexpr int kStreamParts = 50;

const QByteArray kMotion = "MDValue=37&MDTrigger=1&ADValue=12&ADTrigger=0&TDValue=0&TDTrigger=0&PDValue=5&PDTrigger=0";
// Splitting this at '&' gives ten pieces but four distinct keys. The newline is no separator
// there, so "x=0.50,y=0.80\nappIdx=2" stays one piece under the key x, and the hash keeps the last
// value inserted for each key.
const QByteArray kApp = "AppTrigger=6&appIdx=1&showAreaFlag=1&x=0.10,y=0.20&x=0.50,y=0.20&x=0.50,y=0.80\n"
                        "appIdx=2&showAreaFlag=0&x=0.30,y=0.30&x=0.90,y=0.90";

// The view of the text is a pointer and a size, so nothing is copied before the parser runs.
// DoNotOptimize keeps the result alive, or the call could be dropped from the loop.
void Parse(benchmark::State &state, const QByteArray &text, int mode)
{
    for (auto _ : state) {
        const DetectPartResult result = DetectValueParser::Parse(text.constData(), size_t(text.size()), mode, 1);
        benchmark::DoNotOptimize(result.value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void BM_ParseMotionPart(benchmark::State &state) { Parse(state, kMotion, DET_MODE_MOTION); }
BENCHMARK(BM_ParseMotionPart);
void BM_ParseAudioPart(benchmark::State &state) { Parse(state, kMotion, DET_MODE_AUDIO); }
BENCHMARK(BM_ParseAudioPart);
void BM_ParseAppPart(benchmark::State &state) { Parse(state, kApp, DET_MODE_APP); }
BENCHMARK(BM_ParseAppPart);

void SplitHash(benchmark::State &state, const QByteArray &text)
{
    for (auto _ : state) {
        QHash<QByteArray, QByteArray> fields;
        for (const QByteArray &field : text.split('&')) {
            const int eq = field.indexOf('=');
            // A piece without '=' gives eq = -1 and is stored with an empty value. Neither text
            // holds such a piece.
            fields.insert(field.left(eq), eq < 0 ? QByteArray() : field.mid(eq + 1));
        }
        // One lookup makes the filled hash count as used. The application text has no MDValue, so
        // there the lookup falls back to the default and toInt() gives 0.
        benchmark::DoNotOptimize(fields.value("MDValue").toInt());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void BM_SplitHashReference(benchmark::State &state) { SplitHash(state, kMotion); }
BENCHMARK(BM_SplitHashReference);
void BM_SplitHashAppReference(benchmark::State &state) { SplitHash(state, kApp); }
BENCHMARK(BM_SplitHashAppReference);

SimServer *g_sim = nullptr;

QString HostPath()
{
    return DetectValueParser::StreamPath(0, 1, DET_SRC_SERVER);
}

void BM_WorkerStreamParts(benchmark::State &state)
{
    sMediaInfo info;
    info.cameraId = 1;
    // The target holds the host, port, cookie and https flag of the session, so it can be captured
    // only after main() has signed in.
    const DetectStreamTarget target = DetectStreamTarget::Capture();
    int parts = 0;
    for (auto _ : state) {
        // A new worker for each iteration mirrors the new MultipartFetch of the bare loop, so
        // set-up and tear-down are timed on both sides.
        DetectValueWorker worker;
        worker.SlotSetParam(info, DET_MODE_MOTION, DET_SRC_SERVER, target);
        for (int i = 0; i < kStreamParts; ++i)
            parts += worker.FetchDetectData() ? 1 : 0;
        worker.SlotStopTimer();
    }
    // A failed read does not end the loop above; it only leaves the sum short. Three iterations
    // must give exactly 150 parts, otherwise the result is marked as an error rather than reported
    // as a fast run.
    if (parts != int(state.iterations()) * kStreamParts)
        state.SkipWithError("parts missing");
    state.SetItemsProcessed(parts);
}
BENCHMARK(BM_WorkerStreamParts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareMultipartFetchReference(benchmark::State &state)
{
    const DetectStreamTarget target = DetectStreamTarget::Capture();
    const QByteArray path = HostPath().toUtf8();
    int parts = 0;
    std::vector<unsigned char> content(DetectValueWorker::kFixedBufferBytes);
    char type[512];
    for (auto _ : state) {
        // The fetch is given raw pointers into target and path, so both are declared outside the
        // loop and outlive it.
        MultipartFetch fetch(target.host.constData(), target.port, path.constData(), "", "", target.cookie.constData(),
                             target.https);
        unsigned length = 0;
        for (int i = 0; i < kStreamParts; ++i) {
            // NextPartInfo has to run first because it sets the length that the next two tests
            // use. A part as long as the buffer or longer is refused before anything is written,
            // and the break then shows up as missing parts below.
            if (fetch.NextPartInfo(length, type, sizeof(type)) != 0 || length >= content.size()
                || fetch.FetchContent(content.data(), length) != 0)
                break;
            benchmark::DoNotOptimize(content.data());
            ++parts;
        }
    }
    if (parts != int(state.iterations()) * kStreamParts)
        state.SkipWithError("parts missing");
    state.SetItemsProcessed(parts);
}
BENCHMARK(BM_BareMultipartFetchReference)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    if (!SimSignIn::SignIn(sim)) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    Json::Value control(Json::objectValue);
    // This has to be set before the benchmarks run, since their fixed iteration counts assume the
    // 10 ms pace.
    control["cycleMs"] = 10;
    sim.Control("POST", QStringLiteral("/__sim/camevent"), control);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ParseMotionPart", "BM_SplitHashReference"},
                                 {"BM_ParseAudioPart", "BM_SplitHashReference"},
                                 {"BM_ParseAppPart", "BM_SplitHashAppReference"},
                                 {"BM_WorkerStreamParts", "BM_BareMultipartFetchReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The web API instance goes while the simulator is still running, the reverse of the order in
    // which they were set up.
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
