// The source tree on a generated fixture of 5,000 cameras on 64 recording servers and 500
// layouts (the kit's test support fills the stores; nothing is checked in), and the same rows at
// 10,000 cameras on the same servers and layouts, beside bare Qt:
//  - a load until SigListLoadDone (builders, arrangement under the 65 server rows, sort by
//    name), against a bare QTreeWidget cleared and filled with the same 65 parents and 5,000
//    rows and sorted; a load of a long camera list runs in slices, one per turn of the event
//    loop: the longest single stall of the GUI thread during a load (the call, or one turn of
//    the event loop until SigListLoadDone) is reported as the counter "stall_ms", and the turns
//    a load took (the call included) as "turns";
//  - a view switch (all servers <-> the host's categories) on the built lists, against a bare
//    QTreeWidget cleared and filled, in turn, with the rows each of the two views shows (the
//    same parents and children, by name) and sorted;
//  - one filter keystroke (the text set, the owner's exclusion filter run again, the parent
//    pass, then the relayout the view has pending, which the user waits for as well), against
//    a recursive QSortFilterProxyModel over a QStandardItemModel of the same tree in a QTreeView
//    shown as the panel's tree is (the same parents expanded, the same size, rows of one height)
//    and laid out the same way; the typed text alternates between "7" and "77";
//  - painting one frame of the scrolled tree (every visible row through drawRow), against the
//    default QTreeWidget painting of the same rows at the same size;
//  - the status and name of 64 layout channels looked up in the tree of 10,000 cameras one by
//    one, and their statuses asked at once (GetItemStatuses, as the layout editor asks), against
//    a QHash lookup of the same rows of a bare QTreeWidget.
// The rows of 10,000 cameras end in "10000"; the stores hold one fixture at a time, filled again
// when a row of the other size runs.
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
#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

constexpr int kCameras = 5000;
constexpr int kManyCameras = 10000;
constexpr int kServers = 64;
constexpr int kLayouts = 500;
constexpr int kServerIdBase = 100;

// The number of cameras the stores hold (main fills them with kCameras).
int g_filled = 0;

void Fill(int cameras)
{
    if (g_filled != cameras) {
        SrcTreeFixture::FillLarge(cameras, kServers, kLayouts);
        g_filled = cameras;
    }
}

// The fixture's cameras as (server id, name): the generator's spread, every fourth on the host.
QList<QPair<int, QString>> CameraRows(int cameras)
{
    QList<QPair<int, QString>> rows;
    for (int i = 1; i <= cameras; ++i) {
        const int crvId = i % 4 != 0 ? kServerIdBase + 1 + i % kServers : 0;
        rows.append(qMakePair(crvId, QStringLiteral("Camera %1").arg(i)));
    }
    return rows;
}

// Loads the panel and turns the event loop until the load is done; the longest of the call and
// the turns, and their number, are added to stallNs and turns.
void LoadAndWait(BorvSrcListWidget *panel, qint64 &stallNs, int &turns)
{
    bool done = false;
    QObject guard;
    QObject::connect(panel, &BorvSrcListWidget::SigListLoadDone, &guard, [&done] { done = true; });
    QElapsedTimer timer;
    timer.start();
    panel->LoadSrcList();
    stallNs = qMax(stallNs, timer.nsecsElapsed());
    ++turns;
    while (!done) {
        timer.restart();
        QCoreApplication::processEvents();
        stallNs = qMax(stallNs, timer.nsecsElapsed());
        ++turns;
    }
}

// The panel, loaded on a fixture of cameras cameras (one panel at a time: a panel of the other
// size is deleted first).
BorvSrcListWidget *Panel(int cameras)
{
    static BorvSrcListWidget *panel = nullptr;
    static int loaded = 0;
    Fill(cameras);
    if (panel && loaded != cameras) {
        delete panel;
        panel = nullptr;
    }
    if (!panel) {
        panel = new BorvSrcListWidget(nullptr, SRC_LIST_MODE_LIVEVIEW);
        panel->resize(300, 800);
        panel->show();
        qint64 stallNs = 0;
        int turns = 0;
        LoadAndWait(panel, stallNs, turns);
        loaded = cameras;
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

// A view's rows by name: each top-level row with the names of its children.
typedef QList<QPair<QString, QStringList>> Arrangement;

Arrangement ReadArrangement(const QTreeWidget *tree)
{
    Arrangement arrangement;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree->topLevelItem(i);
        arrangement.append(qMakePair(top->text(0), SrcTreeFixture::ChildNames(top)));
    }
    return arrangement;
}

void FillArrangement(QTreeWidget &tree, const Arrangement &arrangement)
{
    tree.clear();
    QList<QTreeWidgetItem *> tops;
    tops.reserve(arrangement.size());
    for (const auto &parent : arrangement) {
        auto *top = new QTreeWidgetItem(QStringList(parent.first));
        for (const QString &name : parent.second)
            top->addChild(new QTreeWidgetItem(QStringList(name)));
        tops.append(top);
    }
    tree.addTopLevelItems(tops);
    tree.sortItems(0, Qt::AscendingOrder);
    tree.expandAll();
}

void Load(benchmark::State &state, int cameras)
{
    BorvSrcListWidget *panel = Panel(cameras);
    qint64 stallNs = 0;
    int turns = 0;
    for (auto _ : state) {
        // What the last load left for the event loop (the repaint of its rows) is not this one's.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        LoadAndWait(panel, stallNs, turns);
    }
    state.counters["rows"] = panel->GetTree()->GetAllTreeItems().size();
    state.counters["stall_ms"] = stallNs / 1e6;
    state.counters["turns"] = double(turns) / qMax<double>(1, double(state.iterations()));
}

void FillReferenceRun(benchmark::State &state, int cameras)
{
    const QList<QPair<int, QString>> rows = CameraRows(cameras);
    QTreeWidget tree;
    tree.setSortingEnabled(true);
    for (auto _ : state) {
        FillReference(tree, rows);
    }
    state.counters["tops"] = tree.topLevelItemCount();
}

void ViewSwitch(benchmark::State &state, int cameras)
{
    BorvSrcListWidget *panel = Panel(cameras);
    bool host = false;
    for (auto _ : state) {
        host = !host;
        panel->UpdateSrcTree(host ? BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST : BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS,
                             QString(), host ? 0 : -1);
    }
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS, QString(), -1);
}

// The view switch with bare Qt: the rows of the two views, read from the panel's tree, filled in
// turn into a sorted QTreeWidget.
void ViewSwitchReference(benchmark::State &state, int cameras)
{
    BorvSrcListWidget *panel = Panel(cameras);
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST, QString(), 0);
    const Arrangement hostView = ReadArrangement(panel->GetTree());
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS, QString(), -1);
    const Arrangement serverView = ReadArrangement(panel->GetTree());
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.setSortingEnabled(true);
    tree.resize(panel->GetTree()->size());
    tree.show();
    FillArrangement(tree, serverView);
    bool host = false;
    for (auto _ : state) {
        host = !host;
        FillArrangement(tree, host ? hostView : serverView);
    }
    state.counters["host_tops"] = hostView.size();
}

// Runs the layout a view has pending now, as the view's timer would on the next turn of the
// event loop (nothing when none is pending).
void RunPendingLayout(QTreeView *view)
{
    struct Access : QTreeView
    {
        static void Run(QTreeView *view) { (view->*&Access::executeDelayedItemsLayout)(); }
    };
    Access::Run(view);
}

// The rows a view shows below parent: those not hidden whose parents are all shown and expanded.
int ShownRows(const QTreeView *view, const QModelIndex &parent)
{
    const QAbstractItemModel *model = view->model();
    int shown = 0;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        if (view->isRowHidden(row, parent))
            continue;
        const QModelIndex index = model->index(row, 0, parent);
        shown += 1 + (view->isExpanded(index) ? ShownRows(view, index) : 0);
    }
    return shown;
}

void FilterKeystroke(benchmark::State &state, int cameras)
{
    BorvSrcListWidget *panel = Panel(cameras);
    RunPendingLayout(panel->GetTree());
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        panel->SlotFilterTextChanged(longer ? QStringLiteral("77") : QStringLiteral("7"));
        panel->SetListFilter(QList<BorvSrcItem>());
        RunPendingLayout(panel->GetTree());
    }
    state.counters["shown_rows"] = ShownRows(panel->GetTree(), QModelIndex());
    panel->SlotFilterTextChanged(QString());
    panel->SetListFilter(QList<BorvSrcItem>());
    RunPendingLayout(panel->GetTree());
}

void ProxyFilterKeystrokeReference(benchmark::State &state, int cameras)
{
    QStandardItemModel model;
    QHash<int, QStandardItem *> parents;
    for (int id = 0; id <= kServers; ++id) {
        auto *top = new QStandardItem(id == 0 ? QStringLiteral("Local Host") : QStringLiteral("Recorder %1").arg(id));
        parents.insert(id == 0 ? 0 : kServerIdBase + id, top);
        model.appendRow(top);
    }
    for (const auto &row : CameraRows(cameras)) {
        parents.value(row.first)->appendRow(new QStandardItem(row.second));
    }
    QSortFilterProxyModel proxy;
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&model);
    // The top rows the panel's tree has expanded (the view's parents are expanded as it loads).
    const QTreeWidget *panelTree = Panel(cameras)->GetTree();
    QSet<QString> expanded;
    for (int i = 0; i < panelTree->topLevelItemCount(); ++i) {
        if (panelTree->topLevelItem(i)->isExpanded())
            expanded.insert(panelTree->topLevelItem(i)->text(0));
    }
    QTreeView view;
    view.setHeaderHidden(true);
    view.setUniformRowHeights(true);
    view.setModel(&proxy);
    view.resize(panelTree->size());
    const auto expand = [&](int first, int last) {
        for (int row = first; row <= last; ++row) {
            const QModelIndex top = proxy.index(row, 0);
            if (expanded.contains(top.data().toString()))
                view.expand(top);
        }
    };
    expand(0, proxy.rowCount() - 1);
    // The proxy drops a parent none of whose rows matches and makes it again, collapsed, when one
    // does: it is expanded again, as the panel's tree keeps its parents expanded.
    QObject::connect(&proxy, &QAbstractItemModel::rowsInserted, &view,
                     [&](const QModelIndex &parent, int first, int last) {
                         if (!parent.isValid())
                             expand(first, last);
                     });
    view.show();
    RunPendingLayout(&view);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        proxy.setFilterFixedString(longer ? QStringLiteral("77") : QStringLiteral("7"));
        RunPendingLayout(&view);
    }
    state.counters["shown_tops"] = proxy.rowCount();
    state.counters["shown_rows"] = ShownRows(&view, QModelIndex());
}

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

void DrawRowFrame(benchmark::State &state, int cameras)
{
    BorvSrcListWidget *panel = Panel(cameras);
    PaintFrames(state, panel->GetTree());
}

void PaintFrameReference(benchmark::State &state, int cameras)
{
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.resize(Panel(cameras)->GetTree()->size());
    FillReference(tree, CameraRows(cameras));
    tree.show();
    PaintFrames(state, &tree);
}

void BM_SrcTreeLoad5000(benchmark::State &state)
{
    Load(state, kCameras);
}
BENCHMARK(BM_SrcTreeLoad5000)->Unit(benchmark::kMillisecond);

void BM_QTreeWidgetFill5000Reference(benchmark::State &state)
{
    FillReferenceRun(state, kCameras);
}
BENCHMARK(BM_QTreeWidgetFill5000Reference)->Unit(benchmark::kMillisecond);

void BM_SrcTreeViewSwitch5000(benchmark::State &state)
{
    ViewSwitch(state, kCameras);
}
BENCHMARK(BM_SrcTreeViewSwitch5000)->Unit(benchmark::kMillisecond);

void BM_SrcTreeFilterKeystroke5000(benchmark::State &state)
{
    FilterKeystroke(state, kCameras);
}
BENCHMARK(BM_SrcTreeFilterKeystroke5000)->Unit(benchmark::kMillisecond);

void BM_ProxyFilterKeystroke5000Reference(benchmark::State &state)
{
    ProxyFilterKeystrokeReference(state, kCameras);
}
BENCHMARK(BM_ProxyFilterKeystroke5000Reference)->Unit(benchmark::kMillisecond);

void BM_SrcTreeDrawRowFrame5000(benchmark::State &state)
{
    DrawRowFrame(state, kCameras);
}
BENCHMARK(BM_SrcTreeDrawRowFrame5000)->Unit(benchmark::kMicrosecond);

void BM_QTreeWidgetPaintFrame5000Reference(benchmark::State &state)
{
    PaintFrameReference(state, kCameras);
}
BENCHMARK(BM_QTreeWidgetPaintFrame5000Reference)->Unit(benchmark::kMicrosecond);

void BM_QTreeWidgetViewSwitch5000Reference(benchmark::State &state)
{
    ViewSwitchReference(state, kCameras);
}
BENCHMARK(BM_QTreeWidgetViewSwitch5000Reference)->Unit(benchmark::kMillisecond);

void BM_SrcTreeLoad10000(benchmark::State &state)
{
    Load(state, kManyCameras);
}
BENCHMARK(BM_SrcTreeLoad10000)->Unit(benchmark::kMillisecond);

void BM_QTreeWidgetFill10000Reference(benchmark::State &state)
{
    FillReferenceRun(state, kManyCameras);
}
BENCHMARK(BM_QTreeWidgetFill10000Reference)->Unit(benchmark::kMillisecond);

void BM_SrcTreeViewSwitch10000(benchmark::State &state)
{
    ViewSwitch(state, kManyCameras);
}
BENCHMARK(BM_SrcTreeViewSwitch10000)->Unit(benchmark::kMillisecond);

void BM_QTreeWidgetViewSwitch10000Reference(benchmark::State &state)
{
    ViewSwitchReference(state, kManyCameras);
}
BENCHMARK(BM_QTreeWidgetViewSwitch10000Reference)->Unit(benchmark::kMillisecond);

void BM_SrcTreeFilterKeystroke10000(benchmark::State &state)
{
    FilterKeystroke(state, kManyCameras);
}
BENCHMARK(BM_SrcTreeFilterKeystroke10000)->Unit(benchmark::kMillisecond);

void BM_ProxyFilterKeystroke10000Reference(benchmark::State &state)
{
    ProxyFilterKeystrokeReference(state, kManyCameras);
}
BENCHMARK(BM_ProxyFilterKeystroke10000Reference)->Unit(benchmark::kMillisecond);

// What a layout of 64 channels asks the tree of 10,000 cameras when the layout editor opens:
// each channel's status and name (GetItemStatus, GetItemName), beside finding the same 64 rows
// of a bare QTreeWidget of the same cameras through a QHash by server and id.
constexpr int kChannels = 64;

void BM_SrcTreeChannelLookups10000(benchmark::State &state)
{
    BorvSrcTreeWidget *tree = Panel(kManyCameras)->GetTree();
    QList<BorvSrcItem> channels;
    const QList<QTreeWidgetItem *> rows = tree->GetAllSrcItems();
    for (QTreeWidgetItem *row : rows) {
        const BorvSrcItem item = BorvSrcTreeWidget::GetSrcItem(row);
        if (item.GetType() == EMAP_ITEM_CAMERA) {
            channels.append(item);
        }
    }
    QList<BorvSrcItem> asked;
    for (int i = 0; i < kChannels && !channels.isEmpty(); ++i) {
        asked.append(channels.at(int(qint64(i) * channels.size() / kChannels)));
    }
    for (auto _ : state) {
        int found = 0;
        for (const BorvSrcItem &item : asked) {
            found += tree->GetItemStatus(item);
            found += tree->GetItemName(item).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["channels"] = asked.size();
    state.counters["rows"] = rows.size();
}
BENCHMARK(BM_SrcTreeChannelLookups10000)->Unit(benchmark::kMicrosecond);

// The statuses of the same 64 channels asked at once, as the layout editor asks them.
void BM_SrcTreeChannelStatuses10000(benchmark::State &state)
{
    BorvSrcTreeWidget *tree = Panel(kManyCameras)->GetTree();
    QList<BorvSrcItem> channels;
    for (QTreeWidgetItem *row : tree->GetAllSrcItems()) {
        const BorvSrcItem item = BorvSrcTreeWidget::GetSrcItem(row);
        if (item.GetType() == EMAP_ITEM_CAMERA) {
            channels.append(item);
        }
    }
    QList<BorvSrcItem> asked;
    for (int i = 0; i < kChannels && !channels.isEmpty(); ++i) {
        asked.append(channels.at(int(qint64(i) * channels.size() / kChannels)));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree->GetItemStatuses(asked));
    }
    state.counters["channels"] = asked.size();
}
BENCHMARK(BM_SrcTreeChannelStatuses10000)->Unit(benchmark::kMicrosecond);

void BM_HashedRowLookups10000Reference(benchmark::State &state)
{
    QTreeWidget tree;
    const QList<QPair<int, QString>> cameras = CameraRows(kManyCameras);
    FillReference(tree, cameras);
    QHash<QPair<int, int>, QTreeWidgetItem *> byKey;
    for (int top = 0; top < tree.topLevelItemCount(); ++top) {
        QTreeWidgetItem *parent = tree.topLevelItem(top);
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem *row = parent->child(i);
            row->setData(0, Qt::UserRole, byKey.size() + 1);
            byKey.insert(qMakePair(top, byKey.size() + 1), row);
        }
    }
    const QList<QPair<int, int>> keys = byKey.keys();
    QList<QPair<int, int>> asked;
    for (int i = 0; i < kChannels; ++i) {
        asked.append(keys.at(int(qint64(i) * keys.size() / kChannels)));
    }
    for (auto _ : state) {
        int found = 0;
        for (const auto &key : asked) {
            QTreeWidgetItem *row = byKey.value(key);
            found += row->data(0, Qt::UserRole).toInt();
            found += row->text(0).size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_HashedRowLookups10000Reference)->Unit(benchmark::kMicrosecond);

void BM_SrcTreeDrawRowFrame10000(benchmark::State &state)
{
    DrawRowFrame(state, kManyCameras);
}
BENCHMARK(BM_SrcTreeDrawRowFrame10000)->Unit(benchmark::kMicrosecond);

void BM_QTreeWidgetPaintFrame10000Reference(benchmark::State &state)
{
    PaintFrameReference(state, kManyCameras);
}
BENCHMARK(BM_QTreeWidgetPaintFrame10000Reference)->Unit(benchmark::kMicrosecond);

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
    Fill(kCameras);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SrcTreeLoad5000", "BM_QTreeWidgetFill5000Reference"},
                                 {"BM_SrcTreeViewSwitch5000", "BM_QTreeWidgetFill5000Reference"},
                                 {"BM_SrcTreeFilterKeystroke5000", "BM_ProxyFilterKeystroke5000Reference"},
                                 {"BM_SrcTreeDrawRowFrame5000", "BM_QTreeWidgetPaintFrame5000Reference"},
                                 {"BM_SrcTreeViewSwitch5000", "BM_QTreeWidgetViewSwitch5000Reference"},
                                 {"BM_SrcTreeLoad10000", "BM_QTreeWidgetFill10000Reference"},
                                 {"BM_SrcTreeViewSwitch10000", "BM_QTreeWidgetViewSwitch10000Reference"},
                                 {"BM_SrcTreeFilterKeystroke10000", "BM_ProxyFilterKeystroke10000Reference"},
                                 {"BM_SrcTreeDrawRowFrame10000", "BM_QTreeWidgetPaintFrame10000Reference"},
                                 {"BM_SrcTreeChannelLookups10000", "BM_HashedRowLookups10000Reference"},
                                 {"BM_SrcTreeChannelStatuses10000", "BM_HashedRowLookups10000Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
