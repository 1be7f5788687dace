// Tables beside bare Qt doing the same work:
//  - a full repaint and one scroll step of a 10,000 x 8 BorvTable with its delegate (links and
//    check boxes among the columns), beside a QTableView with QStyledItemDelegate on the same
//    model; the dataChanged signals of a steady repaint are counted (they must stay at zero);
//  - re-filtering the group filter model over 5,000 rows in 100 groups with a keyword filter,
//    beside a QSortFilterProxyModel with the same keyword;
//  - check-all over 10,000 rows through the check-box header, beside a bare setData loop;
//  - the selection of 1,000 of 10,000 rows restored by key after a reload, beside a bare table
//    selecting the rows a QSet names at once, and the plain loop (a list look-up and a select per
//    row) beside the same.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "tests/common/KitTestEnv.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupCustomFilter.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 8;
constexpr int kCheckColumn = 7;
const QSize kTableSize(1200, 800);

// 10,000 x 8 cells: names, a link column, numbers, and a check-box column.
QStandardItemModel &TableModel()
{
    static QStandardItemModel *model = [] {
        auto *m = new QStandardItemModel(kRows, kColumns);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                auto *item = new QStandardItem();
                if (column == kCheckColumn) {
                    item->setData(row % 3 == 0, Qt::DisplayRole);
                } else {
                    item->setText(QStringLiteral("camera %1 / field %2").arg(row).arg(column));
                }
                if (column == 1) {
                    item->setData(true, BORV_ROLE_HYPERLINK);
                }
                m->setItem(row, column, item);
            }
        }
        SetColumnHeaderCheckable(kCheckColumn, m);
        return m;
    }();
    return *model;
}

// Paints the whole viewport as a repaint does, into a pixmap of its own (the offscreen platform
// paints nothing for an unexposed window).
void Show(QAbstractItemView &view)
{
    view.resize(kTableSize);
    view.show();
    QCoreApplication::processEvents();
}

void PaintViewport(QAbstractItemView &view, QPixmap *target)
{
    view.viewport()->render(target);
}

void Repaint(QAbstractItemView &view, benchmark::State &state)
{
    Show(view);
    QPixmap target(view.viewport()->size());
    PaintViewport(view, &target);  // the first paint records what the delegate derives
    for (auto _ : state) {
        PaintViewport(view, &target);
    }
}

void ScrollStep(QAbstractItemView &view, benchmark::State &state)
{
    Show(view);
    QPixmap target(view.viewport()->size());
    PaintViewport(view, &target);
    QScrollBar *bar = view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((++step % 2) ? bar->singleStep() : 0);
        PaintViewport(view, &target);
    }
}

void BM_BorvTableRepaint(benchmark::State &state)
{
    BorvTable table;
    table.setModel(&TableModel());
    table.SetItemDelegate(new BorvTableDelegate(&table));
    int changes = 0;
    Show(table);
    QPixmap first(table.viewport()->size());
    PaintViewport(table, &first);
    QObject::connect(&TableModel(), &QAbstractItemModel::dataChanged, &table, [&changes]() { ++changes; });
    Repaint(table, state);
    state.counters["dataChanged"] = changes;
}
BENCHMARK(BM_BorvTableRepaint)->Unit(benchmark::kMillisecond);

void BM_QTableViewRepaintReference(benchmark::State &state)
{
    QTableView view;
    view.setModel(&TableModel());
    view.setItemDelegate(new QStyledItemDelegate(&view));
    Repaint(view, state);
}
BENCHMARK(BM_QTableViewRepaintReference)->Unit(benchmark::kMillisecond);

void BM_BorvTableScrollStep(benchmark::State &state)
{
    BorvTable table;
    table.setModel(&TableModel());
    table.SetItemDelegate(new BorvTableDelegate(&table));
    ScrollStep(table, state);
}
BENCHMARK(BM_BorvTableScrollStep)->Unit(benchmark::kMillisecond);

void BM_QTableViewScrollStepReference(benchmark::State &state)
{
    QTableView view;
    view.setModel(&TableModel());
    view.setItemDelegate(new QStyledItemDelegate(&view));
    ScrollStep(view, state);
}
BENCHMARK(BM_QTableViewScrollStepReference)->Unit(benchmark::kMillisecond);

// 5,000 rows: 100 groups of 49 members, each group's header first.
void FillGroups(QStandardItemModel *model)
{
    for (int group = 0; group < 100; ++group) {
        const QString key = QStringLiteral("site %1").arg(group);
        QStandardItem *header = MakeGroupItem(key, true);
        header->setText(key);
        model->appendRow(header);
        for (int member = 0; member < 49; ++member) {
            auto *item = new QStandardItem(QStringLiteral("door %1-%2").arg(group).arg(member));
            SetGroupInfo(item, key);
            model->appendRow(item);
        }
    }
}

class KeywordFilter : public BorvGroupCustomFilter
{
public:
    bool Accept(const QModelIndex &index) override
    {
        return index.data().toString().contains(keyword, Qt::CaseInsensitive);
    }
    QString keyword;
};

const QStringList kKeywords{QStringLiteral("-1"), QStringLiteral("door 7")};

void BM_GroupFilterInvalidate(benchmark::State &state)
{
    QStandardItemModel source;
    FillGroups(&source);
    BorvGroupFilterModel model;
    model.setSourceModel(&source);
    auto filter = QSharedPointer<KeywordFilter>::create();
    model.InsertFilter(filter);
    int i = 0;
    for (auto _ : state) {
        filter->keyword = kKeywords.at(++i % 2);
        model.RefreshFilterResult();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_GroupFilterInvalidate)->Unit(benchmark::kMillisecond);

void BM_ProxyFilterReference(benchmark::State &state)
{
    QStandardItemModel source;
    FillGroups(&source);
    QSortFilterProxyModel model;
    model.setSourceModel(&source);
    model.setFilterCaseSensitivity(Qt::CaseInsensitive);
    int i = 0;
    for (auto _ : state) {
        model.setFilterFixedString(kKeywords.at(++i % 2));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ProxyFilterReference)->Unit(benchmark::kMillisecond);

QStandardItemModel *CheckModel()
{
    auto *model = new QStandardItemModel(kRows, 2);
    for (int row = 0; row < kRows; ++row) {
        model->setItem(row, 0, new QStandardItem(QStringLiteral("camera %1").arg(row)));
        model->setItem(row, 1, new QStandardItem());
        model->item(row, 1)->setData(false, Qt::DisplayRole);
    }
    SetColumnHeaderCheckable(1, model);
    return model;
}

void BM_CheckAll(benchmark::State &state)
{
    QScopedPointer<QStandardItemModel> model(CheckModel());
    BorvCheckBoxHeaderView header(Qt::Horizontal);
    header.setModel(model.data());
    bool checked = false;
    for (auto _ : state) {
        checked = !checked;
        header.CheckAll(model.data(), 1, checked);
    }
}
BENCHMARK(BM_CheckAll)->Unit(benchmark::kMillisecond);

void BM_SetDataLoopReference(benchmark::State &state)
{
    QScopedPointer<QStandardItemModel> model(CheckModel());
    bool checked = false;
    for (auto _ : state) {
        checked = !checked;
        for (int row = 0; row < kRows; ++row) {
            model->setData(model->index(row, 1), checked, Qt::DisplayRole);
        }
    }
}
BENCHMARK(BM_SetDataLoopReference)->Unit(benchmark::kMillisecond);

// ---- Selection kept over a reload -----------------------------------------------------------------

constexpr int kSelectedRows = 1000;
constexpr int kKeyRole = Qt::UserRole + 40;

QStandardItemModel *KeyedModel()
{
    auto *model = new QStandardItemModel(kRows, 2);
    for (int row = 0; row < kRows; ++row) {
        auto *item = new QStandardItem(QStringLiteral("camera %1").arg(row));
        item->setData(1000 + row, kKeyRole);
        model->setItem(row, 0, item);
        model->setItem(row, 1, new QStandardItem(QStringLiteral("10.0.0.%1").arg(row % 256)));
    }
    return model;
}

// Every tenth row's key saved: 1,000 of 10,000.
QList<QVariant> SavedKeys()
{
    QList<QVariant> keys;
    for (int n = 0; n < kSelectedRows; ++n)
        keys.append(1000 + n * (kRows / kSelectedRows));
    return keys;
}

void BM_RestoreSelection(benchmark::State &state)
{
    QScopedPointer<QStandardItemModel> model(KeyedModel());
    BorvTable table;
    table.setSelectionMode(QAbstractItemView::MultiSelection);
    table.setModel(model.data());
    for (const QVariant &key : SavedKeys())
        table.selectRow(key.toInt() - 1000);
    table.BackupSelection(kKeyRole);
    for (auto _ : state) {
        table.clearSelection();
        table.RestoreSelection();
    }
    if (table.selectionModel()->selectedRows().size() != kSelectedRows)
        state.SkipWithError("the saved rows were not selected again");
}
BENCHMARK(BM_RestoreSelection)->Unit(benchmark::kMillisecond);

// A bare QTableView: the rows whose key a QSet holds, gathered and selected at once.
void BM_RestoreSelectionReference(benchmark::State &state)
{
    QScopedPointer<QStandardItemModel> model(KeyedModel());
    QTableView table;
    table.setModel(model.data());
    QSet<int> saved;
    for (const QVariant &key : SavedKeys())
        saved.insert(key.toInt());
    for (auto _ : state) {
        table.clearSelection();
        QItemSelection rows;
        for (int row = 0; row < kRows; ++row) {
            const QModelIndex index = model->index(row, 0);
            if (saved.contains(index.data(kKeyRole).toInt()))
                rows.select(index, index);
        }
        table.selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}
BENCHMARK(BM_RestoreSelectionReference)->Unit(benchmark::kMillisecond);

// The plain loop a table ran before: each row's key looked for in the saved list, each found row
// selected on its own.
void BM_RestoreSelectionPlainLoop(benchmark::State &state)
{
    QScopedPointer<QStandardItemModel> model(KeyedModel());
    QTableView table;
    table.setModel(model.data());
    const QList<QVariant> saved = SavedKeys();
    for (auto _ : state) {
        table.clearSelection();
        for (int row = 0; row < kRows; ++row) {
            const QModelIndex index = model->index(row, 0);
            if (saved.contains(index.data(kKeyRole)))
                table.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}
BENCHMARK(BM_RestoreSelectionPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_BorvTableRepaint", "BM_QTableViewRepaintReference"},
                                 {"BM_BorvTableScrollStep", "BM_QTableViewScrollStepReference"},
                                 {"BM_GroupFilterInvalidate", "BM_ProxyFilterReference"},
                                 {"BM_CheckAll", "BM_SetDataLoopReference"},
                                 {"BM_RestoreSelection", "BM_RestoreSelectionReference"},
                                 {"BM_RestoreSelectionPlainLoop", "BM_RestoreSelectionReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
