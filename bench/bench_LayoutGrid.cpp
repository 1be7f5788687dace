// The layout editor's grid and a 64-camera layout in the live view.
// - UpdateLayoutAndText of the editor's grid with 100 cells in preview mode (every cell a camera
//   whose 320x180 snapshot is cached), once redrawing the same snapshots and once with 100 new
//   ones that all need scaling into their cells, beside hiding, moving, resizing, giving an icon
//   to and showing 100 bare QPushButtons (icons made once).
// - A 64-camera layout (an 8 x 8 grid) playing in the live view for a fixed minute against the
//   simulator's live H.264 streams (320x180, 10 fps, a key picture every second) over the
//   websocket path on loopback: the process CPU and the frames dropped (let go by the engine,
//   given back unshown by the video-out widgets, never received), beside the same 64 streams
//   decoded without widgets by the media engine (64 players whose frames go to a sink) over the
//   same minute. The simulator runs in its own process; its CPU is not the client's.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "BenchPlayerWait.h"
#include "BenchRatioReporter.h"
#include "FrameSink.h"
#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewWidget.h"
#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/SourceStoreBridge.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

SimServer *g_sim = nullptr;
constexpr int kCells = 64;
constexpr int kFirstCam = 4;  // the camera wall's host ids: 4 to 67
constexpr int kFps = 10;
constexpr int kMinuteMs = 60000;
constexpr int kWarmMs = 3000;
constexpr int kWaitMs = 60000;
constexpr int kWallLayout = 90;
constexpr int kPreviewCells = 100;

double ProcessCpuS()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Runs the event loop, checking `done` every 5 ms, until it is true or the wait ends; with a
// `done` that stays false it runs the loop for `limitMs`.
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
        check.start(5);
        wait.exec();
    }
    return met;
}

QImage Snapshot(int i)
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(QColor((i * 67) % 256, (i * 131 + 40) % 256, (i * 29 + 90) % 256));
    return image;
}

// ---- The editor's grid in preview mode ----

void BM_GridUpdate100Preview(benchmark::State &state)
{
    LayoutForm form(nullptr, LAYOUT_APP_LIVEVIEW);
    form.resize(1400, 900);
    LayoutInfo layout;
    layout.id = 1;
    layout.name = QStringLiteral("Hundred");
    layout.type = 100;
    layout.privilege = 3;
    for (int i = 0; i < kPreviewCells; ++i) {
        LayoutInfo::ChannelElement channel;
        channel.itemType = LAYOUT_ITEM_CAMERA;
        channel.itemId = channel.camId = 1000 + i;
        channel.location = i;
        channel.status = 1;
        channel.name = QStringLiteral("Camera %1").arg(i);
        layout.channels.append(channel);
        form.SetCamPreviewImage(0, channel.camId, Snapshot(i));
    }
    form.LayoutSelected(1, layout);
    form.UpdateUi(layout, true);
    form.SlotPreviewOnOff();  // every snapshot is cached: nothing is asked
    form.show();
    DragDropLayoutDisplayWidget *grid = form.GetGridDisplay();
    QCoreApplication::processEvents();
    // Argument 1: every snapshot is new at each update (as when all answers just arrived), so all
    // 100 are scaled; 0: the same snapshots again (a redraw), whose scaled pictures are kept.
    const bool fresh = state.range(0) == 1;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            for (int i = 0; i < kPreviewCells; ++i) {
                form.SetCamPreviewImage(0, 1000 + i, Snapshot(i));
            }
            state.ResumeTiming();
        }
        grid->UpdateLayoutAndText();
    }
    state.counters["cells"] = grid->GetGridCount();
}
BENCHMARK(BM_GridUpdate100Preview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Bare100ButtonsReference(benchmark::State &state)
{
    QWidget window;
    window.resize(1400, 900);
    std::vector<QPushButton *> buttons;
    std::vector<QPixmap> pixmaps;
    for (int i = 0; i < kPreviewCells; ++i) {
        buttons.push_back(new QPushButton(&window));
        pixmaps.push_back(QPixmap::fromImage(Snapshot(i).scaled(94, 62)));
    }
    window.show();
    QCoreApplication::processEvents();
    // Each round hides every button, then places, sizes (alternately one pixel wider, so that
    // every resize is real), gives an icon to and shows each one, as a layout change does.
    int round = 0;
    for (auto _ : state) {
        const QSize cell(96 + (round++ & 1), 64);
        for (QPushButton *button : buttons) {
            button->hide();
        }
        for (int i = 0; i < kPreviewCells; ++i) {
            QPushButton *button = buttons[size_t(i)];
            button->move((i % 10) * cell.width(), (i / 10) * cell.height());
            button->setFixedSize(cell);
            button->setIcon(QIcon(pixmaps[size_t(i)]));
            button->setIconSize(cell - QSize(2, 2));
            button->show();
        }
    }
}
BENCHMARK(BM_Bare100ButtonsReference)->Unit(benchmark::kMillisecond);

// ---- 64 cameras for a minute ----

struct MinuteFigures
{
    double cpuCores = 0;
    long long engineDropped = 0;
    long long unshown = 0;
    long long missing = 0;
    long long received = 0;
};

long long EngineDropped(BorvBaseView *view)
{
    BorvMpeg4Player *player = view->GetPlayer()->GetMediaPlayer();
    MediaAgent *agent = player ? player->GetAgent() : nullptr;
    return agent ? agent->GetGlobalInfo()->GetDroppedVideoFrames() : 0;
}

void ReportMinute(benchmark::State &state, const std::string &key, const MinuteFigures &f)
{
    state.counters["cpu_cores"] = f.cpuCores;
    state.counters["engine_dropped"] = double(f.engineDropped);
    state.counters["widget_unshown"] = double(f.unshown);
    state.counters["missing"] = double(f.missing);
    state.counters["received"] = double(f.received);
    BenchRatioReporter::SetFigure(key + "/cpu", f.cpuCores * 1000);
    BenchRatioReporter::SetFigure(key + "/dropped", double(f.engineDropped + f.unshown + f.missing));
}

void BM_Liveview64Minute(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
        window->resize(1920, 1080);
        window->show();
        window->Activate();
        window->GetLayoutCmb()->SetCurIdxByKey(kWallLayout, false);
        const auto allPainted = [&window] {
            int painted = 0;
            for (BorvBaseView *view : window->GetViews()) {
                BorvPlayer *player = view->GetPlayer();
                painted += player && !player->IsMasked() &&
                                   !player->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull()
                               ? 1
                               : 0;
            }
            return painted == kCells;
        };
        if (window->GetViews().size() != kCells || !WaitUntil(allPainted)) {
            state.SkipWithError("the 64-camera layout never showed all its pictures");
            break;
        }
        WaitUntil([] { return false; }, kWarmMs);
        const auto counts = [&window](long long &dropped, qint64 &received, qint64 &unshown) {
            dropped = 0;
            received = unshown = 0;
            for (BorvBaseView *view : window->GetViews()) {
                dropped += EngineDropped(view);
                const BorvVideoOutWidget::FrameCounts &c = view->GetPlayer()->GetVoWidget()->GetFrameCounts();
                received += c.received;
                unshown += c.unshown;
            }
        };
        long long dropped0 = 0;
        qint64 received0 = 0;
        qint64 unshown0 = 0;
        counts(dropped0, received0, unshown0);
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = ProcessCpuS();
        WaitUntil([] { return false; }, kMinuteMs);
        const double seconds = clock.nsecsElapsed() / 1e9;
        MinuteFigures f;
        f.cpuCores = (ProcessCpuS() - cpu0) / seconds;
        long long dropped1 = 0;
        qint64 received1 = 0;
        qint64 unshown1 = 0;
        counts(dropped1, received1, unshown1);
        f.engineDropped = dropped1 - dropped0;
        f.unshown = unshown1 - unshown0;
        f.received = received1 - received0;
        f.missing = std::max(0LL, static_cast<long long>(std::floor(seconds * kFps)) * kCells - f.received);
        state.SetIterationTime(seconds);
        ReportMinute(state, "liveview64", f);
        window.reset();
        Settle();
    }
}
BENCHMARK(BM_Liveview64Minute)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_Engine64MinuteReference(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<MediaAgent>> agents;
        std::vector<std::unique_ptr<FrameSink>> sinks;
        for (int i = 0; i < kCells; ++i) {
            sMediaInfo info;
            info.path = QStringLiteral("ws://127.0.0.1:%1/vtry_webstream_task/?camId=%2&stmSrc=0&method=MixStream")
                            .arg(g_sim->Port())
                            .arg(kFirstCam + i);
            info.cookie = GetCookie(0);
            agents.emplace_back(new MediaAgent(MEDIA_PLAYER_MODE_LIVEVIEW, info));
            sinks.emplace_back(new FrameSink(agents.back().get()));
        }
        std::vector<std::thread> plays;
        for (auto &agent : agents) {
            MediaAgent *a = agent.get();
            plays.emplace_back([a] { a->Play(0); });
        }
        const auto allShown = [&sinks] {
            for (auto &sink : sinks) {
                if (sink->frames.isEmpty()) {
                    return false;
                }
            }
            return true;
        };
        if (!WaitUntil(allShown)) {
            state.SkipWithError("the engine never showed all 64 streams");
            break;
        }
        WaitUntil([] { return false; }, kWarmMs);
        long long dropped0 = 0;
        qint64 shown0 = 0;
        for (size_t i = 0; i < agents.size(); ++i) {
            dropped0 += agents[i]->GetGlobalInfo()->GetDroppedVideoFrames();
            shown0 += sinks[i]->frames.size();
        }
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = ProcessCpuS();
        WaitUntil([] { return false; }, kMinuteMs);
        const double seconds = clock.nsecsElapsed() / 1e9;
        MinuteFigures f;
        f.cpuCores = (ProcessCpuS() - cpu0) / seconds;
        long long dropped1 = 0;
        qint64 shown1 = 0;
        for (size_t i = 0; i < agents.size(); ++i) {
            dropped1 += agents[i]->GetGlobalInfo()->GetDroppedVideoFrames();
            shown1 += sinks[i]->frames.size();
        }
        f.engineDropped = dropped1 - dropped0;
        f.received = shown1 - shown0;
        f.missing = std::max(0LL, static_cast<long long>(std::floor(seconds * kFps)) * kCells - f.received);
        state.SetIterationTime(seconds);
        ReportMinute(state, "engine64", f);
        for (std::thread &t : plays) {
            t.join();
        }
        for (auto &agent : agents) {
            agent->Stop();
        }
        sinks.clear();
        agents.clear();
        Settle();
    }
}
BENCHMARK(BM_Engine64MinuteReference)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

bool MakeWall()
{
    Json::Value size(Json::objectValue);
    size["cameras"] = kCells;
    size["hostOnly"] = true;
    if (!g_sim->Control("POST", QStringLiteral("/__sim/sources/size"), size)["success"].asBool()) {
        return false;
    }
    for (int i = 0; i < kCells; ++i) {
        Json::Value recipe(Json::objectValue);
        recipe["camId"] = kFirstCam + i;
        recipe["video"] = "h264";
        recipe["width"] = 320;
        recipe["height"] = 180;
        recipe["fps"] = kFps;
        recipe["gop"] = kFps;
        recipe["seconds"] = 4;
        if (!g_sim->Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool()) {
            return false;
        }
    }
    return true;
}

bool AddWallLayout()
{
    Json::Value layout(Json::objectValue);
    layout["id"] = kWallLayout;
    layout["name"] = "Wall";
    layout["type"] = 64;
    layout["isDefault"] = false;
    layout["interval"] = 10;
    layout["emapid"] = 0;
    layout["privilege"] = 3;
    layout["camGrpId"] = -1;
    layout["customPosList"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kCells; ++i) {
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["location"] = i;
        channel["idOnHost"] = kFirstCam + i;
        channel["id"] = kFirstCam + i;
        channel["crvId"] = 0;
        channel["crvName"] = "";
        channel["name"] = QStringLiteral("Wall %1").arg(kFirstCam + i).toStdString();
        channel["itemName"] = channel["name"];
        layout["Channels"].append(channel);
    }
    Json::Value change(Json::objectValue);
    change["kind"] = "layout";
    change["update"] = layout;
    return g_sim->Control("POST", QStringLiteral("/__sim/sources/change"), change)["success"].asBool();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    UTIL_Init();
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
                       MakeWall() && AddWallLayout() && SimSignIn::SignInWithStores(sim, QStringLiteral("admin"));
    if (!ready) {
        fprintf(stderr, "the simulator could not make its camera wall or sign in\n");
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
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_GridUpdate100Preview/0", "BM_Bare100ButtonsReference"},
                                                         {"BM_GridUpdate100Preview/1", "BM_Bare100ButtonsReference"}});
    reporter.AddFigureRatios("Ratios, 64 cameras for a minute in the live view / the engine without widgets:", "",
                             {{"process CPU (milli-cores)", "liveview64/cpu", "engine64/cpu"},
                              {"frames dropped (engine, unshown, never received)", "liveview64/dropped",
                               "engine64/dropped"}});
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
