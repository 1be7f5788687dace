// The source tree on a generated fixture of 5,000 cameras on 64 recording servers and 500
// layouts (the kit's test support fills the stores; nothing is checked in), beside bare Qt:
//  - a load until SigListLoadDone (builders, arrangement under the 65 server rows, sort by
//    name), against a bare QTreeWidget cleared and filled with the same 65 parents and 5,000
//    rows and sorted; the longest single stall of the GUI thread during a load is reported as
//    the counter "stall_ms" (a load with no server list to wait for is one stall);
//  - a view switch (all servers <-> the host's categories) on the built lists;
//  - one filter keystroke (the text set, the owner's exclusion filter run again, the parent
//    pass), against a recursive QSortFilterProxyModel over a QStandardItemModel of the same
//    tree; the typed text alternates between "7" and "77";
//  - painting one frame of the scrolled tree (every visible row through drawRow), against the
//    default QTreeWidget painting of the same rows at the same size.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/KitTestEnv.h"
#include "widget/srctree/BorvSrcHeaderWidget.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

constexpr int kCameras = 5000;
constexpr int kServers = 64;
constexpr int kLayouts = 500;
constexpr int kServerIdBase = 100;

// The fixture's cameras as (server id, name): the generator's spread, every fourth on the host.
QList<QPair<int, QString>> CameraRows()
{
    QList<QPair<int, QString>> rows;
    for (int i = 1; i <= kCameras; ++i) {
        const int crvId = i % 4 != 0 ? kServerIdBase + 1 + i % kServers : 0;
        rows.append(qMakePair(crvId, QStringLiteral("Camera %1").arg(i)));
    }
    return rows;
}

BorvSrcListWidget *Panel()
{
    static BorvSrcListWidget *panel = nullptr;
    if (!panel) {
        panel = new BorvSrcListWidget(nullptr, SRC_LIST_MODE_LIVEVIEW);
        panel->resize(300, 800);
        panel->show();
        panel->LoadSrcList();
    }
    return panel;
}

void FillReference(QTreeWidget &tree, const QList<QPair<int, QString>> &rows)
{
    tree.clear();
    QHash<int, QTreeWidgetItem *> parents;
    QList<QTreeWidgetItem *> tops;
    for (int id = 0; id <= kServers; ++id) {
        const int crvId = id == 0 ? 0 : kServerIdBase + id;
        auto *top = new QTreeWidgetItem(QStringList(id == 0 ? QStringLiteral("Local Host")
                                                            : QStringLiteral("Recorder %1").arg(id)));
        parents.insert(crvId, top);
        tops.append(top);
    }
    for (const auto &row : rows) {
        parents.value(row.first)->addChild(new QTreeWidgetItem(QStringList(row.second)));
    }
    tree.addTopLevelItems(tops);
    tree.sortItems(0, Qt::AscendingOrder);
    tree.expandAll();
}

void BM_SrcTreeLoad5000(benchmark::State &state)
{
    BorvSrcListWidget *panel = Panel();
    qint64 stallNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        panel->LoadSrcList();
        stallNs = qMax(stallNs, timer.nsecsElapsed());
    }
    state.counters["rows"] = panel->GetTree()->GetAllTreeItems().size();
    state.counters["stall_ms"] = stallNs / 1e6;
}
BENCHMARK(BM_SrcTreeLoad5000)->Unit(benchmark::kMillisecond);

void BM_QTreeWidgetFill5000Reference(benchmark::State &state)
{
    const QList<QPair<int, QString>> rows = CameraRows();
    QTreeWidget tree;
    tree.setSortingEnabled(true);
    for (auto _ : state) {
        FillReference(tree, rows);
    }
    state.counters["tops"] = tree.topLevelItemCount();
}
BENCHMARK(BM_QTreeWidgetFill5000Reference)->Unit(benchmark::kMillisecond);

void BM_SrcTreeViewSwitch5000(benchmark::State &state)
{
    BorvSrcListWidget *panel = Panel();
    bool host = false;
    for (auto _ : state) {
        host = !host;
        panel->UpdateSrcTree(host ? BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST : BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS,
                             QString(), host ? 0 : -1);
    }
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS, QString(), -1);
}
BENCHMARK(BM_SrcTreeViewSwitch5000)->Unit(benchmark::kMillisecond);

void BM_SrcTreeFilterKeystroke5000(benchmark::State &state)
{
    BorvSrcListWidget *panel = Panel();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        panel->SlotFilterTextChanged(longer ? QStringLiteral("77") : QStringLiteral("7"));
        panel->SetListFilter(QList<BorvSrcItem>());
    }
    panel->SlotFilterTextChanged(QString());
    panel->SetListFilter(QList<BorvSrcItem>());
}
BENCHMARK(BM_SrcTreeFilterKeystroke5000)->Unit(benchmark::kMillisecond);

void BM_ProxyFilterKeystroke5000Reference(benchmark::State &state)
{
    QStandardItemModel model;
    QHash<int, QStandardItem *> parents;
    for (int id = 0; id <= kServers; ++id) {
        auto *top = new QStandardItem(id == 0 ? QStringLiteral("Local Host") : QStringLiteral("Recorder %1").arg(id));
        parents.insert(id == 0 ? 0 : kServerIdBase + id, top);
        model.appendRow(top);
    }
    for (const auto &row : CameraRows()) {
        parents.value(row.first)->appendRow(new QStandardItem(row.second));
    }
    QSortFilterProxyModel proxy;
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&model);
    QTreeView view;
    view.setModel(&proxy);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        proxy.setFilterFixedString(longer ? QStringLiteral("77") : QStringLiteral("7"));
    }
    state.counters["shown_tops"] = proxy.rowCount();
}
BENCHMARK(BM_ProxyFilterKeystroke5000Reference)->Unit(benchmark::kMillisecond);

void PaintFrames(benchmark::State &state, QTreeView *tree)
{
    QImage frame(tree->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = tree->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ * 37) % qMax(1, bar->maximum()));
        QPainter painter(&frame);
        tree->viewport()->render(&painter);
    }
}

void BM_SrcTreeDrawRowFrame5000(benchmark::State &state)
{
    BorvSrcListWidget *panel = Panel();
    PaintFrames(state, panel->GetTree());
}
BENCHMARK(BM_SrcTreeDrawRowFrame5000)->Unit(benchmark::kMicrosecond);

void BM_QTreeWidgetPaintFrame5000Reference(benchmark::State &state)
{
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.resize(Panel()->GetTree()->size());
    FillReference(tree, CameraRows());
    tree.show();
    PaintFrames(state, &tree);
}
BENCHMARK(BM_QTreeWidgetPaintFrame5000Reference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    SrcTreeFixture::FillLarge(kCameras, kServers, kLayouts);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SrcTreeLoad5000", "BM_QTreeWidgetFill5000Reference"},
                                 {"BM_SrcTreeViewSwitch5000", "BM_QTreeWidgetFill5000Reference"},
                                 {"BM_SrcTreeFilterKeystroke5000", "BM_ProxyFilterKeystroke5000Reference"},
                                 {"BM_SrcTreeDrawRowFrame5000", "BM_QTreeWidgetPaintFrame5000Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
