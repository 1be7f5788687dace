// The timeline's synchronized start, beside a reference in the same run: from SliderTotalSeek
// until every channel of a 16-channel timeline layout (cameras 1, 2, 3 and 6 four times each,
// 640x360 H.264 recordings that the simulator streams over the websocket path on loopback) has
// painted its first picture; beside it 16 bare playback views started with PlayVideo on the same
// recordings and offsets (the media descriptions the timeline builds), to their first pictures.
// The seek opens every player paused, waits for all of them and resumes them together on one
// clock, which is what the ratio prices.
//
// And the spread of the frame times the 16 channels show (largest minus smallest, sampled every
// 100 ms) over 60 s at 1x and over the 7.5 s the recordings last at 8x, in sync mode beside the
// same channels self-paced (sync off) in the same run.
//
// And the share of the GUI thread's time that the playback tick takes (the time inside the
// window's tick timer events over the time played) at 100x beside 1x, in sync mode: at 100x the
// tick runs every 10 ms instead of every 200 ms. The 60 s recordings last 0.6 s at 100x, so that
// run measures 0.5 s; the 1x run measures 10 s.
//
// And the CPU time the whole process takes while the timeline stays paused (5 s, full screen, the
// default three-camera layout in four cells), beside the desktop alone in the same run: a paused
// timeline repaints nothing, so it costs little more than the desktop. Offscreen a repaint costs
// little; run with QT_QPA_PLATFORM=xcb on an X server to price what the window system gets too.
//
// After the table the ratios are printed (milliseconds, mean of the runs or of the samples).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QTimerEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

#include "BenchPlayerWait.h"
#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/timeline/TimelineWidget.h"
#include "desktop/AppSignaler.h"
#include "media/EngineInit.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "skin/UiEnvironment.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/window/MainDialogBase.h"

namespace {

SimServer *g_sim = nullptr;
QWidget *g_dialog = nullptr;
constexpr int kChannels = 16;
constexpr int kLayoutId = 120;
// The simulator's default timeline layout: cameras 1, 2 and 3 in four cells.
constexpr int kDefaultLayoutId = 101;
constexpr int kSeconds = 60;
const int kCameras[] = {1, 2, 3, 6};
// Where the seeks go: 10 s into the recordings that start an hour after midnight.
constexpr int kRecStart = 3600;
constexpr int kSeekOffset = 10;

bool Painted(const BorvBaseView *view)
{
    return !view->GetPlayer()->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull();
}

// The timeline window on the 16-channel layout with the day's recordings loaded, or null.
std::unique_ptr<TimelineWidget> OpenTimeline()
{
    std::unique_ptr<TimelineWidget> window(new TimelineWidget(0, nullptr));
    window->setParent(g_dialog);
    window->setGeometry(0, 0, 1400, 900);
    window->show();
    window->Activate();
    if (!WaitFor([&] { return window->GetDayReqId() == 0 && window->IsDayLoaded(); }, 20000)) {
        return nullptr;
    }
    Json::Value add;
    for (int camera : kCameras) {
        Json::Value r;
        r["camera_id"] = camera;
        r["startTime"] = static_cast<Json::Int64>(window->GetDayStartTs() + kRecStart);
        r["stopTime"] = static_cast<Json::Int64>(window->GetDayStartTs() + kRecStart + kSeconds);
        add["add"].append(r);
    }
    g_sim->Control("POST", QStringLiteral("/__sim/timeline"), add);
    window->GetLayoutCmb()->SetCurIdxByKey(kLayoutId, true);
    window->ChangeLayout(kLayoutId);
    if (!WaitFor([&] { return window->GetDayReqId() == 0 && window->IsDayLoaded() && window->IsSeekable(); }, 20000) ||
        window->GetChannelCount() != kChannels) {
        return nullptr;
    }
    return window;
}

void BM_TimelineSyncSeekFirstFrame(benchmark::State &state)
{
    std::unique_ptr<TimelineWidget> window = OpenTimeline();
    if (!window) {
        state.SkipWithError("the timeline did not load its layout");
        return;
    }
    const qint64 target = window->GetDayStartTs() + kRecStart + kSeekOffset;
    double totalMs = 0;
    int starts = 0;
    for (auto _ : state) {
        window->StopRec();
        Settle();
        QElapsedTimer timer;
        timer.start();
        window->SliderTotalSeek(target, TL_STATUS_PLAYING, true);
        const double ms = WaitMs(timer, [&window] {
            for (int i = 0; i < kChannels; ++i) {
                if (!Painted(window->GetViewDataList()[i].view)) {
                    return false;
                }
            }
            return true;
        });
        state.SetIterationTime(ms / 1000);
        totalMs += ms;
        ++starts;
    }
    window->StopRec();
    Settle();
    BenchRatioReporter::SetFigure("timeline/16", totalMs / std::max(1, starts));
}
BENCHMARK(BM_TimelineSyncSeekFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareViewsFirstFrameReference(benchmark::State &state)
{
    std::unique_ptr<TimelineWidget> window = OpenTimeline();
    if (!window) {
        state.SkipWithError("the timeline did not load its layout");
        return;
    }
    // The same media descriptions the timeline's seek builds.
    QList<sMediaInfo> infos;
    for (int i = 0; i < kChannels; ++i) {
        const TlViewData &data = window->GetViewDataList()[i];
        if (data.filteredRecList.isEmpty()) {
            state.SkipWithError("a channel has no recording");
            return;
        }
        infos << window->CreateMediaInfo(data.filteredRecList.first(), kSeekOffset * 1000, i);
    }
    window->StopRec();
    window.reset();
    Settle();
    QWidget grid(g_dialog);
    grid.setGeometry(0, 0, 1400, 900);
    auto *layout = new QGridLayout(&grid);
    std::vector<std::unique_ptr<BorvBaseView>> views;
    for (int i = 0; i < kChannels; ++i) {
        views.emplace_back(BorvBaseView::CreateView(VIEW_TYPE_TIMELINE, &grid));
        layout->addWidget(views.back().get(), i / 4, i % 4);
    }
    grid.show();
    double totalMs = 0;
    int starts = 0;
    for (auto _ : state) {
        for (auto &view : views) {
            view->StopVideo();
        }
        Settle();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kChannels; ++i) {
            views[i]->PlayVideo(infos[i]);
        }
        const double ms = WaitMs(timer, [&views] {
            for (const auto &view : views) {
                if (!Painted(view.get())) {
                    return false;
                }
            }
            return true;
        });
        state.SetIterationTime(ms / 1000);
        totalMs += ms;
        ++starts;
    }
    for (auto &view : views) {
        view->StopVideo();
    }
    Settle();
    BenchRatioReporter::SetFigure("views/16", totalMs / std::max(1, starts));
}
BENCHMARK(BM_BareViewsFirstFrameReference)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The spread (largest minus smallest) of the frame times the 16 channels show, sampled every
// 100 ms while the layout plays from the seek for the given seconds at a rate, in sync mode or
// self-paced; the mean over the samples in ms.
double MeanSpreadMs(TimelineWidget *window, bool sync, int rateIdx, int seconds)
{
    window->StopRec();
    Settle();
    window->GetSyncBtn()->setChecked(sync);
    window->SlotRateChanged(rateIdx);
    window->SliderTotalSeek(window->GetDayStartTs() + kRecStart, TL_STATUS_PLAYING, true);
    WaitFor([window] { return window->IsSeekable() && window->GetStatus() == TL_STATUS_PLAYING; }, 20000);
    const qint64 fileStart = (window->GetDayStartTs() + kRecStart) * 1000;
    double sum = 0;
    int samples = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000) {
        WaitFor([] { return false; }, 100);
        qint64 lo = 0;
        qint64 hi = 0;
        int shown = 0;
        for (int i = 0; i < kChannels; ++i) {
            const BorvPlayer *player = window->GetViewDataList()[i].player;
            if (player->GetPlayerStatus() == PLAYER_STATUS_STOP || player->IsMediaPlayerStop()) {
                continue;
            }
            const qint64 t = fileStart + player->GetLastVideoOutPts();
            lo = shown == 0 ? t : std::min(lo, t);
            hi = shown == 0 ? t : std::max(hi, t);
            ++shown;
        }
        if (shown == kChannels) {
            sum += static_cast<double>(hi - lo);
            ++samples;
        }
    }
    window->StopRec();
    Settle();
    return samples > 0 ? sum / samples : -1;
}

// Arguments: rate index (3: 1x, 6: 8x), sync (1) or self-paced (0). At 8x the 60 s recordings
// last 7.5 s, so that run samples 7 s.
void BM_TimelineFrameSpread(benchmark::State &state)
{
    const int rateIdx = static_cast<int>(state.range(0));
    const bool sync = state.range(1) != 0;
    std::unique_ptr<TimelineWidget> window = OpenTimeline();
    if (!window) {
        state.SkipWithError("the timeline did not load its layout");
        return;
    }
    const int seconds = rateIdx == 3 ? kSeconds : 7;
    double spread = 0;
    for (auto _ : state) {
        spread = MeanSpreadMs(window.get(), sync, rateIdx, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["spread_ms"] = spread;
    BenchRatioReporter::SetFigure("spread/" + std::to_string(rateIdx) + (sync ? "/sync" : "/self"), spread);
}
BENCHMARK(BM_TimelineFrameSpread)
    ->Args({3, 1})
    ->Args({3, 0})
    ->Args({6, 1})
    ->Args({6, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Times the window's playback tick: its tick timer events are handled here, inside a clock.
class TickClock : public QObject
{
public:
    explicit TickClock(TimelineWidget *window) : m_window(window) { window->installEventFilter(this); }
    ~TickClock() override { m_window->removeEventFilter(this); }
    qint64 Nanoseconds() const { return m_ns; }
    int Ticks() const { return m_ticks; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::Timer ||
            static_cast<QTimerEvent *>(event)->timerId() != m_window->GetTickTimerId()) {
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        static_cast<QObject *>(m_window)->event(event);  // public on QObject, dispatched as usual
        m_ns += timer.nsecsElapsed();
        ++m_ticks;
        return true;
    }

private:
    TimelineWidget *m_window;
    qint64 m_ns = 0;
    int m_ticks = 0;
};

// Argument: rate index (3: 1x, 10: 100x). The share in percent of the time played.
void BM_TimelineTickShare(benchmark::State &state)
{
    const int rateIdx = static_cast<int>(state.range(0));
    std::unique_ptr<TimelineWidget> window = OpenTimeline();
    if (!window) {
        state.SkipWithError("the timeline did not load its layout");
        return;
    }
    const int ms = rateIdx == 3 ? 10000 : 500;
    double share = 0;
    int ticks = 0;
    for (auto _ : state) {
        window->StopRec();
        Settle();
        window->GetSyncBtn()->setChecked(true);
        window->SlotRateChanged(rateIdx);
        window->SliderTotalSeek(window->GetDayStartTs() + kRecStart, TL_STATUS_PLAYING, true);
        WaitFor([&] { return window->IsSeekable() && window->GetStatus() == TL_STATUS_PLAYING; }, 20000);
        TickClock clock(window.get());
        QElapsedTimer played;
        played.start();
        WaitFor([] { return false; }, ms);
        share = 100.0 * double(clock.Nanoseconds()) / double(played.nsecsElapsed());
        ticks = clock.Ticks();
        state.SetIterationTime(ms / 1e3);
        window->StopRec();
        Settle();
    }
    state.counters["share_pct"] = share;
    state.counters["ticks"] = ticks;
    BenchRatioReporter::SetFigure("tick/" + std::to_string(rateIdx), share);
}
BENCHMARK(BM_TimelineTickShare)->Arg(3)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// CPU ms per second of wall time the whole process takes over kIdleMeasureMs.
double IdleCpuPerSecond()
{
    constexpr int kIdleMeasureMs = 5000;
    const double before = ProcessCpuMs();
    QElapsedTimer wall;
    wall.start();
    WaitFor([] { return false; }, kIdleMeasureMs);
    return (ProcessCpuMs() - before) * 1000.0 / double(wall.elapsed());
}

// The process's CPU time per second of wall time while the timeline, full screen on the default
// three-camera layout (four cells, one of them empty), stays paused for 5 s, as an operator
// leaves it on screen.
void BM_PausedTimelineCpu(benchmark::State &state)
{
    std::unique_ptr<TimelineWidget> window = OpenTimeline();
    if (!window) {
        state.SkipWithError("the timeline did not load its layout");
        return;
    }
    window->setGeometry(0, 0, 1920, 1080);
    window->GetLayoutCmb()->SetCurIdxByKey(kDefaultLayoutId, true);
    window->ChangeLayout(kDefaultLayoutId);
    if (!WaitFor([&] { return window->GetDayReqId() == 0 && window->IsDayLoaded() && window->IsSeekable(); },
                 20000)) {
        state.SkipWithError("the timeline did not load the default layout");
        return;
    }
    double perSecond = 0;
    for (auto _ : state) {
        window->StopRec();
        Settle();
        window->SliderTotalSeek(window->GetDayStartTs() + kRecStart + kSeekOffset, TL_STATUS_PLAYING, true);
        WaitFor([&] { return window->IsSeekable() && window->GetStatus() == TL_STATUS_PLAYING; }, 20000);
        WaitFor([] { return false; }, 1000);
        window->SlotBtnPauseClicked();
        // The last pictures reach the cells first.
        WaitFor([] { return false; }, 1000);
        perSecond = IdleCpuPerSecond();
        state.SetIterationTime(5.0);
    }
    window->StopRec();
    Settle();
    state.counters["cpu_ms_per_s"] = perSecond;
    BenchRatioReporter::SetFigure("idle/paused", perSecond);
}
BENCHMARK(BM_PausedTimelineCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: the same process with the desktop alone (no timeline window), over 5 s.
void BM_IdleDesktopCpuReference(benchmark::State &state)
{
    Settle();
    double perSecond = 0;
    for (auto _ : state) {
        perSecond = IdleCpuPerSecond();
        state.SetIterationTime(5.0);
    }
    state.counters["cpu_ms_per_s"] = perSecond;
    BenchRatioReporter::SetFigure("idle/desktop", perSecond);
}
BENCHMARK(BM_IdleDesktopCpuReference)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

Json::Value SixteenLayout()
{
    Json::Value layout(Json::objectValue);
    layout["id"] = kLayoutId;
    layout["name"] = "Sixteen";
    layout["type"] = 16;
    layout["appType"] = 1;
    layout["camGrpId"] = -1;
    layout["customPosList"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kChannels; ++i) {
        Json::Value ch(Json::objectValue);
        const int camera = kCameras[i % 4];
        ch["itemType"] = 0;
        ch["location"] = i;
        ch["idOnHost"] = camera;
        ch["id"] = camera;
        ch["crvId"] = 0;
        ch["name"] = "Cam";
        ch["itemName"] = "Cam";
        layout["Channels"].append(ch);
    }
    return layout;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    UTIL_Init();
    if (!UiEnvironment::Init(true)) {
        fprintf(stderr, "the skin and texts could not be loaded\n");
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "the simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // The layout helpers' access to the stores (the app registry installs it in the client).
    LiveviewBridge::Install();
    bool ready = true;
    for (int camera : kCameras) {
        Json::Value recipe(Json::objectValue);
        recipe["camId"] = camera;
        recipe["video"] = "h264";
        recipe["width"] = 640;
        recipe["height"] = 360;
        recipe["fps"] = 10;
        recipe["gop"] = 10;
        recipe["seconds"] = kSeconds;
        ready = ready && sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool();
    }
    Json::Value layouts(Json::objectValue);
    layouts["add"].append(SixteenLayout());
    Json::Value planOff(Json::objectValue);
    planOff["plan"] = false;
    ready = ready && sim.Control("POST", QStringLiteral("/__sim/layouts/timeline"), layouts)["success"].asBool() &&
            sim.Control("POST", QStringLiteral("/__sim/timeline"), planOff)["success"].asBool() &&
            SimSignIn::SignInWithStores(sim, QStringLiteral("admin"));
    if (!ready) {
        fprintf(stderr, "the simulator could not make its clips, layout or sign in\n");
        return 1;
    }
    // The cameras known before the layout is applied, as after a sign-in.
    QSignalSpy sourcesReady(GlobalStore::GetSrcList(), &BorvSrcList::SigAllSrcReady);
    GlobalStore::GetSrcList()->LoadSrcList();
    sourcesReady.wait(10000);
    QSignalSpy layoutsLoaded(GlobalStore::GetLayoutInfo(), &BorvLayoutInfo::SigTlLayoutUpdated);
    GlobalStore::GetLayoutInfo()->UpdateTlLayout();
    layoutsLoaded.wait(10000);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(67, QLatin1Char('0')));
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{});
    reporter.AddFigureRatios("Ratios, timeline sync seek / bare playback views, 16 first pictures (time; below 1 is faster):",
                             "ms", {{"16 channels, SliderTotalSeek / 16 PlayVideo", "timeline/16", "views/16"}});
    reporter.AddFigureRatios("Ratios, spread of the shown frame times across 16 channels, sync / self-paced (below 1 is closer):",
                             "ms", {{"1x", "spread/3/sync", "spread/3/self"}, {"8x", "spread/6/sync", "spread/6/self"}});
    reporter.AddFigureRatios("Ratios, the GUI thread's share in the playback tick, 100x / 1x (percent of the time played):",
                             "%", {{"sync", "tick/10", "tick/3"}});
    reporter.AddFigureRatios(
        "Ratios, the process's CPU time, paused timeline / desktop alone (CPU ms per second):", "ms/s",
        {{"default layout full screen, paused 5 s", "idle/paused", "idle/desktop"}});
    std::unique_ptr<MainDialogBase> dialog(new MainDialogBase());
    dialog->resize(1400, 900);
    dialog->show();
    g_dialog = dialog.get();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FunctionBase::WaitForAllJobs();
    dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
