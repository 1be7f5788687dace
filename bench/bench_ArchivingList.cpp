// The archiving task list at 2,000 cached tasks (the simulator's generated tasks, made here the
// same way) beside bare Qt doing the same work:
//  - the category counts, an entry's records, a full SlotLoad (rows rebuilt), an in-place
//    SlotLoad (rows matched by id, the tenth that changed rewritten) and one pushed change with its recount,
//    each beside filling a bare QStandardItemModel with the same roles and sorting it through a
//    QSortFilterProxyModel;
//  - painting 50 expanded rows with the task painter, beside a QStyledItemDelegate painting the
//    same texts and icons.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <json/json.h>

#include <QItemSelectionModel>
#include "BenchRatioReporter.h"
#include "BenchRowPaint.h"
#include "apps/archiving/ArchBatchEditSelectTable.h"
#include "apps/archiving/ArchivingListDelegate.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "core/DpiInfo.h"
#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace {

constexpr int kTasks = 2000;
constexpr int kPainted = 50;
constexpr int kRowWidth = 900;

// As sim/vsim/handlers/archiving.py generated_task(i).
Json::Value GeneratedTask(int i)
{
    const int status = i % 8;
    Json::Value r(Json::objectValue);
    r["id"] = 1001 + i;
    r["name"] = "Task " + std::to_string(1001 + i);
    r["type"] = 1 + i % 4;
    r["status"] = status;
    r["enabled"] = i % 11 != 5;
    r["deleted"] = i % 13 == 7;
    r["migrating"] = i % 17 == 3;
    r["configuring"] = i % 19 == 4;
    r["storageAvailable"] = i % 23 != 9;
    r["hostname"] = "10.0." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256);
    r["port"] = 5000 + i % 3;
    r["username"] = "archiver";
    r["passwd"] = "generated-" + std::to_string(i);
    r["storagePath"] = "/volume" + std::to_string(1 + i % 3) + "/task" + std::to_string(i);
    r["occupiedSize"] = Json::Int64(i % 100) * 107374182;
    r["dayLimit"] = 30;
    r["blLimitBySize"] = i % 2 == 0;
    r["sizeLimitGB"] = 100 + i % 400;
    r["bandwidthLimit1"] = 1024 + i % 4096;
    r["bandwidthLimit2"] = 256;
    std::string bw;
    for (int day = 0; day < 7; ++day)
        bw += std::string(16, '1') + std::string(20, '2') + std::string(12, '3');
    r["bwSchedule"] = bw;
    r["progressPercent"] = status == 1 ? i % 100 : 0;
    r["transmissionSpeed"] = status == 1 ? (i * 37) % 4000000 : -1;
    r["recStartTm"] = i % 4 < 2 ? 1764547200 : 0;
    r["recEndTm"] = i % 4 < 2 ? 1767225599 : 0;
    Json::Value cameras(Json::arrayValue);
    for (int c = 0; c < i % 4; ++c) {
        Json::Value camera(Json::objectValue);
        camera["id"] = 1 + c;
        cameras.append(camera);
    }
    r["cameras"] = cameras;
    return r;
}

BorvArchivingInfo *Filled(int tasks = kTasks)
{
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    if (store->GetTaskMap().size() != tasks) {
        store->ResetToDefault();
        for (int i = 0; i < tasks; ++i)
            store->UpdateTask(GeneratedTask(i));
    }
    return store;
}

RecordPtrList Records(int count)
{
    RecordPtrList records;
    for (int i = 0; i < count; ++i) {
        QSharedPointer<Record> record(new Record);
        record->data = GeneratedTask(i);
        record->id = std::to_string(1001 + i);
        records.append(record);
    }
    return records;
}

ArchivingListWidget &List()
{
    static ArchivingListWidget *list = [] {
        Filled();
        auto *made = new ArchivingListWidget(nullptr);
        made->resize(kRowWidth, 700);
        return made;
    }();
    return *list;
}

// ---- The list's data side ------------------------------------------------------------------------

void BM_Counts(benchmark::State &state)
{
    const QMap<int, ArchivingTaskData> tasks = Filled()->GetTaskMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(ArchivingListWidget::CountCategories(tasks, true, QString()));
}
BENCHMARK(BM_Counts)->Unit(benchmark::kMicrosecond);

void BM_EntryRecords(benchmark::State &state)
{
    const QMap<int, ArchivingTaskData> tasks = Filled()->GetTaskMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(ArchivingListWidget::IdsOfEntry(tasks, true, -1, QString()));
}
BENCHMARK(BM_EntryRecords)->Unit(benchmark::kMicrosecond);

// The same from the store's keys, as the list reads them without a filter.
void BM_CountsFromKeys(benchmark::State &state)
{
    const BorvArchivingInfo *store = Filled();
    for (auto _ : state)
        benchmark::DoNotOptimize(ArchivingListWidget::CountCategories(store->GetTaskKeys(), true));
}
BENCHMARK(BM_CountsFromKeys)->Unit(benchmark::kMicrosecond);

void BM_EntryRecordsFromKeys(benchmark::State &state)
{
    const BorvArchivingInfo *store = Filled();
    for (auto _ : state)
        benchmark::DoNotOptimize(ArchivingListWidget::IdsOfEntry(store->GetTaskKeys(), true, -1));
}
BENCHMARK(BM_EntryRecordsFromKeys)->Unit(benchmark::kMicrosecond);

void BM_SlotLoadFull(benchmark::State &state)
{
    ArchivingListWidget &list = List();
    const RecordPtrList all = Records(kTasks);
    const RecordPtrList fewer = Records(kTasks - 1);
    bool flip = false;
    for (auto _ : state) {
        list.SlotLoad(nullptr, flip ? all : fewer);
        flip = !flip;
    }
}
BENCHMARK(BM_SlotLoadFull)->Unit(benchmark::kMillisecond);

void BM_SlotLoadInPlace(benchmark::State &state)
{
    ArchivingListWidget &list = List();
    BorvArchivingInfo *store = Filled();
    const RecordPtrList all = Records(kTasks);
    list.SlotLoad(nullptr, all);
    std::vector<Json::Value> tasks;
    for (int i = 0; i < kTasks; ++i)
        tasks.push_back(GeneratedTask(i));
    int step = 0;
    for (auto _ : state) {
        // Every tenth task moves on by one percent in the store (unseen by the rows), then the
        // load rewrites those rows in place.
        state.PauseTiming();
        store->blockSignals(true);
        ++step;
        for (int i = 0; i < kTasks; i += 10) {
            tasks[i]["progressPercent"] = step % 100;
            store->UpdateTask(tasks[i]);
        }
        store->blockSignals(false);
        state.ResumeTiming();
        list.SlotLoad(nullptr, all);
    }
}
BENCHMARK(BM_SlotLoadInPlace)->Unit(benchmark::kMillisecond);

void BM_PushedChangeWithRecount(benchmark::State &state)
{
    ArchivingListWidget &list = List();
    BorvArchivingInfo *store = Filled();
    list.UpdateCategoryCount();
    Json::Value task = GeneratedTask(7);
    int step = 0;
    for (auto _ : state) {
        task["progressPercent"] = ++step % 100;
        store->UpdateTask(task);
        list.UpdateCategoryCount();
    }
}
BENCHMARK(BM_PushedChangeWithRecount)->Unit(benchmark::kMillisecond);

// The first tasks generated, as records.
std::vector<Json::Value> GeneratedTasks(int count)
{
    std::vector<Json::Value> records;
    for (int i = 0; i < count; ++i)
        records.push_back(GeneratedTask(i));
    return records;
}

// Bare Qt's part of a reference: the list's roles read from the records into a model, sorted
// by name through the proxy.
void FillSortedBare(QStandardItemModel *model, QSortFilterProxyModel *proxy, const std::vector<Json::Value> &records,
                    const QDateTime &now)
{
    QList<QStandardItem *> items;
    for (const Json::Value &record : records) {
        auto *item = new QStandardItem;
        ArchivingListWidget::FillItem(item, record, now);
        items.append(item);
    }
    model->invisibleRootItem()->appendRows(items);
    proxy->setSourceModel(model);
    proxy->setSortRole(BORV_SORT_ROLE_NAME);
    proxy->sort(0);
}

void BM_BareModelReference(benchmark::State &state)
{
    // The same roles read from the same records into a bare model, sorted through a proxy.
    const std::vector<Json::Value> records = GeneratedTasks(kTasks);
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        QStandardItemModel model;
        QSortFilterProxyModel proxy;
        FillSortedBare(&model, &proxy, records, now);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_BareModelReference)->Unit(benchmark::kMillisecond);

// ---- Painting ------------------------------------------------------------------------------------

QStandardItemModel &PaintedRows()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < kPainted; ++i) {
            auto *item = new QStandardItem;
            ArchivingListWidget::FillItem(item, GeneratedTask(i), now);
            item->setData(true, BorvListDelegate::kExpandedRole);
            made->appendRow(item);
        }
        return made;
    }();
    return *model;
}

void BM_PaintExpandedRows(benchmark::State &state)
{
    QStandardItemModel &model = PaintedRows();
    ArchivingListDelegate delegate(nullptr);
    QImage image(kRowWidth, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintRowsAtTop(&painter, delegate, model, kPainted, kRowWidth);
    }
}
BENCHMARK(BM_PaintExpandedRows)->Unit(benchmark::kMicrosecond);

void BM_PaintStyledReference(benchmark::State &state)
{
    // The same texts (title, description, right column, the expanded lines) and the icon, each
    // drawn by a plain styled delegate into the same rectangles.
    QStandardItemModel &source = PaintedRows();
    QStandardItemModel model;
    const QPixmap icon(GetSkinInstance()->GetPath(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::TASK_ICON_NORMAL));
    for (int row = 0; row < kPainted; ++row) {
        const QModelIndex index = source.index(row, 0);
        QStringList texts{index.data(ARCHIVING_ROLE_NAME).toString(),
                          ArchivingListDelegate::GetDescText(index),
                          ArchivingListDelegate::GetTitleRightText(index, nullptr),
                          ArchivingListDelegate::GetDescRightText(index)};
        texts << ArchivingListDelegate::GetExpLabels(index) << ArchivingListDelegate::GetExpValues(index);
        for (const QString &text : texts) {
            auto *item = new QStandardItem(text);
            if (text == texts.first())
                item->setData(icon, Qt::DecorationRole);
            model.appendRow(item);
        }
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintCellColumn(&painter, delegate, model, kRowWidth / 3, 20, 12);
    }
}
BENCHMARK(BM_PaintStyledReference)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- The enabling rule ---------------------------------------------------------------------------

// 500 rows of "All Status" selected, none migrating or deleted (either ends the rule at once).
QItemSelectionModel *SelectQuarter(ArchivingListWidget &list)
{
    list.GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    QItemSelection rows;
    int picked = 0;
    for (int row = 0; row < list.GetProxyModel()->rowCount() && picked < 500; ++row) {
        const QModelIndex index = list.GetProxyModel()->index(row, 0);
        if (index.data(ARCHIVING_ROLE_MIGRATING).toBool() || index.data(ARCHIVING_ROLE_DELETED).toBool())
            continue;
        rows.select(index, index);
        ++picked;
    }
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    return selection;
}

void BM_EnablingRule(benchmark::State &state)
{
    ArchivingListWidget &list = List();
    SelectQuarter(list);
    for (auto _ : state)
        list.SlotUpdateButtonStatus();
}
BENCHMARK(BM_EnablingRule)->Unit(benchmark::kMicrosecond);

// The same selection walked, reading the roles the rule reads, without a rule.
void BM_SelectionWalkReference(benchmark::State &state)
{
    ArchivingListWidget &list = List();
    QItemSelectionModel *selection = SelectQuarter(list);
    for (auto _ : state) {
        int seen = 0;
        for (const QModelIndex &row : selection->selectedIndexes()) {
            seen += row.data(ARCHIVING_ROLE_MIGRATING).toBool() + row.data(ARCHIVING_ROLE_DELETED).toBool() +
                    row.data(ARCHIVING_ROLE_ENABLED).toBool() + row.data(ARCHIVING_ROLE_STATUS).toInt() +
                    row.data(ARCHIVING_ROLE_TYPE).toInt();
        }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_SelectionWalkReference)->Unit(benchmark::kMicrosecond);

// The batch edit's task selection over the 2,000 tasks: filled, every row ticked (the all-tasks
// row alone left shown), unticked, a name typed into the filter and preview switched on and off.
void BM_BatchSelection(benchmark::State &state)
{
    Filled();
    for (auto _ : state) {
        ArchBatchEditSelectTable table(nullptr, 1001);
        table.resize(600, 400);
        table.InitContent();
        table.UpdateCheckedIcon(false);
        QStandardItemModel *model = table.GetSourceModel();
        model->setData(model->index(0, ArchBatchEditSelectTable::kApplyColumn), true, Qt::DisplayRole);
        QCoreApplication::processEvents();
        model->setData(model->index(0, ArchBatchEditSelectTable::kApplyColumn), false, Qt::DisplayRole);
        QCoreApplication::processEvents();
        table.SlotUpdateFilter(QStringLiteral("Task 15"));
        table.SetPreviewMode(true);
        table.SetPreviewMode(false);
        benchmark::DoNotOptimize(table.model()->rowCount());
    }
}
BENCHMARK(BM_BatchSelection)->Unit(benchmark::kMillisecond);

// The same with a bare model and sort-and-filter proxy: rows of the same roles, every tick set
// and cleared, the filter typed and a ticked-only filter switched on and off.
void BM_BatchSelectionReference(benchmark::State &state)
{
    BorvArchivingInfo *store = Filled();
    for (auto _ : state) {
        QStandardItemModel model(0, 2);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        QTableView view;
        view.setModel(&proxy);
        view.resize(600, 400);
        const QMap<int, ArchivingTaskData> tasks = store->GetTaskMap();
        for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
            const Json::Value &task = it.value().data;
            if (task["deleted"].asBool() || task["migrating"].asBool())
                continue;
            auto *name = new QStandardItem(it.value().name);
            name->setData(it.value().name, Qt::UserRole);
            name->setData(task["type"].asInt(), Qt::UserRole + 1);
            name->setData(it.key(), Qt::UserRole + 2);
            name->setData(QPixmap(), Qt::DecorationRole);
            auto *apply = new QStandardItem;
            apply->setData(false, Qt::DisplayRole);
            model.appendRow({name, apply});
        }
        for (bool on : {true, false}) {
            model.blockSignals(true);
            for (int row = 0; row < model.rowCount(); ++row)
                model.setData(model.index(row, 1), on, Qt::DisplayRole);
            model.blockSignals(false);
            proxy.invalidate();
        }
        proxy.setFilterFixedString(QStringLiteral("Task 15"));
        proxy.setFilterFixedString(QString());
        proxy.invalidate();
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_BatchSelectionReference)->Unit(benchmark::kMillisecond);

// ---- The list's first step at 10,000 tasks -----------------------------------------------------

constexpr int kManyTasks = 10000;
constexpr int kFirstStepRows = 250;

// A new list over the store's 10,000 tasks: its counts, the entry's ids and its first rows, all
// in its constructor's turn (the later steps wait for their timer and are not timed).
void BM_FirstStep10000(benchmark::State &state)
{
    Filled(kManyTasks);
    for (auto _ : state) {
        auto *list = new ArchivingListWidget(nullptr);
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStep10000)->Unit(benchmark::kMillisecond);

// Bare Qt doing the first step's visible work: a list view over a sorted proxy of a model
// holding the first 250 rows, filled with the same roles from the same records.
void BM_FirstStepReference(benchmark::State &state)
{
    const std::vector<Json::Value> records = GeneratedTasks(kFirstStepRows);
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        auto *view = new QListView;
        auto *model = new QStandardItemModel(view);
        auto *proxy = new QSortFilterProxyModel(view);
        FillSortedBare(model, proxy, records, now);
        view->setModel(proxy);
        benchmark::DoNotOptimize(proxy->rowCount());
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStepReference)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SlotLoadFull", "BM_BareModelReference"},
                                 {"BM_SlotLoadInPlace", "BM_BareModelReference"},
                                 {"BM_PushedChangeWithRecount", "BM_BareModelReference"},
                                 {"BM_Counts", "BM_BareModelReference"},
                                 {"BM_EntryRecords", "BM_BareModelReference"},
                                 {"BM_CountsFromKeys", "BM_BareModelReference"},
                                 {"BM_EntryRecordsFromKeys", "BM_BareModelReference"},
                                 {"BM_PaintExpandedRows", "BM_PaintStyledReference"},
                                 {"BM_EnablingRule", "BM_SelectionWalkReference"},
                                 {"BM_BatchSelection", "BM_BatchSelectionReference"},
                                 {"BM_FirstStep10000", "BM_FirstStepReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
