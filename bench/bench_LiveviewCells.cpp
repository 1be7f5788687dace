// The live view's cell work on the GUI thread, without a server (the cells' players find no
// address and show their masks, so what is measured is the window's and the cells' own work):
//  - switching back and forth between two 16-camera layouts, the window taking its cells from
//    its pool; beside it the same two layouts placed in the same grid with 16 cells created anew
//    for each switch (and the previous ones deleted), and with 16 cells kept (the pool's saving
//    without the window's bookkeeping);
//  - one camera status change handed to a 64-cell layout (every cell asked, every placed channel
//    matched), beside the same record handed to the 64 cells directly;
//  - a partial refresh of one channel of the 64-cell layout, beside a full rebuild of it.
// The layouts reach the layout store as its push message does.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>

#include <cstdio>
#include <memory>

#include "BenchRatioReporter.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewWidget.h"
#include "desktop/AppSignaler.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvLiveviewView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/SourceStoreBridge.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketUtils.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Times layout switches, status updates and refreshes on layouts that main pushes into the global
// layout store once, before the benchmarks run. Each benchmark opens its own window over that
// store, does its setup outside the timed loop, and closes the window again. The fresh and kept
// cell runs share one body, as do the partial and full refreshes, so each pair differs by a single
// flag. The managers, the thread pool and the stores live for the whole process, so pending jobs
// and events are drained between steps to keep one benchmark's work out of the next one's time.
constexpr int kLayoutA = 1;
constexpr int kLayoutB = 2;
constexpr int kLayout64 = 3;

// Builds one layout record. Cameras are numbered upwards from firstCamera by location:
// Layout(kLayoutB, 16, 17, 16, false) puts camera 17 at location 0 and camera 32 at location 15.
Json::Value Layout(int id, int type, int firstCamera, int cells, bool isDefault)
{
    Json::Value layout(Json::objectValue);
    layout["id"] = id;
    layout["name"] = "Layout " + std::to_string(id);
    layout["type"] = type;
    layout["isDefault"] = isDefault;
    layout["interval"] = 10;
    layout["emapid"] = 0;
    layout["privilege"] = 3;
    layout["camGrpId"] = -1;
    // Set even when no positions follow, so the key is present as an empty array for the 16-camera
    // layouts.
    layout["customPosList"] = Json::Value(Json::arrayValue);
    if (cells == 64) {
        // Positions run row by row through an 8 x 8 grid of 1 x 1 cells: i = 10 gives [2, 1, 1,
        // 1].
        for (int i = 0; i < 64; ++i) {
            Json::Value cell(Json::arrayValue);
            cell.append(i % 8);
            cell.append(i / 8);
            cell.append(1);
            cell.append(1);
            layout["customPosList"].append(cell);
        }
    }
    for (int i = 0; i < cells; ++i) {
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["location"] = i;
        channel["idOnHost"] = firstCamera + i;
        channel["id"] = firstCamera + i;
        channel["crvId"] = 0;
        channel["name"] = "Camera " + std::to_string(firstCamera + i);
        channel["itemName"] = channel["name"];
        channel["videoType"] = 3;
        layout["Channels"].append(channel);
    }
    return layout;
}

void FeedLayouts()
{
    Json::Value message(Json::objectValue);
    // A reference into message, so the appends below fill the message itself; the first one turns
    // the null value into an array.
    Json::Value &list = message["layoutRecord"]["updData"]["data"]["layout"];
    list.append(Layout(kLayoutA, 16, 1, 16, true));
    // Cameras 17 to 32 share none with the first layout's 1 to 16, so a switch between the two
    // changes the camera in every cell.
    list.append(Layout(kLayoutB, 16, 17, 16, false));
    list.append(Layout(kLayout64, 9, 1, 64, false));
    GlobalStore::GetLayoutInfo()->SlotWebSocketUpdate(WS_CMD_LAYOUT_UPDATE, message);
}

// Jobs are waited for first, so that events they post before finishing are delivered by the event
// pass after them. It is a single pass: a job started by one of those events is not waited for.
void Settle()
{
    FunctionBase::WaitForAllJobs();
    QCoreApplication::processEvents();
}

std::unique_ptr<LiveviewWidget> OpenWindow()
{
    std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
    window->resize(1600, 1000);
    window->show();
    window->Activate();
    Settle();
    return window;
}

void BM_SwitchPooledWindow(benchmark::State &state)
{
    auto window = OpenWindow();
    // Starts with B because A is the layout fed as the default one.
    int next = kLayoutB;
    for (auto _ : state) {
        window->ChangeLayout(next, LiveviewWidget::LAYOUT_CHANGE_USER);
        // Inside the timed loop on purpose: the jobs and events a switch causes count as part of
        // its cost.
        Settle();
        next = next == kLayoutA ? kLayoutB : kLayoutA;
    }
    if (window->GetPooledViewCount() != 16) {
        state.SkipWithError("the window did not keep 16 pooled cells");
    }
    // The window goes first, so that what its destruction leaves queued is drained here and not in
    // the next benchmark.
    window.reset();
    Settle();
}
BENCHMARK(BM_SwitchPooledWindow)->Unit(benchmark::kMillisecond);

// The two layouts' channels as the window reads them.
QMap<int, LayoutChnConf> ChannelsOf(int id)
{
    auto window = OpenWindow();
    window->ChangeLayout(id, LiveviewWidget::LAYOUT_CHANGE_USER);
    // Copied out by value, because the window that owns the configuration is destroyed before the
    // return.
    QMap<int, LayoutChnConf> channels = window->GetLayoutConf().channels;
    window.reset();
    Settle();
    return channels;
}

// One switch of the bare grid: 16 cells (new ones or the kept ones) given the channels, placed
// in a 4 x 4 grid and played; the previous cells stop first.
void PlaceBare(BorvPlayerLayoutPanel &panel, QList<BorvBaseView *> &cells, QMap<int, LayoutChnConf> &channels,
               bool fresh)
{
    // On the first call the list is empty and nothing is stopped.
    for (BorvBaseView *view : cells) {
        view->StopVideo();
    }
    if (fresh) {
        // The panel is emptied before the cells are deleted, so that it is not left holding places
        // that point to deleted views.
        panel.UpdateLayout(QList<LayoutLocationInfo>());
        qDeleteAll(cells);
        cells.clear();
        for (int i = 0; i < 16; ++i) {
            cells << BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, &panel);
        }
    }
    QList<LayoutLocationInfo> places;
    for (int i = 0; i < 16; ++i) {
        // The cell gets a pointer into the caller's map, so the map has to outlive the cells' use
        // of it. The keys 0 to 15 must exist too: operator[] on a QMap would add a default channel
        // for a missing one.
        qobject_cast<BorvLiveviewView *>(cells[i])->SetChannelConf(&channels[i]);
        // Row by row again: i = 6 is placed at (2, 1).
        places << LayoutLocationInfo(i % 4, i / 4, 1, 1, cells[i]);
        cells[i]->show();
    }
    panel.UpdateLayout(places);
    for (int i = 0; i < 16; ++i) {
        cells[i]->PlayVideo(channels[i]);
    }
}

// The body of both bare benchmarks. Reading the channels, building the panel and the first
// placement happen before the loop and are not timed.
void BareSwitch(benchmark::State &state, bool fresh)
{
    QMap<int, LayoutChnConf> layouts[2] = {ChannelsOf(kLayoutA), ChannelsOf(kLayoutB)};
    QWidget host;
    host.resize(1600, 1000);
    QList<BorvBaseView *> views;
    auto *panel = new BorvPlayerLayoutPanel(&host, views);
    panel->resize(1600, 1000);
    host.show();
    QList<BorvBaseView *> cells;
    // Always fresh, whatever the flag says: this creates the 16 cells that the kept variant goes
    // on using.
    PlaceBare(*panel, cells, layouts[0], true);
    Settle();
    // Layout 0 is already in place, so the first timed switch goes to layout 1; 1 - next then
    // alternates between them.
    int next = 1;
    for (auto _ : state) {
        PlaceBare(*panel, cells, layouts[next], fresh);
        Settle();
        next = 1 - next;
    }
    for (BorvBaseView *view : cells) {
        view->StopVideo();
    }
    // The cells are stopped, taken out of the panel and their jobs drained before they are
    // deleted. Deleting them here also removes them from their parent, so the host's destructor
    // does not delete them again.
    panel->UpdateLayout(QList<LayoutLocationInfo>());
    Settle();
    qDeleteAll(cells);
}

void BM_SwitchFreshCellsReference(benchmark::State &state)
{
    BareSwitch(state, true);
}
BENCHMARK(BM_SwitchFreshCellsReference)->Unit(benchmark::kMillisecond);

void BM_SwitchKeptCellsBare(benchmark::State &state)
{
    // No cell is created or deleted in the loop; the difference from the fresh variant is the cost
    // of doing so.
    BareSwitch(state, false);
}
BENCHMARK(BM_SwitchKeptCellsBare)->Unit(benchmark::kMillisecond);

CameraStatusInfo Status(int camera, int conn)
{
    CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_CAMERA, camera, 0));
    status.connStatus = conn;
    return status;
}

void BM_StatusFanout64(benchmark::State &state)
{
    auto window = OpenWindow();
    window->ChangeLayout(kLayout64, LiveviewWidget::LAYOUT_CHANGE_USER);
    Settle();
    if (window->GetViews().size() != 64) {
        // This does not return: after SkipWithError the loop below runs no iterations, and the
        // window is still closed at the end.
        state.SkipWithError("the 64-cell layout did not place 64 cells");
    }
    int conn = 1;
    for (auto _ : state) {
        // Camera 33 is at location 32 of the 64-cell layout. Events are not run in the loop, so
        // only the direct work of the call is timed.
        window->SlotUpdateCamStatus(Status(33, conn));
        // Alternates 1 and 2, so that each record differs from the one before.
        conn = conn == 1 ? 2 : 1;
    }
    window.reset();
    Settle();
}
BENCHMARK(BM_StatusFanout64)->Unit(benchmark::kMicrosecond);

void BM_StatusCellsReference(benchmark::State &state)
{
    auto window = OpenWindow();
    window->ChangeLayout(kLayout64, LiveviewWidget::LAYOUT_CHANGE_USER);
    Settle();
    // The list holds the window's own cells, so the layout must not change while it is in use.
    const QList<BorvBaseView *> cells = window->GetViews();
    int conn = 1;
    for (auto _ : state) {
        // Built once per iteration, as in the window's benchmark, so both sides pay for making the
        // record.
        const CameraStatusInfo status = Status(33, conn);
        for (BorvBaseView *view : cells) {
            view->UpdateCamStatus(status);
        }
        conn = conn == 1 ? 2 : 1;
    }
    window.reset();
    Settle();
}
BENCHMARK(BM_StatusCellsReference)->Unit(benchmark::kMicrosecond);

// With full set, the channel set passed is empty; otherwise it names one channel. Settling is
// timed, so work the refresh defers is included.
void Refresh(benchmark::State &state, bool full)
{
    auto window = OpenWindow();
    window->ChangeLayout(kLayout64, LiveviewWidget::LAYOUT_CHANGE_USER);
    Settle();
    const QSet<int> one{33};
    for (auto _ : state) {
        window->UpdateCurLayoutView(full, full ? QSet<int>() : one);
        Settle();
    }
    window.reset();
    Settle();
}

void BM_PartialRefreshOneChannel(benchmark::State &state)
{
    Refresh(state, false);
}
BENCHMARK(BM_PartialRefreshOneChannel)->Unit(benchmark::kMillisecond);

void BM_FullRebuildReference(benchmark::State &state)
{
    Refresh(state, true);
}
BENCHMARK(BM_FullRebuildReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, whose constructor picks the platform plugin. A value
    // already set in the environment is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the strings and skin did not load\n");
        return 1;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    CamStatusMgr::CreateInstance();
    std::unique_ptr<FakeMainDialog> dialog(new FakeMainDialog({QRect(0, 0, 1920, 1080)}, 0));
    dialog->show();
    LiveviewBridge::Install();
    // Needs the global store created above, and must precede the benchmarks, which look the
    // layouts up by id.
    FeedLayouts();
    benchmark::Initialize(&argc, argv);
    // Each benchmark is paired with its reference by name. The strings must match the function
    // names, and the compiler does not check them.
    BenchRatioReporter reporter({{"BM_SwitchPooledWindow", "BM_SwitchFreshCellsReference"},
                                 {"BM_SwitchKeptCellsBare", "BM_SwitchFreshCellsReference"},
                                 {"BM_StatusFanout64", "BM_StatusCellsReference"},
                                 {"BM_PartialRefreshOneChannel", "BM_FullRebuildReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SourceStoreBridge::Install(nullptr);
    // Outstanding jobs and posted events are finished while the dialog and the managers still
    // exist; the four managers below are then freed in the reverse order of their creation.
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    dialog.reset();
    CamStatusMgr::FreeInstance();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    return 0;
}
