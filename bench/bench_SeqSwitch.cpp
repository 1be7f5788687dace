// A sequence cell's switch from one camera to the next, against the simulator's live 640x360
// H.264 streams (25 fps, a key picture every second) over the websocket path on loopback:
// - the gap: from the last picture the cell painted of the old camera to the first it paints of
//   the new one. The sequence cell prepares the next camera on its second player first (as its
//   prepare timer does 3 s ahead), then switches;
// - the price of that: the process CPU per second while the prepared player runs beside the
//   current one, less the CPU per second of the current one alone.
// Beside it, in the same run and on the same streams, a base live view cell that switches by
// stopping the old camera and playing the new one (its gap includes connecting and waiting for
// a key picture; it has no second player to pay for). The simulator runs in its own process, so
// the CPU figures are the client's alone.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

#include "BenchPlayerWait.h"
#include "BenchRatioReporter.h"
#include "desktop/AppSignaler.h"
#include "media/EngineInit.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/BorvSeqView.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/MainDialogBase.h"

namespace {

SimServer *g_sim = nullptr;
constexpr int kFps = 25;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kCpuWindowMs = 1000;
constexpr int kWaitMs = 20000;

bool MakeClip(int camId)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = camId;
    recipe["video"] = "h264";
    recipe["width"] = kWidth;
    recipe["height"] = kHeight;
    recipe["fps"] = kFps;
    recipe["gop"] = kFps;
    recipe["seconds"] = 4;
    return g_sim->Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool();
}

LayoutChnConf LiveChannel(int camId)
{
    LayoutChnConf channel;
    sMediaInfo &info = channel;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.cameraId = camId;
    info.cameraName = QStringLiteral("bench %1").arg(camId);
    info.videoType = VIDEO_TYPE_H264;
    info.websocket = true;
    info.lvInfo.status = 1;
    info.streamInfo.profileToStm[CAM_PROFILE_HIGH] = 1;
    info.streamInfo.stmProfiles[1] = StreamProfile{1, kWidth, kHeight, kFps, QString()};
    return channel;
}

qint64 PaintedKey(BorvPlayer *player)
{
    return player->GetVoWidget()->GetPaintedOutputFrame().m_image.cacheKey();
}

// Runs the event loop, checking `done` every 2 ms, until it is true or the wait ends.
bool WaitUntil(const std::function<bool()> &done, int limitMs = kWaitMs)
{
    QElapsedTimer timer;
    timer.start();
    QEventLoop wait;
    QTimer check;
    bool met = done();
    QObject::connect(&check, &QTimer::timeout, &wait, [&] {
        met = done();
        if (met || timer.elapsed() >= limitMs) {
            wait.quit();
        }
    });
    if (!met) {
        check.start(2);
        wait.exec();
    }
    return met;
}

// Process CPU per second over a window in which the event loop runs.
double CpuPerSecond()
{
    const double cpu = ProcessCpuMs();
    QElapsedTimer timer;
    timer.start();
    WaitUntil([] { return false; }, kCpuWindowMs);
    return (ProcessCpuMs() - cpu) * 1000.0 / double(timer.nsecsElapsed() / 1e6);
}

// Watches what `player` paints: the time of its latest new picture.
struct PaintWatch
{
    BorvPlayer *player = nullptr;
    qint64 key = 0;
    QElapsedTimer *clock = nullptr;
    double lastMs = -1;

    void Poll()
    {
        const qint64 now = PaintedKey(player);
        if (now != key) {
            key = now;
            lastMs = clock->nsecsElapsed() / 1e6;
        }
    }
};

struct Totals
{
    double gapMs = 0;
    double maxGapMs = 0;
    double cpuExtra = 0;
    int switches = 0;

    void Add(double gap, double cpu)
    {
        gapMs += gap;
        maxGapMs = qMax(maxGapMs, gap);
        cpuExtra += cpu;
        ++switches;
    }
    void Report(benchmark::State &state, const std::string &key) const
    {
        if (switches == 0) {
            return;
        }
        BenchRatioReporter::SetFigure(key + "/gap", gapMs / switches);
        BenchRatioReporter::SetFigure(key + "/maxgap", maxGapMs);
        BenchRatioReporter::SetFigure(key + "/cpu", cpuExtra / switches);
        state.counters["gap_ms"] = gapMs / switches;
        state.counters["max_gap_ms"] = maxGapMs;
        state.counters["extra_cpu_ms_per_s"] = cpuExtra / switches;
    }
};

void BM_SeqViewSwitch(benchmark::State &state)
{
    std::unique_ptr<BorvSeqView> cell(
        qobject_cast<BorvSeqView *>(BorvBaseView::CreateView(VIEW_TYPE_SEQUENCE, nullptr)));
    cell->resize(kWidth, kHeight);
    cell->show();
    cell->SetChannelConf({{0, LiveChannel(1)}, {1, LiveChannel(2)}});
    cell->SetIntervalSec(BorvSeqView::kMinIntervalSec);
    cell->PlayVideo(sMediaInfo());
    // The benchmark fires the prepare and switch slots itself.
    cell->GetSwitchTimer()->stop();
    cell->GetPrepareTimer()->stop();
    QElapsedTimer clock;
    clock.start();
    Totals totals;
    for (auto _ : state) {
        BorvPlayer *current = cell->GetPlayer();
        if (!WaitUntil([&] { return !current->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull(); })) {
            state.SkipWithError("the current camera never showed a picture");
            break;
        }
        const double alone = CpuPerSecond();
        cell->SlotPreparePlayer();
        cell->GetSwitchTimer()->stop();
        cell->GetPrepareTimer()->stop();
        BorvPlayer *next = nullptr;
        for (int i = 0; i < 2; ++i) {
            if (cell->GetPlayerAt(i) != current) {
                next = cell->GetPlayerAt(i);
            }
        }
        if (!next || !WaitUntil([&] { return !next->GetVoWidget()->GetProcParam().outFrame.m_image.isNull(); })) {
            state.SkipWithError("the prepared camera never had a picture");
            break;
        }
        const double both = CpuPerSecond();
        PaintWatch old{current, PaintedKey(current), &clock};
        WaitUntil(
            [&] {
                old.Poll();
                return old.lastMs >= 0;
            },
            kWaitMs);
        PaintWatch fresh{next, PaintedKey(next), &clock};
        cell->SlotSwitchView();
        cell->GetSwitchTimer()->stop();
        cell->GetPrepareTimer()->stop();
        WaitUntil([&] {
            fresh.Poll();
            return fresh.lastMs >= 0;
        });
        const double gap = fresh.lastMs - old.lastMs;
        state.SetIterationTime(gap / 1000);
        totals.Add(gap, both - alone);
    }
    totals.Report(state, "seq");
    cell->StopVideo();
    Settle();
}
BENCHMARK(BM_SeqViewSwitch)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: one base live view cell, switched by stop and play.
void BM_BaseViewStopPlayReference(benchmark::State &state)
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(kWidth, kHeight);
    view->show();
    // A live view cell plays the channel of its layout cell.
    LayoutChnConf channels[2] = {LiveChannel(1), LiveChannel(2)};
    auto *cell = qobject_cast<BorvLiveviewView *>(view.get());
    int camera = 1;
    cell->SetChannelConf(&channels[0]);
    view->PlayVideo(channels[0]);
    QElapsedTimer clock;
    clock.start();
    Totals totals;
    for (auto _ : state) {
        BorvPlayer *player = view->GetPlayer();
        if (!WaitUntil([&] { return !player->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull(); })) {
            state.SkipWithError("the camera never showed a picture");
            break;
        }
        PaintWatch old{player, PaintedKey(player), &clock};
        WaitUntil([&] {
            old.Poll();
            return old.lastMs >= 0;
        });
        camera = camera == 1 ? 2 : 1;
        view->StopVideo();
        cell->SetChannelConf(&channels[camera - 1]);
        view->PlayVideo(channels[camera - 1]);
        BorvPlayer *now = view->GetPlayer();
        PaintWatch fresh{now, 0, &clock};
        WaitUntil([&] {
            const qint64 key = PaintedKey(now);
            if (key != 0 && !now->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull() && key != old.key) {
                fresh.lastMs = clock.nsecsElapsed() / 1e6;
            }
            return fresh.lastMs >= 0;
        });
        const double gap = fresh.lastMs - old.lastMs;
        state.SetIterationTime(gap / 1000);
        // No second player runs: nothing extra to pay.
        totals.Add(gap, 0);
    }
    totals.Report(state, "stopplay");
    view->StopVideo();
    Settle();
}
BENCHMARK(BM_BaseViewStopPlayReference)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// What one playing cell costs, to set the prepared player's price beside.
void BM_OnePlayingCellCpuReference(benchmark::State &state)
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(kWidth, kHeight);
    view->show();
    const double idle = CpuPerSecond();
    LayoutChnConf channel = LiveChannel(1);
    qobject_cast<BorvLiveviewView *>(view.get())->SetChannelConf(&channel);
    view->PlayVideo(channel);
    BorvPlayer *player = view->GetPlayer();
    WaitUntil([&] { return !player->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull(); });
    double total = 0;
    int windows = 0;
    for (auto _ : state) {
        const double cpu = CpuPerSecond() - idle;
        state.SetIterationTime(cpu / 1000);
        total += cpu;
        ++windows;
    }
    if (windows > 0) {
        BenchRatioReporter::SetFigure("one/cpu", total / windows);
        state.counters["cpu_ms_per_s"] = total / windows;
    }
    view->StopVideo();
    Settle();
}
BENCHMARK(BM_OnePlayingCellCpuReference)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    UTIL_Init();
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "the simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    const QString sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    if (sid.isEmpty() || !MakeClip(1) || !MakeClip(2)) {
        fprintf(stderr, "the simulator could not sign in or make its clips\n");
        return 1;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), sid, false, QString(),
                                                    QString());
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    std::unique_ptr<MainDialogBase> dialog(new MainDialogBase());
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    reporter.AddFigureRatios("Ratios, sequence cell / base cell switched by stop and play (time; below 1 is faster):",
                             "ms",
                             {{"switch gap, mean", "seq/gap", "stopplay/gap"},
                              {"switch gap, slowest", "seq/maxgap", "stopplay/maxgap"}});
    reporter.AddFigureRatios("Ratio, the prepared player's CPU / one playing cell's CPU:", "ms per s",
                             {{"CPU while prepared", "seq/cpu", "one/cpu"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FunctionBase::WaitForAllJobs();
    dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    return 0;
}
