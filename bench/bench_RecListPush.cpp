// The recording list's push path beside what it saves or replaces, in the same run:
//  - merging a burst of 100 pushed recordings (50 new, 50 changed) into a window of 150 loaded
//    rows (page 1, RecListWidget::UpdateWebSocketData), beside reloading that page from the
//    simulator (the list's silent refresh: the "List" request, its reply, the rows refilled);
//    both in wall-clock time, since the reload waits for the network;
//  - the push visibility test (RecListRules::IsRecEventVisible, source, time range and a
//    20-camera list) over 10,000 records, beside a QSet lookup of their camera ids (CPU time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QStandardItemModel>
#include <QTest>

#include <cstdio>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/recording/RecListRules.h"
#include "apps/recording/RecListWidget.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"

namespace {

constexpr int kWindowRows = 150;
constexpr int kBurst = 100;
constexpr int kRecords = 10000;
constexpr int kWaitMs = 20000;

RecListWidget *g_list = nullptr;

Json::Value Recording(int id, int cameraId)
{
    Json::Value rec(Json::objectValue);
    rec["id"] = id;
    rec["recordId"] = "0_" + std::to_string(id) + "_0";
    rec["crvId"] = 0;
    rec["mountId"] = 0;
    rec["archId"] = 0;
    rec["cameraId"] = cameraId;
    rec["camera_name"] = "Camera " + std::to_string(cameraId);
    rec["startTime"] = 1735603200 + id * 60;
    rec["stopTime"] = 1735603200 + id * 60 + 300;
    rec["reason"] = 1 + id % 4;
    rec["archived"] = id % 7 == 0;
    rec["eventSize"] = 1.5;
    rec["is_complete"] = true;
    return rec;
}

// A page-1 reply of 150 rows, newest first (ids 1150 down to 1001).
Json::Value WindowReply()
{
    Json::Value data(Json::objectValue);
    for (int i = 0; i < kWindowRows; ++i)
        data["events"].append(Recording(1000 + kWindowRows - i, 1 + i % 3));
    data["total"] = 400;
    return data;
}

// 50 new recordings and 50 changes of loaded rows, as one "recordingUpdate".
Json::Value Burst()
{
    Json::Value data(Json::objectValue);
    Json::Value &list = data["event"]["0"];
    for (int i = 0; i < kBurst / 2; ++i) {
        Json::Value added = Recording(5000 + i, 1);
        added["blNew"] = true;
        list.append(added);
        Json::Value changed = Recording(1001 + i * 2, 2);
        changed["archived"] = true;
        list.append(changed);
    }
    return data;
}

void LoadWindow()
{
    g_list->GetCategoryPage()->SetCurrentPage(1);
    // As a page load does: the request parameters set the paging helper's page first.
    g_list->GetFilterParams(g_list->GetCategory()->GetCurrentEntry());
    g_list->GetStore()->LoadData(WindowReply(), g_list->CreateLoadCallback());
}

void BM_MergePushBurst(benchmark::State &state)
{
    const Json::Value burst = Burst();
    QElapsedTimer timer;
    qint64 totalNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadWindow();
        state.ResumeTiming();
        timer.start();
        g_list->UpdateWebSocketData(WS_CMD_RECORDING_UPDATE, burst);
        totalNs += timer.nsecsElapsed();
    }
    if (g_list->GetStore()->IsLoading())
        state.SkipWithError("the burst did not merge: the list reloaded");
    BenchRatioReporter::SetFigure("merge", double(totalNs) / 1000.0 / double(state.iterations()));
}
BENCHMARK(BM_MergePushBurst)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ReloadPageReference(benchmark::State &state)
{
    QElapsedTimer timer;
    qint64 totalNs = 0;
    for (auto _ : state) {
        timer.start();
        g_list->SilentRefresh();
        (void)QTest::qWaitFor([] { return !g_list->GetStore()->IsLoading(); }, kWaitMs);
        totalNs += timer.nsecsElapsed();
    }
    BenchRatioReporter::SetFigure("reload", double(totalNs) / 1000.0 / double(state.iterations()));
}
BENCHMARK(BM_ReloadPageReference)->UseRealTime()->Unit(benchmark::kMicrosecond);

const std::vector<Json::Value> &Records()
{
    static const std::vector<Json::Value> records = [] {
        std::vector<Json::Value> list;
        for (int i = 0; i < kRecords; ++i)
            list.push_back(Recording(i + 1, 1 + (i * 7) % 40));
        return list;
    }();
    return records;
}

Json::Value Filter()
{
    Json::Value params(Json::objectValue);
    params["evtSrcType"] = 1;
    params["evtSrcId"] = 0;
    params["fromTime"] = 1735603200;
    params["toTime"] = 1735603200 + 86400 * 30;
    QStringList ids;
    for (int id = 1; id <= 20; ++id)
        ids << QString::number(id);
    params["cameraIds"] = ids.join(QLatin1Char(',')).toStdString();
    return params;
}

void BM_PushVisibility(benchmark::State &state)
{
    const Json::Value params = Filter();
    for (auto _ : state) {
        int visible = 0;
        for (const Json::Value &record : Records())
            visible += RecListRules::IsRecEventVisible(record, params) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_PushVisibility)->Unit(benchmark::kMicrosecond);

void BM_QSetCameraReference(benchmark::State &state)
{
    QSet<int> cameras;
    for (int id = 1; id <= 20; ++id)
        cameras.insert(id);
    for (auto _ : state) {
        int visible = 0;
        for (const Json::Value &record : Records())
            visible += cameras.contains(record["cameraId"].asInt()) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_QSetCameraReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::Reset();
    Json::Value unpaired;
    unpaired["paired"] = false;
    sim.Control("POST", QStringLiteral("/__sim/taskbar/cms"), unpaired);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    if (!SimSignIn::SignInWithStores(sim)) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    RecListWidget list(nullptr, false);
    g_list = &list;
    list.resize(1000, 700);
    list.show();
    if (!QTest::qWaitFor([&list] { return !list.GetCategory()->IsLoading() && !list.GetStore()->IsLoading(); },
                         kWaitMs)) {
        std::fprintf(stderr, "the list did not load\n");
        return 1;
    }
    // The entry for all dates, so that every pushed recording belongs to the entry shown.
    list.GetCategory()->ManualSelectEntry(QStringLiteral("!"));
    (void)QTest::qWaitFor([&list] { return !list.GetCategory()->IsLoading() && !list.GetStore()->IsLoading(); }, kWaitMs);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{{"BM_PushVisibility", "BM_QSetCameraReference"}});
    reporter.AddFigureRatios("Wall-clock time per burst or page", "us",
                             {{"merge 100 pushed recordings / reload the page", "merge", "reload"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_list = nullptr;
    BorvWebApiMgr::FreeInstance();
    return 0;
}
