// The recording player's two costs that a user feels, each beside a reference in the same run:
//
// - Start: from SlotPlayItemOnPlaylist to the first painted picture of a recorded 1080p H.264
//   clip that the simulator streams over the websocket path on loopback, in one view and in four
//   (time slicing: four players, four streams, each at its own quarter); beside it the base
//   playback view's own PlayVideo of the same recording, to its first painted picture.
// - Tick: one 200 ms tick of a playing window in time slicing (the end-of-item check and the
//   time display of four views and the bottom panel), on players whose positions come from a
//   fake engine; beside it bare QLabel::setText of the same five texts and QSlider::setValue of
//   the same value.
//
// After the table the ratios are printed: the start figures (milliseconds, mean of the runs) and
// the CPU-time ratio of the tick pair.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSlider>
#include <QStandardItemModel>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

#include "BenchPlayerWait.h"
#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecPlaybackMath.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "media/EngineInit.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "skin/UiEnvironment.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/MainDialogBase.h"

namespace {

SimServer *g_sim = nullptr;
// App windows show inside the main dialog.
QWidget *g_dialog = nullptr;
// Length in seconds of the clip, of the recording's time span and of the reference slider's range.
// Cut in four for time slicing, each quarter is 15 seconds.
constexpr int kSeconds = 60;
constexpr int kRecordingId = 7002;
// Clock in milliseconds for the tick benchmark. It moves only by the 200 added per pass in that
// loop, so positions do not depend on how fast the machine runs.
qint64 g_now = 1000000;

// Hands back a new item that the caller must give to a model; each caller here does so with
// appendRow, which takes ownership.
QStandardItem *Recording()
{
    auto *item = new QStandardItem(QStringLiteral("bench"));
    item->setData(kRecordingId, REC_ROLE_ID);
    item->setData(REC_SRC_RECORDING, REC_ROLE_SRC_KIND);
    item->setData(REC_EVENT_RECORDING, REC_ROLE_EVENT_TYPE);
    item->setData(true, REC_ROLE_PLAYABLE);
    item->setData(0, REC_ROLE_PLAY_CRV_ID);
    item->setData(61, REC_ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(QStringLiteral("Player Bay"), REC_ROLE_DISP_CAM_NAME);
    item->setData(1704182500, REC_ROLE_START_TIME);
    // The span has to match the clip that main asks the simulator for: 1704182500 to 1704182560 is
    // 60 seconds. The picture size and codec below must match it too.
    item->setData(1704182500 + kSeconds, REC_ROLE_STOP_TIME);
    item->setData(VIDEO_TYPE_H264, REC_ROLE_VIDEO_TYPE);
    item->setData(1920, REC_ROLE_RESO_W);
    item->setData(1080, REC_ROLE_RESO_H);
    return item;
}

// A null image means the view has painted nothing yet. Only the first count views are looked at,
// so the list must hold at least that many.
bool AllPainted(const QList<BorvBaseView *> &views, int count)
{
    for (int i = 0; i < count; ++i) {
        if (views[i]->GetPlayer()->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull()) {
            return false;
        }
    }
    return true;
}

// Brings the window to a playing state once, untimed, then times each further start from the slot
// call to the picture. The argument is the number of views to wait for, 1 or 4; 4 also switches
// time slicing on.
void BM_RecPlayerFirstFrame(benchmark::State &state)
{
    const int views = static_cast<int>(state.range(0));
    RecordingPlayerWidget window(0, nullptr);
    window.setParent(g_dialog);
    window.setGeometry(0, 0, 1280, 800);
    window.show();
    QStandardItemModel model;
    model.appendRow(Recording());
    QItemSelectionModel selection(&model);
    window.InitExpandPanel(false);
    window.SetPlaylistModel(&selection);
    // No call above asks for playback outright: setting the playlist is expected to start it, and
    // the wait looks for state 2. A hidden window fails at once, without the 20 second wait.
    if (!window.isVisible() || !WaitFor([&window] { return window.GetPlayState() == 2; }, 20000)) {
        state.SkipWithError("the recording did not play");
        return;
    }
    window.GetTimeSliceCheckBtn()->setChecked(views == 4);
    double totalMs = 0;
    int starts = 0;
    for (auto _ : state) {
        window.SlotStop();
        Settle();
        QElapsedTimer timer;
        timer.start();
        window.SlotPlayItemOnPlaylist(window.GetPlaylistModel()->index(0, 0));
        const double ms = WaitMs(timer, [&window, views] { return AllPainted(window.GetViews(), views); });
        state.SetIterationTime(ms / 1000);
        totalMs += ms;
        ++starts;
    }
    window.SlotStop();
    Settle();
    // The key becomes player/1 or player/4, which main uses to pick the figures for its ratios.
    // The max keeps the divisor above zero when no start was counted.
    BenchRatioReporter::SetFigure("player/" + std::to_string(views), totalMs / std::max(1, starts));
}
// The count is fixed at six, so the framework does not repeat starts to fill its minimum time, and
// manual time replaces its own timing of the loop body.
BENCHMARK(BM_RecPlayerFirstFrame)->Arg(1)->Arg(4)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// Plays the same recording in one bare view, stopped, settled and timed in the same way as the
// window, so the ratio shows what the window adds.
void BM_PlaybackViewFirstFrameReference(benchmark::State &state)
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_RECORDING, nullptr));
    view->resize(1280, 700);
    view->show();
    QStandardItemModel model;
    model.appendRow(Recording());
    sMediaInfo info;
    RecUtils::FillMediaInfo(info, model.item(0));
    double totalMs = 0;
    int starts = 0;
    for (auto _ : state) {
        view->StopVideo();
        Settle();
        QElapsedTimer timer;
        timer.start();
        view->PlayVideo(info);
        const double ms = WaitMs(timer, [&view] {
            return !view->GetPlayer()->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull();
        });
        state.SetIterationTime(ms / 1000);
        totalMs += ms;
        ++starts;
    }
    view->StopVideo();
    Settle();
    BenchRatioReporter::SetFigure("view/1", totalMs / std::max(1, starts));
}
BENCHMARK(BM_PlaybackViewFirstFrameReference)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tick's players: positions on the benchmark's clock, nothing streamed.
class TickEngine : public BorvMpeg4Player
{
public:
    TickEngine(MEDIA_PLAYER_MODE mode, const sMediaInfo &info) : BorvMpeg4Player(mode, info) {}
    bool Play(int start) override
    {
        m_base = start;
        m_anchor = g_now;
        return true;
    }
    // Success is reported from the start and IsStop is never true, so there is no stream or
    // decoder to wait for.
    bool IsPlaySuccessful() override { return true; }
    bool Stop() override { return true; }
    bool PauseResume() override { return true; }
    bool SeekTime(int ms) override
    {
        m_base = ms;
        m_anchor = g_now;
        return true;
    }
    bool IsStop() const override { return false; }
    // Base plus the time since the anchor: started at 15000 with the clock at 1000000, it gives
    // 15400 once now is 1000400. The caller's now must run on the same clock as g_now.
    long long GetPlayerCurrentTime(long long now) const override { return m_base + now - m_anchor; }
    qint64 GetLastVideoOutPts() override { return 0; }
    bool IsSupported() override { return true; }
    void SetReverse(bool) override {}
    void SetFocus(bool) override {}
    void UpdateSyncInfo(const SyncInfo &) override {}
    void SetMaxRate(bool) override {}
    bool SetVolume(int) override { return true; }
    int GetVolume() override { return 50; }
    bool SetRate(int) override { return true; }
    void SetCropRect(const QRect &) override {}
    bool GetSnapshotImage(QImage &) override { return false; }
    void SendMaskPic() override {}

private:
    long long m_base = 0;
    long long m_anchor = 0;
};

// One tick's work in time slicing; the window plays on a fake engine.
void BM_RecPlayerTick(benchmark::State &state)
{
    // Set before the window exists, so that the players made for it get a TickEngine.
    BorvPlayer::SetMediaPlayerFactory(
        [](MEDIA_PLAYER_MODE mode, const sMediaInfo &info) { return new TickEngine(mode, info); });
    {
        RecordingPlayerWidget window(0, nullptr);
        window.SetClock([] { return g_now; });
        window.setParent(g_dialog);
        window.setGeometry(0, 0, 1280, 800);
        window.show();
        QStandardItemModel model;
        model.appendRow(Recording());
        QItemSelectionModel selection(&model);
        window.InitExpandPanel(false);
        window.SetPlaylistModel(&selection);
        // A failed start skips the loop but still goes through Settle and the factory reset, so
        // later benchmarks do not get the fake engine.
        if (!WaitFor([&window] { return window.GetPlayState() == 2; }, 20000)) {
            state.SkipWithError("the window did not play");
        } else {
            window.GetTimeSliceCheckBtn()->click();
            WaitFor([&window] { return window.GetPlayState() == 2 && window.IsMultiViewStarted(); }, 20000);
            for (auto _ : state) {
                // The clock is not set back between runs. A new engine takes its anchor from the
                // current value when it plays, so positions still begin at their base.
                g_now += 200;
                benchmark::DoNotOptimize(window.IsAllViewPlaying());
                window.UpdateTimeWidget(-1, true);
            }
            window.SlotStop();
        }
        Settle();
    }
    BorvPlayer::SetMediaPlayerFactory(nullptr);
}
BENCHMARK(BM_RecPlayerTick);

void BM_BareLabelsSliderReference(benchmark::State &state)
{
    QWidget panel;
    QList<QLabel *> labels;
    for (int i = 0; i < 4; ++i) {
        labels << new QLabel(&panel);
    }
    auto *time = new QLabel(&panel);
    time->setTextFormat(Qt::RichText);
    auto *slider = new QSlider(Qt::Horizontal, &panel);
    slider->setRange(0, kSeconds * 1000);
    panel.resize(1280, 100);
    panel.show();
    qint64 at = 0;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1704182500);
    // No events are processed in this loop, so it measures the setters' own work and not the
    // repaints they ask for.
    for (auto _ : state) {
        // Wraps within the first quarter of 15000 ms: after 14800 comes 0, so the values repeat
        // every 75 passes.
        at = (at + 200) % (kSeconds * 1000 / 4);
        for (int i = 0; i < 4; ++i) {
            // Each label shows its own quarter: at = 400 gives 400, 15400, 30400 and 45400. Only
            // whole seconds are shown, so the label texts change once in five passes while the
            // slider moves in every pass.
            const qint64 position = at + i * (kSeconds * 1000 / 4);
            labels[i]->setText(start.addSecs(position / 1000).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
        }
        time->setText(RecPlaybackMath::SliderTimeHtml(static_cast<int>(at / 1000), kSeconds, 12, "#36434D", "#2480D3"));
        slider->setValue(static_cast<int>(at));
    }
}
BENCHMARK(BM_BareLabelsSliderReference);

}  // namespace

int main(int argc, char **argv)
{
    // Keeps a platform chosen from outside and falls back to offscreen when none is set.
    // QApplication reads the variable, so this comes first.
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
    // Ten pictures a second in groups of ten, so a group lasts one second. Size, codec and length
    // repeat what Recording() states.
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = 1;
    recipe["video"] = "h264";
    recipe["width"] = 1920;
    recipe["height"] = 1080;
    recipe["fps"] = 10;
    recipe["gop"] = 10;
    recipe["seconds"] = kSeconds;
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    if (!sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool() ||
        !SimSignIn::SignInWithStores(sim, QStringLiteral("admin"))) {
        fprintf(stderr, "the simulator could not make its clip or sign in\n");
        return 1;
    }
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(67, QLatin1Char('0')));
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_RecPlayerTick", "BM_BareLabelsSliderReference"}});
    // Each entry gives a caption, the key of the figure on top and the key of the divisor; the
    // keys have to match those passed to SetFigure.
    reporter.AddFigureRatios("Ratios, recording player / base playback view, first picture (time; below 1 is faster):",
                             "ms",
                             {{"one view, SlotPlayItemOnPlaylist / PlayVideo", "player/1", "view/1"},
                              {"four views (time slicing) / one PlayVideo", "player/4", "view/1"}});
    // The players' jobs run on their pools, as in the client.
    std::unique_ptr<MainDialogBase> dialog(new MainDialogBase());
    dialog->resize(1400, 900);
    dialog->show();
    // Must be set before the run, as the window benchmarks read it for their parent.
    g_dialog = dialog.get();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Teardown goes from the users to what they use: jobs finish first, the dialog goes while the
    // pool and the timer still exist, then the shared instances are freed, and the simulator stops
    // last.
    FunctionBase::WaitForAllJobs();
    dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
