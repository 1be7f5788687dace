// The time-lapse lists beside bare Qt doing the same work:
//  - the task list over a cache of 2,000 tasks (and 10,000, the most a click must handle within
//    a frame): the category counts, an entry's records, a full SlotLoad (rows rebuilt), an
//    in-place SlotLoad (rows matched by id, the tenth that changed rewritten) and one pushed
//    change with its recount, beside filling a bare QStandardItemModel with the same roles and
//    sorting it through a QSortFilterProxyModel;
//  - the recording list taking a push of 200 updated records of the page shown
//    (UpdateWebSocketData), beside bare QHash lookups and QStandardItem::setData of the same roles.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/recording/RecUtils.h"
#include "apps/timelapse/TimeLapseRecListWidget.h"
#include "apps/timelapse/TimeLapseTaskListWidget.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "core/DpiInfo.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategory.h"
#include "widget/panel/BorvHintPanel.h"

namespace {

// Feeds generated JSON to two list widgets and to bare item models, with no server behind them.
// The task benchmarks share one global task cache, which is refilled when the wanted size changes,
// and one widget per size that lives across runs; they therefore prepare cache and rows before
// their timed loops. The recording benchmarks share a single widget holding one page, and pushes
// address its rows by task and recording id. Generators derive their fields from an index, so
// records, ids and pushes made separately still match. This constant sizes the page, the pushes
// and the totals checked afterwards.
constexpr int kPushed = 200;

// Builds the same task for the same index, apart from nothing random, so a copy made later can
// overwrite the cached one by id. The differing moduli spread the flags over many combinations:
// index 7 gives id 1008, type 2, status 3, enabled and deleted, not migrating, progress 7.
Json::Value GeneratedTask(int i)
{
    Json::Value r(Json::objectValue);
    r["id"] = 1001 + i;
    r["name"] = "Task " + std::to_string(1001 + i);
    r["type"] = 1 + i % 2;
    r["status"] = i % 4;
    r["enabled"] = i % 11 != 5;
    r["deleted"] = i % 13 == 7;
    r["migrating"] = i % 17 == 3;
    r["configuring"] = i % 19 == 4;
    r["storageAvailable"] = i % 23 != 9;
    r["cameraId"] = 1 + i % 8;
    r["cameraName"] = "Camera " + std::to_string(1 + i % 8);
    r["compressFactor"] = 240;
    // The product needs 64 bits: from i % 100 = 21 on it exceeds the largest 32-bit int, and at 99
    // it is 10,630,044,018.
    r["occupiedSize"] = Json::Int64(i % 100) * 107374182;
    r["blLimitByDate"] = true;
    r["blLimitBySize"] = i % 2 == 0;
    r["dayLimit"] = 30;
    r["sizeLimitGB"] = 100 + i % 400;
    r["storagePath"] = "/volume1/tl" + std::to_string(i);
    r["recStartTime"] = 1704096000;
    r["recEndTime"] = 1704182400;
    r["progressPercent"] = i % 100;
    r["schedule"] = std::string(336, '1');
    for (const char *key : {"blCustomFolder", "blReduceTimeFactor", "blRotateFile"})
        r[key] = false;
    for (const char *key : {"customFolder", "detectMode", "videoSmooth"})
        r[key] = "";
    for (const char *key : {"reducedCompressFactor", "reducedCompType", "streamProfType", "trucateMinute"})
        r[key] = 0;
    return r;
}

// Compares only the number of tasks, not their contents, so progress values changed by an earlier
// benchmark stay when the size is the same. On a change of size the reset comes first; going from
// 10,000 to 2,000 would otherwise leave the higher ids in the cache.
void Fill(int count)
{
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    if (cache->GetTaskMap(0).size() != count) {
        cache->ResetToDefault();
        for (int i = 0; i < count; ++i)
            cache->UpdateTask(0, GeneratedTask(i), false);
    }
}

// The records carry nothing but an id, using the same 1001 + i as GeneratedTask; the other task
// data is in the cache. A count of 2000 gives ids 1001 to 3000.
RecordPtrList Ids(int count)
{
    RecordPtrList records;
    for (int i = 0; i < count; ++i) {
        QSharedPointer<Record> record(new Record);
        record->data["id"] = 1001 + i;
        records.append(record);
    }
    return records;
}

// Call this before timing: it may refill the whole cache. Widgets are kept by count because the
// library calls a benchmark function repeatedly, and building one each time would add set-up work.
// They all read the same cache, so a widget fetched for one size must not be loaded after the
// cache was filled for another.
TimeLapseTaskListWidget &List(int count)
{
    static QMap<int, TimeLapseTaskListWidget *> lists;
    Fill(count);
    if (!lists.contains(count)) {
        auto *made = new TimeLapseTaskListWidget(nullptr);
        made->resize(900, 700);
        lists.insert(count, made);
    }
    return *lists.value(count);
}

void BM_TaskCounts(benchmark::State &state)
{
    Fill(int(state.range(0)));
    const QMap<int, TimeLapseTaskInfo> tasks = GlobalStore::GetTimeLapseInfo()->GetTaskMap(0);
    // Declared outside the loop, so whatever the call stores in it carries over to the next
    // iteration.
    QHash<int, TimeLapseTaskListWidget::TaskKeys> keys;
    for (auto _ : state)
        benchmark::DoNotOptimize(TimeLapseTaskListWidget::CountCategories(tasks, true, QString(), &keys));
}
BENCHMARK(BM_TaskCounts)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TaskEntryRecords(benchmark::State &state)
{
    Fill(int(state.range(0)));
    const QMap<int, TimeLapseTaskInfo> tasks = GlobalStore::GetTimeLapseInfo()->GetTaskMap(0);
    QHash<int, TimeLapseTaskListWidget::TaskKeys> keys;
    for (auto _ : state)
        benchmark::DoNotOptimize(TimeLapseTaskListWidget::IdsOfEntry(tasks, true, -1, QString(), &keys));
}
BENCHMARK(BM_TaskEntryRecords)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Alternates between two id lists that differ by the last task, so consecutive loads in the loop
// do not show the same set. With 2000 tasks the first load ends at id 2999 and the second at 3000.
void BM_TaskSlotLoadFull(benchmark::State &state)
{
    const int count = int(state.range(0));
    TimeLapseTaskListWidget &list = List(count);
    const RecordPtrList all = Ids(count);
    const RecordPtrList fewer = Ids(count - 1);
    bool flip = false;
    for (auto _ : state) {
        list.SlotLoad(nullptr, flip ? all : fewer);
        flip = !flip;
    }
}
BENCHMARK(BM_TaskSlotLoadFull)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TaskSlotLoadInPlace(benchmark::State &state)
{
    const int count = int(state.range(0));
    TimeLapseTaskListWidget &list = List(count);
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    const RecordPtrList all = Ids(count);
    // This untimed load puts the full set of rows in place, so the timed loads find the same ids
    // already shown.
    list.SlotLoad(nullptr, all);
    std::vector<Json::Value> tasks;
    for (int i = 0; i < count; ++i)
        tasks.push_back(GeneratedTask(i));
    int step = 0;
    for (auto _ : state) {
        // Every tenth task moves on by one percent in the cache, then the load rewrites those
        // rows in place.
        state.PauseTiming();
        ++step;
        // With 2000 tasks this touches 200 of them. All get the same percentage, and since step
        // advances by one, the value differs from the previous round's even at the wrap from 99 to
        // 0.
        for (int i = 0; i < count; i += 10) {
            tasks[i]["progressPercent"] = step % 100;
            cache->UpdateTask(0, tasks[i], false);
        }
        state.ResumeTiming();
        list.SlotLoad(nullptr, all);
    }
}
BENCHMARK(BM_TaskSlotLoadInPlace)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TaskSlotLoadUnchanged(benchmark::State &state)
{
    // A reload of the entry shown when no task changed (a click on it again, a refresh).
    const int count = int(state.range(0));
    TimeLapseTaskListWidget &list = List(count);
    const RecordPtrList all = Ids(count);
    // Brings the rows up to date with the cache first, so that the timed loads have no earlier
    // change to catch up on.
    list.SlotLoad(nullptr, all);
    for (auto _ : state)
        list.SlotLoad(nullptr, all);
}
BENCHMARK(BM_TaskSlotLoadUnchanged)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TaskPushedChange(benchmark::State &state)
{
    const int count = int(state.range(0));
    TimeLapseTaskListWidget &list = List(count);
    list.SlotLoad(nullptr, Ids(count));
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    // Index 7 is id 1008, which lies in the cache at both sizes, so the update replaces a task
    // instead of adding one.
    Json::Value task = GeneratedTask(7);
    int step = 0;
    for (auto _ : state) {
        task["progressPercent"] = ++step % 100;
        // Both the cache update and the recount are timed; the recount comes second so that it
        // sees the new value.
        cache->UpdateTask(0, task, true);
        list.UpdateCategoryCount();
    }
}
BENCHMARK(BM_TaskPushedChange)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The records are generated before the loop, while building, sorting and destroying the models are
// all timed. SetItemData is the project's own function, so both sides write the same roles.
void BM_TaskBareModelReference(benchmark::State &state)
{
    const int count = int(state.range(0));
    std::vector<Json::Value> records;
    for (int i = 0; i < count; ++i)
        records.push_back(GeneratedTask(i));
    for (auto _ : state) {
        QStandardItemModel model;
        QList<QStandardItem *> items;
        for (const Json::Value &record : records) {
            auto *item = new QStandardItem;
            TimeLapseUtils::SetItemData(item, record);
            items.append(item);
        }
        // Appending the list in one call makes a single row insertion, and the model takes
        // ownership of the items.
        model.invisibleRootItem()->appendRows(items);
        // Declared after the model so that it is destroyed before its source.
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setSortRole(TL_ROLE_SORT_ID);
        proxy.sort(0);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_TaskBareModelReference)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- The recording list's push -------------------------------------------------------------------

Json::Value Recording(int i, int step)
{
    Json::Value r(Json::objectValue);
    r["id"] = 5000 + i;
    r["taskId"] = 91 + i % 4;
    r["cameraId"] = 1 + i % 3;
    r["camera_name"] = "Camera " + std::to_string(1 + i % 3);
    r["startTime"] = 1704096000 + i * 600;
    r["stopTime"] = 1704096000 + i * 600 + 40;
    r["event_size_bytes"] = 1048576.0 * (1 + i % 7);
    r["rangeMinute"] = 60 + i;
    r["archived"] = step % 2 == 1;
    r["update_time"] = 1704096040 + step;
    return r;
}

TimeLapseRecListWidget &RecList()
{
    // The initialiser runs once, on the first call, so its waits and page load are not repeated
    // when the benchmark function is called again.
    static TimeLapseRecListWidget *list = [] {
        auto *made = new TimeLapseRecListWidget(nullptr);
        made->resize(900, 700);
        // Shown once it activates (its loads find no server here); then a page of 200.
        made->show();
        QElapsedTimer waited;
        waited.start();
        // Keeps handling events for at least 300 ms, because a load may not have started yet when
        // the flag is first read, and gives up after 3 seconds if the category still reports
        // loading.
        while (waited.elapsed() < 3000 && (made->GetCategory()->IsLoading() || waited.elapsed() < 300))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The tree's counts, as a count reply gives them: 200 recordings of four tasks.
        Json::Value counts(Json::objectValue);
        counts["timelapse_rec_task"]["-1"] = kPushed;
        // The shares must add up to the total: 50 recordings for each of tasks 91 to 94, which is
        // how Recording spreads 200 indexes with i % 4.
        for (int task = 0; task < 4; ++task)
            counts["timelapse_rec_task"][std::to_string(91 + task) + "-Task"] = kPushed / 4;
        counts["total"] = kPushed;
        made->GetCategory()->SlotLocalDataCategoryReady(JsonValuePtr(new Json::Value(counts)),
                                                        JsonValuePtr(new Json::Value(Json::objectValue)));
        waited.restart();
        while (waited.elapsed() < 3000 && (made->GetCategory()->IsLoading() || waited.elapsed() < 300))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        RecordPtrList page;
        for (int i = 0; i < kPushed; ++i) {
            QSharedPointer<Record> record(new Record);
            // Step 0 leaves the page unarchived and with an older update_time than the pushes of
            // steps 1 and 2.
            record->data = Recording(i, 0);
            page.append(record);
        }
        made->SlotRecLoad(nullptr, page);
        return made;
    }();
    return *list;
}

// Each recording sits in an array of its own inside the event array, so readers take element 0 of
// each entry.
Json::Value Push(int step)
{
    Json::Value push(Json::objectValue);
    Json::Value &events = push["event"];
    for (int i = 0; i < kPushed; ++i) {
        Json::Value element(Json::arrayValue);
        element.append(Recording(i, step));
        events.append(element);
    }
    return push;
}

void BM_RecPushUpdate(benchmark::State &state)
{
    TimeLapseRecListWidget &list = RecList();
    // Two pushes prepared in advance are sent in turn, Push(2) first because step is raised before
    // use. They differ in archived and update_time for every row, so a repeated push still brings
    // changes.
    const Json::Value pushes[2] = {Push(1), Push(2)};
    int step = 0;
    for (auto _ : state)
        list.UpdateWebSocketData(WS_CMD_TIME_LAPSE_RECORDING_UPDATE, pushes[++step % 2]);
    // Guards the meaning of the result: the row of task 91 and recording 5000, the row count and
    // the category total must all have survived. Otherwise the run is reported as an error instead
    // of a time.
    if (!list.GetRow(QStringLiteral("91_5000")) || list.GetModel()->rowCount() != kPushed ||
        list.GetCategory()->GetTotalCount() != kPushed)
        state.SkipWithError("the push reloaded instead of updating in place");
}
BENCHMARK(BM_RecPushUpdate)->Unit(benchmark::kMicrosecond);

void BM_RecPushBareReference(benchmark::State &state)
{
    // The same roles written by setData into rows found through a QHash of the same keys.
    QStandardItemModel model;
    QHash<QString, QStandardItem *> rows;
    for (int i = 0; i < kPushed; ++i) {
        auto *item = new QStandardItem;
        model.appendRow(item);
        // The key uses the same formula as the ids in Recording, so the lookup in the loop finds
        // an item for each pushed element; a missing key would give a null pointer.
        rows.insert(QStringLiteral("%1_%2").arg(91 + i % 4).arg(5000 + i), item);
    }
    const Json::Value pushes[2] = {Push(1), Push(2)};
    int step = 0;
    for (auto _ : state) {
        for (const Json::Value &element : pushes[++step % 2]["event"]) {
            const Json::Value &r = element[0];
            QStandardItem *item = rows.value(QStringLiteral("%1_%2").arg(r["taskId"].asInt()).arg(r["id"].asInt()));
            item->setData(r["id"].asInt(), REC_ROLE_ID);
            item->setData(QString::fromStdString(r["camera_name"].asString()), REC_ROLE_CAM_NAME);
            item->setData(qint64(r["startTime"].asInt64()), REC_ROLE_START_TIME);
            item->setData(qint64(r["stopTime"].asInt64()), REC_ROLE_STOP_TIME);
            // Converts bytes to units of 1,048,576, so index 0 is stored as 1.0 and index 6 as
            // 7.0.
            item->setData(r["event_size_bytes"].asDouble() / 1048576.0, REC_ROLE_SIZE);
            item->setData(r["archived"].asBool(), REC_ROLE_LOCKED);
            item->setData(r["rangeMinute"].asInt(), 319);
            item->setData(r["update_time"].asInt(), REC_ROLE_UPDATE_TIME);
        }
    }
}
BENCHMARK(BM_RecPushBareReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The library appends the argument to the name, so pairs need the /2000 or /10000 suffix. One
    // reference serves several pairs, and benchmarks without a pair here still run.
    BenchRatioReporter reporter({{"BM_TaskSlotLoadFull/2000", "BM_TaskBareModelReference/2000"},
                                 {"BM_TaskSlotLoadInPlace/2000", "BM_TaskBareModelReference/2000"},
                                 {"BM_TaskPushedChange/2000", "BM_TaskBareModelReference/2000"},
                                 {"BM_TaskCounts/2000", "BM_TaskBareModelReference/2000"},
                                 {"BM_TaskSlotLoadFull/10000", "BM_TaskBareModelReference/10000"},
                                 {"BM_TaskSlotLoadInPlace/10000", "BM_TaskBareModelReference/10000"},
                                 {"BM_RecPushUpdate", "BM_RecPushBareReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
