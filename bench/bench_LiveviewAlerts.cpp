// The live view's alert and analytics work on the GUI thread, without a server (the cells'
// players find no address and show their masks; the trigger requests wait in the web-API queue
// for a server that is not there, which the GUI thread never sees):
//  - one 500 ms tick of a 64-cell layout whose cells each raise client-side analytics triggers
//    25 times a second (13 triggers per cell per tick, the cameras spread over four servers),
//    from the cells' signals to the batched requests; beside it the same triggers inserted into
//    a bare QMap of sets. The requests per second the window sends are printed as a counter;
//  - one blink phase over the 64 cells (every cell asked whether it alerts, its indicator and
//    frame set, the previews queued, the window's events run), beside a bare QWidget::update()
//    of 64 widgets of the same size with their events run.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QGridLayout>

#include <cstdio>
#include <memory>

#include "BenchRatioReporter.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewWidget.h"
#include "desktop/AppSignaler.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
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

constexpr int kLayout64 = 3;
constexpr int kCells = 64;
constexpr int kTriggersPerTick = 13;  // 25 a second, two ticks a second
constexpr int kServers = 4;

void FeedLayout()
{
    Json::Value layout(Json::objectValue);
    layout["id"] = kLayout64;
    layout["name"] = "Sixty-four";
    layout["type"] = 9;
    layout["isDefault"] = true;
    layout["interval"] = 10;
    layout["emapid"] = 0;
    layout["privilege"] = 3;
    layout["camGrpId"] = -1;
    for (int i = 0; i < kCells; ++i) {
        Json::Value cell(Json::arrayValue);
        cell.append(i % 8);
        cell.append(i / 8);
        cell.append(1);
        cell.append(1);
        layout["customPosList"].append(cell);
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["location"] = i;
        channel["idOnHost"] = i + 1;
        channel["id"] = i + 1;
        channel["crvId"] = 0;
        channel["name"] = "Camera " + std::to_string(i + 1);
        channel["itemName"] = channel["name"];
        layout["Channels"].append(channel);
    }
    Json::Value message(Json::objectValue);
    message["layoutRecord"]["updData"]["data"]["layout"].append(layout);
    GlobalStore::GetLayoutInfo()->SlotWebSocketUpdate(WS_CMD_LAYOUT_UPDATE, message);
}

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
    window->ChangeLayout(kLayout64, LiveviewWidget::LAYOUT_CHANGE_USER);
    Settle();
    // The benchmark drives the ticks and the phases itself.
    window->GetAnalyticsTriggerTimer()->stop();
    window->GetAlertCtrlAgent()->Stop();
    return window;
}

void BM_TriggerTick64(benchmark::State &state)
{
    auto window = OpenWindow();
    QList<BorvLiveviewView *> cells;
    for (BorvBaseView *view : window->GetViews()) {
        if (auto *cell = qobject_cast<BorvLiveviewView *>(view)) {
            cells << cell;
        }
    }
    if (cells.size() != kCells) {
        state.SkipWithError("the 64-cell layout did not place 64 cells");
    }
    qint64 requests = 0;
    for (auto _ : state) {
        for (int k = 0; k < kTriggersPerTick; ++k) {
            for (int i = 0; i < cells.size(); ++i) {
                emit cells[i]->SigAnalyticsTrigger(i % kServers, i + 1);
            }
        }
        requests += window->GetAnalyticsTriggerMap().size();
        window->SlotSendAnalyticsTriggerWebApi();
    }
    // Two ticks a second.
    state.counters["requests_per_s"] = 2.0 * static_cast<double>(requests) / static_cast<double>(state.iterations());
    state.counters["triggers_per_s"] = 2.0 * kTriggersPerTick * kCells;
    window.reset();
    Settle();
}
BENCHMARK(BM_TriggerTick64)->Unit(benchmark::kMicrosecond);

void BM_TriggerQMapReference(benchmark::State &state)
{
    QMap<int, QSet<int>> map;
    for (auto _ : state) {
        for (int k = 0; k < kTriggersPerTick; ++k) {
            for (int i = 0; i < kCells; ++i) {
                map[i % kServers].insert(i + 1);
            }
        }
        benchmark::DoNotOptimize(map.size());
        map.clear();
    }
}
BENCHMARK(BM_TriggerQMapReference)->Unit(benchmark::kMicrosecond);

void BM_BlinkPhase64(benchmark::State &state)
{
    auto window = OpenWindow();
    // Every cell's camera watches for alerts and alerts.
    QSet<ItemIdentifier> alerting;
    QMap<ItemIdentifier, QString> types;
    for (int i = 0; i < kCells; ++i) {
        const ItemIdentifier item(LAYOUT_ITEM_CAMERA, i + 1, 0);
        alerting.insert(item);
        types.insert(item, QString(80, QLatin1Char('0')).replace(0, 1, QLatin1Char('1')));
    }
    window->SlotUpdateAlertDetectType(types);
    Settle();
    bool show = true;
    for (auto _ : state) {
        // The agent's two phases in turn: indicator painted (frame), then hidden (no frame).
        window->SlotUpdateItemAlerting(alerting, show, show);
        QCoreApplication::processEvents();
        show = !show;
    }
    window.reset();
    Settle();
}
BENCHMARK(BM_BlinkPhase64)->Unit(benchmark::kMicrosecond);

void BM_Update64WidgetsReference(benchmark::State &state)
{
    QWidget host;
    host.resize(1600, 1000);
    auto *grid = new QGridLayout(&host);
    QList<QWidget *> widgets;
    for (int i = 0; i < kCells; ++i) {
        auto *w = new QWidget(&host);
        w->setAutoFillBackground(true);
        grid->addWidget(w, i / 8, i % 8);
        widgets << w;
    }
    host.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (QWidget *w : widgets) {
            w->update();
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Update64WidgetsReference)->Unit(benchmark::kMicrosecond);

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
    FeedLayout();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_TriggerTick64", "BM_TriggerQMapReference"},
                                 {"BM_BlinkPhase64", "BM_Update64WidgetsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SourceStoreBridge::Install(nullptr);
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    dialog.reset();
    CamStatusMgr::FreeInstance();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    return 0;
}
