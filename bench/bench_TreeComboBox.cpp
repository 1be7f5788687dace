// The tree combo box with 5000 rows (50 groups of 100), beside a bare QComboBox whose model is a
// QSortFilterProxyModel over a QStandardItemModel holding the same rows:
//  - filling: the selector cleared and filled in bulk (AddItemList), against the source model
//    cleared and filled row by row under the proxy;
//  - one filtering keystroke: the editable selector's filter pass over every row (hide, count,
//    highlight the first match, resize the pop-up), against the proxy's fixed-string filter,
//    both case-insensitive; the typed text alternates between "7" and "77".
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "tests/common/KitTestEnv.h"
#include "widget/selector/BorvEditableTreeComboBox.h"

namespace {

constexpr int kGroups = 50;
constexpr int kPerGroup = 99;

QList<TreeCmbItem> Rows()
{
    QList<TreeCmbItem> rows;
    rows.reserve(kGroups * (kPerGroup + 1));
    for (int g = 0; g < kGroups; ++g) {
        rows.append(TreeCmbItem{QStringLiteral("Group %1").arg(g), QVariant(0), false, true});
        for (int i = 0; i < kPerGroup; ++i) {
            const int key = g * 1000 + i;
            rows.append(TreeCmbItem{QStringLiteral("Camera %1").arg(key), QVariant(key), true, true});
        }
    }
    return rows;
}

void FillReference(QStandardItemModel &model, const QList<TreeCmbItem> &rows)
{
    model.clear();
    for (const TreeCmbItem &row : rows) {
        auto *item = new QStandardItem(row.text);
        item->setData(row.key, Qt::UserRole);
        if (!row.selectable) {
            item->setFlags(Qt::NoItemFlags);
        }
        model.appendRow(item);
    }
}

void BM_TreeComboFill5000(benchmark::State &state)
{
    const QList<TreeCmbItem> rows = Rows();
    BorvEditableTreeComboBox box(nullptr);
    box.SetUsedTree(true, false);
    for (auto _ : state) {
        box.ClearItem();
        box.AddItemList(rows);
    }
    state.counters["rows"] = box.GetCount();
}
BENCHMARK(BM_TreeComboFill5000)->Unit(benchmark::kMillisecond);

void BM_QComboBoxFill5000Reference(benchmark::State &state)
{
    const QList<TreeCmbItem> rows = Rows();
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QComboBox box;
    box.setModel(&proxy);
    for (auto _ : state) {
        FillReference(model, rows);
    }
    state.counters["rows"] = box.count();
}
BENCHMARK(BM_QComboBoxFill5000Reference)->Unit(benchmark::kMillisecond);

void BM_TreeComboFilterKeystroke5000(benchmark::State &state)
{
    BorvEditableTreeComboBox box(nullptr);
    box.SetUsedTree(true, false);
    box.AddItemList(Rows());
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        box.UpdateVisibleItems(longer ? QStringLiteral("77") : QStringLiteral("7"));
    }
    state.counters["shown"] = box.GetVisiableItemCount();
}
BENCHMARK(BM_TreeComboFilterKeystroke5000)->Unit(benchmark::kMicrosecond);

void BM_ProxyFilterKeystroke5000Reference(benchmark::State &state)
{
    QStandardItemModel model;
    FillReference(model, Rows());
    QSortFilterProxyModel proxy;
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&model);
    QComboBox box;
    box.setModel(&proxy);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        proxy.setFilterFixedString(longer ? QStringLiteral("77") : QStringLiteral("7"));
    }
    state.counters["shown"] = proxy.rowCount();
}
BENCHMARK(BM_ProxyFilterKeystroke5000Reference)->Unit(benchmark::kMicrosecond);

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
    BenchRatioReporter reporter(
        {{"BM_TreeComboFill5000", "BM_QComboBoxFill5000Reference"},
         {"BM_TreeComboFilterKeystroke5000", "BM_ProxyFilterKeystroke5000Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
