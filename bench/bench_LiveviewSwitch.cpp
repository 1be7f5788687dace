// The live view's switch to a 16-camera layout against the simulator's live 640x360 H.264
// streams (25 fps, a key picture every second) over the websocket path on loopback: from the
// pick of the layout in the combo box until every one of its 16 cells has painted a picture,
// and the process CPU spent meanwhile. Between switches the window goes back to its 4-cell
// default layout and waits for its pictures (not counted).
// Beside it, in the same run and on the same streams, the reference: 16 bare live cells in a
// plain widget, stopped and played again on the same cameras, timed from their play to the
// last first picture. What the ratio shows is what the live view adds to playing 16 cameras:
// reading the layout, taking cells from its pool, placing them and its own bookkeeping. The
// simulator runs in its own process, so the CPU figures are the client's alone.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "BenchPlayerWait.h"
#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewWidget.h"
#include "desktop/AppSignaler.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvLiveviewView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "storeutil/SourceStoreBridge.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

SimServer *g_sim = nullptr;
constexpr int kFps = 25;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kCells = 16;
constexpr int kWaitMs = 30000;
// The simulator's live-view layout set: the default 4-cell layout (three cameras) and the
// 16-camera one.
constexpr int kDefaultLayout = 11;
constexpr int kDefaultCameras = 3;
constexpr int kSixteenLayout = 19;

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

bool Painted(BorvPlayer *player)
{
    return player && !player->IsMasked() && !player->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull();
}

// True when `count` cells of `views` have painted a picture.
bool AllPainted(const QList<BorvBaseView *> &views, int count)
{
    int painted = 0;
    for (BorvBaseView *view : views) {
        painted += Painted(view->GetPlayer()) ? 1 : 0;
    }
    return painted >= count;
}

struct Totals
{
    double ms = 0;
    double cpuMs = 0;
    int count = 0;

    void Report(benchmark::State &state, const std::string &key) const
    {
        if (count == 0) {
            return;
        }
        BenchRatioReporter::SetFigure(key + "/time", ms / count);
        BenchRatioReporter::SetFigure(key + "/cpu", cpuMs / count);
        state.counters["all_painted_ms"] = ms / count;
        state.counters["cpu_ms"] = cpuMs / count;
    }
};

void BM_LiveviewSwitchTo16(benchmark::State &state)
{
    std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
    window->resize(1600, 1000);
    window->show();
    window->Activate();
    auto pick = [&](int id) { window->GetLayoutCmb()->SetCurIdxByKey(id, false); };
    pick(kDefaultLayout);
    Totals totals;
    for (auto _ : state) {
        if (!WaitUntil([&] { return AllPainted(window->GetViews(), kDefaultCameras); })) {
            state.SkipWithError("the default layout never showed its pictures");
            break;
        }
        QElapsedTimer clock;
        const double cpu = ProcessCpuMs();
        clock.start();
        pick(kSixteenLayout);
        if (!WaitUntil([&] { return AllPainted(window->GetViews(), kCells); })) {
            state.SkipWithError("the 16-camera layout never showed all its pictures");
            break;
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        totals.ms += ms;
        totals.cpuMs += ProcessCpuMs() - cpu;
        ++totals.count;
        state.SetIterationTime(ms / 1000);
        pick(kDefaultLayout);
    }
    totals.Report(state, "liveview");
    window.reset();
    Settle();
}
BENCHMARK(BM_LiveviewSwitchTo16)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The 16-camera layout's channels as the live view reads them from the layout and the stores.
std::vector<LayoutChnConf> SixteenChannels()
{
    std::vector<LayoutChnConf> channels;
    LiveviewWidget window(0, nullptr);
    window.Activate();
    window.GetLayoutCmb()->SetCurIdxByKey(kSixteenLayout, false);
    for (const LayoutChnConf &channel : window.GetLayoutConf().channels) {
        channels.push_back(channel);
        channels.back().websocket = true;
    }
    return channels;
}

// The reference: 16 bare live cells in a 4 x 4 grid of a plain widget of the same size.
void BM_BareCells16Reference(benchmark::State &state)
{
    QWidget grid;
    grid.resize(1600, 1000);
    auto *layout = new QGridLayout(&grid);
    std::vector<LayoutChnConf> channels = SixteenChannels();
    Settle();
    QList<BorvBaseView *> views;
    if (channels.size() != size_t(kCells)) {
        state.SkipWithError("the 16-camera layout has not 16 channels");
        return;
    }
    for (int i = 0; i < kCells; ++i) {
        BorvBaseView *view = BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, &grid);
        qobject_cast<BorvLiveviewView *>(view)->SetChannelConf(&channels[size_t(i)]);
        layout->addWidget(view, i / 4, i % 4);
        views << view;
    }
    grid.show();
    Totals totals;
    for (auto _ : state) {
        QElapsedTimer clock;
        const double cpu = ProcessCpuMs();
        clock.start();
        for (int i = 0; i < kCells; ++i) {
            views[i]->PlayVideo(channels[size_t(i)]);
        }
        if (!WaitUntil([&] { return AllPainted(views, kCells); })) {
            state.SkipWithError("the bare cells never showed all their pictures");
            break;
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        totals.ms += ms;
        totals.cpuMs += ProcessCpuMs() - cpu;
        ++totals.count;
        state.SetIterationTime(ms / 1000);
        for (BorvBaseView *view : views) {
            view->StopVideo();
        }
        Settle();
    }
    totals.Report(state, "bare");
    for (BorvBaseView *view : views) {
        view->StopVideo();
    }
    Settle();
}
BENCHMARK(BM_BareCells16Reference)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the strings and skin did not load\n");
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
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    std::unique_ptr<FakeMainDialog> dialog(new FakeMainDialog({QRect(0, 0, 1920, 1080)}, 0));
    dialog->show();
    LiveviewBridge::Install();
    const bool ready = sim.Control("POST", QStringLiteral("/__sim/layouts/liveview"), Json::Value(Json::objectValue))
                           ["success"]
                               .asBool() &&
                       MakeClip(1) && MakeClip(2) && SimSignIn::SignInWithStores(sim, QStringLiteral("admin"));
    if (!ready) {
        fprintf(stderr, "the simulator could not switch its layouts, make its clips or sign in\n");
        return 1;
    }
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    bool loaded = false;
    QObject::connect(layouts, &BorvLayoutInfo::SigLvLayoutUpdated, [&loaded] { loaded = true; });
    layouts->UpdateLvLayout();
    if (!WaitUntil([&] { return loaded; })) {
        fprintf(stderr, "the live view's layouts did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    reporter.AddFigureRatios("Ratios, live view switched to 16 cameras / 16 bare cells played (below 1 is faster):",
                             "ms",
                             {{"until all 16 pictures painted", "liveview/time", "bare/time"},
                              {"process CPU meanwhile", "liveview/cpu", "bare/cpu"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SourceStoreBridge::Install(nullptr);
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
