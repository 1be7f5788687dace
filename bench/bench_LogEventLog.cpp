// The event log's work beside bare Qt doing the same:
//  - a page: SlotLogLoad of a 50-record "ListEvent" reply and one paint of the table by
//    LogEventLogDelegate, beside a bare QStandardItemModel of the same texts painted by
//    QStyledItemDelegate in a QTableView of the same size; the page 1800 pixels high (all 50
//    rows painted) and 700 (the log centre's default window);
//  - the filter grid of 1,000 and of 10,000 rows: GetValueStr, IsDirty, CommitChange and Revert
//    (with half the rows unticked), beside a bare loop over the same roles of a
//    QStandardItemModel of as many rows (reading the ticks and values, copying them out and
//    rebuilding the rows from the copy).
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <json/json.h>

#include <vector>

#include "BenchRatioReporter.h"
#include "apps/log/FilterGrid.h"
#include "apps/log/LogEventLogWidget.h"
#include "core/DpiInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/itemview/BorvTable.h"

namespace {

constexpr int kPage = 50;

const RecordPtrList &PageRecords()
{
    static const RecordPtrList records = [] {
        RecordPtrList out;
        const int kinds[] = {1, 16, 1024};
        for (int n = 0; n < kPage; ++n) {
            Json::Value event(Json::objectValue);
            event["id"] = n;
            event["crvId"] = 0;
            event["description"] = n % 2 ? "Motion detected in the northern part of the yard" : "Digital input 1 triggered";
            event["device_id"] = n % 7;
            event["device_item_id"] = n % 4;
            event["device_name"] = "Yard " + std::to_string(n);
            event["device_type"] = kinds[n % 3];
            event["start_time"] = 1773000000 - n * 60;
            event["paired_cam_id"] = n % 5;
            event["paired_cam_crvid"] = 0;
            QSharedPointer<Record> record(new Record);
            record->data = event;
            out << record;
        }
        return out;
    }();
    return records;
}

// A shown list whose store has read a reply of the page (its total: the page's rows show).
void ShowPage(LogEventLogWidget &list, int height)
{
    list.resize(1200, height);
    list.show();
    Json::Value reply(Json::objectValue);
    for (const auto &record : PageRecords()) {
        reply["event"].append(record->data);
    }
    reply["total"] = kPage;
    list.GetStore()->LoadData(reply, list.CreateLoadCallback());
    QCoreApplication::processEvents();
}

void BM_EventPageLoadAndPaint(benchmark::State &state)
{
    LogEventLogWidget list(nullptr);
    ShowPage(list, int(state.range(0)));
    BorvTable *table = list.GetTable();
    QPixmap target(table->viewport()->size());
    for (auto _ : state) {
        list.SlotLogLoad(list.GetStore().data(), PageRecords());
        table->viewport()->render(&target);
        benchmark::DoNotOptimize(list.GetModel()->rowCount());
    }
}
BENCHMARK(BM_EventPageLoadAndPaint)->Arg(1800)->Arg(700)->Unit(benchmark::kMillisecond);

void BM_EventBareTableReference(benchmark::State &state)
{
    LogEventLogWidget list(nullptr);
    ShowPage(list, int(state.range(0)));
    std::vector<QStringList> rows;
    for (int row = 0; row < list.GetModel()->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < 5; ++column) {
            texts << list.GetModel()->index(row, column).data().toString();
        }
        rows.push_back(texts);
    }
    QStandardItemModel model(0, 5);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(new QStyledItemDelegate(&view));
    view.resize(list.GetTable()->size());
    view.show();
    list.hide();
    QCoreApplication::processEvents();
    QPixmap target(view.viewport()->size());
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        for (const QStringList &texts : rows) {
            QList<QStandardItem *> items;
            for (const QString &text : texts) {
                items << new QStandardItem(text);
            }
            model.appendRow(items);
        }
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_EventBareTableReference)->Arg(1800)->Arg(700)->Unit(benchmark::kMillisecond);

QString TaskName(int n)
{
    return QStringLiteral("Task %1 at the loading bay").arg(n);
}

void BM_FilterGridOps(benchmark::State &state)
{
    const int rows = int(state.range(0));
    FilterGrid grid(nullptr);
    grid.resize(300, 600);
    grid.show();
    for (int n = 0; n < rows; ++n) {
        grid.AddRow(n % 2 == 0, n, TaskName(n));
    }
    grid.CommitChange();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.GetValueStr());
        benchmark::DoNotOptimize(grid.IsDirty());
        grid.CommitChange();
        grid.Revert();
    }
}
BENCHMARK(BM_FilterGridOps)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BareModelLoopReference(benchmark::State &state)
{
    const int rows = int(state.range(0));
    QStandardItemModel model(0, 2);
    QTableView view;
    view.setModel(&model);
    view.resize(300, 600);
    view.show();
    auto fill = [&model](const std::vector<std::pair<int, bool>> &ticks, const QStringList &texts) {
        for (size_t n = 0; n < ticks.size(); ++n) {
            auto *tick = new QStandardItem;
            tick->setData(ticks[n].second, Qt::DisplayRole);
            tick->setData(ticks[n].first, Qt::UserRole + 1);
            auto *label = new QStandardItem;
            label->setData(texts.at(int(n)), Qt::DisplayRole);
            label->setData(texts.at(int(n)), Qt::ToolTipRole);
            model.appendRow({tick, label});
        }
    };
    std::vector<std::pair<int, bool>> ticks;
    QStringList texts;
    for (int n = 0; n < rows; ++n) {
        ticks.emplace_back(n, n % 2 == 0);
        texts << TaskName(n);
    }
    fill(ticks, texts);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QStringList ticked;
        std::vector<std::pair<int, bool>> copy;
        QStringList copyTexts;
        bool dirty = false;
        for (int row = 0; row < model.rowCount(); ++row) {
            const bool on = model.index(row, 0).data(Qt::DisplayRole).toBool();
            const int value = model.index(row, 0).data(Qt::UserRole + 1).toInt();
            if (on) {
                ticked << QString::number(value);
            }
            dirty |= on != ticks[size_t(row)].second;
            copy.emplace_back(value, on);
            copyTexts << model.index(row, 1).data(Qt::DisplayRole).toString();
        }
        benchmark::DoNotOptimize(ticked.join(QLatin1Char(',')));
        benchmark::DoNotOptimize(dirty);
        model.removeRows(0, model.rowCount());
        fill(copy, copyTexts);
    }
}
BENCHMARK(BM_BareModelLoopReference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_EventPageLoadAndPaint/1800", "BM_EventBareTableReference/1800"},
                                 {"BM_EventPageLoadAndPaint/700", "BM_EventBareTableReference/700"},
                                 {"BM_FilterGridOps/1000", "BM_BareModelLoopReference/1000"},
                                 {"BM_FilterGridOps/10000", "BM_BareModelLoopReference/10000"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
