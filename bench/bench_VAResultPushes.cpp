// Pushed detection results applied to the results tab beside bare Qt doing the same work: a burst
// of 1,000 push messages, each changing one result of the shown 50-row page (the lock flag and
// the remark), applied by VAHistoryTab in place (the visibility test against the filter and the
// entry, the row looked up by its unique id, the row refilled), beside a QStandardItemModel whose
// rows, found through a QHash by id, get the same record's members set as roles.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QStandardItemModel>

#include <json/json.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/videoanalytics/VAHistoryTab.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "desktop/BorvAppDefs.h"
#include "widget/BorvAppWindow.h"
#include "widget/VATaskData.h"

namespace {

constexpr int kRows = 50;
constexpr int kPushes = 1000;

Json::Value Result(int i, int round)
{
    Json::Value rec(Json::objectValue);
    rec["id"] = 1000 - i;
    rec["crvId"] = 0;
    rec["taskId"] = i % 7 + 1;
    rec["cameraId"] = 1;
    rec["taskName"] = "Task at the north gate";
    rec["analyze_type"] = i % 3 == 0 ? 1 : 8;
    rec["startTime"] = 1704196000 - i * 600;
    rec["stopTime"] = 1704196000 - i * 600 + 30;
    rec["event_size_bytes"] = Json::Int64(3) * 1048576;
    rec["archived"] = round % 2 == 1;
    rec["systemLabel"] = i % 16;
    rec["comment"] = round % 2 ? "Courier at the gate" : "";
    return rec;
}

// The burst: push i changes result i % 50.
const std::vector<Json::Value> &Burst()
{
    static const std::vector<Json::Value> pushes = [] {
        std::vector<Json::Value> out;
        for (int n = 0; n < kPushes; ++n) {
            Json::Value message(Json::objectValue);
            message["reload"] = false;
            message["event"] = Json::Value(Json::arrayValue);
            message["event"].append(Result(n % kRows, n / kRows + 1));
            out.push_back(message);
        }
        return out;
    }();
    return pushes;
}

void BM_ResultPushesApplied(benchmark::State &state)
{
    // The app window's task cache names the results' tasks: the filter's task list holds them.
    BorvAppWindow host(APP_VIDEO_ANALYTICS, 0);
    auto *tasks = new VATaskData(&host, 0);
    Json::Value list(Json::objectValue);
    for (int id = 1; id <= 7; ++id) {
        Json::Value task(Json::objectValue);
        task["id"] = id;
        task["name"] = "Task " + std::to_string(id);
        list["task"].append(task);
    }
    tasks->RefreshBack(true, list, Json::Value(), {});
    host.SetStore(QStringLiteral("TaskList"), tasks);
    auto *tab = new VAHistoryTab(&host);
    tab->Activate();
    RecordPtrList records;
    for (int i = 0; i < kRows; ++i) {
        auto record = QSharedPointer<Record>::create();
        record->data = Result(i, 0);
        records << record;
    }
    tab->SlotRecLoad(nullptr, records);
    // The first push locks the first row: the burst goes the whole way, not past the filter.
    tab->UpdateWebSocketData(WS_CMD_IVA_RECORDING_UPDATE, Burst().front());
    if (tab->GetModel()->rowCount() != kRows || !tab->GetModel()->index(0, 0).data(341).toBool()) {
        state.SkipWithError("the page did not load or the push did not reach it");
        return;
    }
    for (auto _ : state) {
        for (const Json::Value &message : Burst()) {
            tab->UpdateWebSocketData(WS_CMD_IVA_RECORDING_UPDATE, message);
        }
    }
    if (tab->GetModel()->rowCount() != kRows) {
        state.SkipWithError("the page changed shape");
    }
}
BENCHMARK(BM_ResultPushesApplied)->Unit(benchmark::kMillisecond);

void BM_ResultPushesBareReference(benchmark::State &state)
{
    QStandardItemModel model;
    QHash<int, QStandardItem *> byId;
    for (int i = 0; i < kRows; ++i) {
        auto *item = new QStandardItem;
        byId.insert(1000 - i, item);
        model.appendRow(item);
    }
    for (auto _ : state) {
        for (const Json::Value &message : Burst()) {
            for (const Json::Value &record : message["event"]) {
                QStandardItem *item = byId.value(record["id"].asInt(), nullptr);
                if (!item) {
                    continue;
                }
                int role = Qt::UserRole;
                for (const std::string &name : record.getMemberNames()) {
                    const Json::Value &value = record[name];
                    item->setData(value.isString() ? QVariant(QString::fromStdString(value.asString()))
                                                   : QVariant(qlonglong(value.asInt64())),
                                  role++);
                }
            }
        }
    }
}
BENCHMARK(BM_ResultPushesBareReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ResultPushesApplied", "BM_ResultPushesBareReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
