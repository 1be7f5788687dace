// The batch edit's camera tree, beside bare Qt:
//  - building the tree from 5,000 profile records over 10 recording servers (grouping by
//    server, the device look-ups of vendor, model and firmware, status and check icons),
//    against appending the same rows (two columns, the same roles) to a bare QStandardItemModel
//    under its all-cameras node;
//  - a vendor filter on that tree (flattening the all-cameras nodes, re-filtering, the check
//    states and the header's box), against a bare QSortFilterProxyModel with the same predicate
//    (vendor equal, at any level) over the bare model, recursive filtering on;
//  - the select page's check at Close of whether its ticks changed (a walk of every cell of the
//    tree beside the set taken at entry), one camera ticked since, against a walk of the bare
//    model that collects its ticked items.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.

#include <benchmark/benchmark.h>

#include <json/json.h>

#include <QApplication>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "apps/camera/batch/CamCameraSelectPage.h"
#include "apps/camera/batch/CamSelectTable.h"
#include "core/DpiInfo.h"
#include "player/camera/CamBatchFilterParams.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

// kServers counts the host as well, so ten servers means ids 0 and 101 to 109. The store, the
// profile and the bare model all derive their rows from these two numbers, and the checks after
// the timed loops compare with them.
constexpr int kCameras = 5000;
constexpr int kServers = 10;
// The index is the id modulo 3, so ids 1 to 5000 put 1,667 cameras on index 1, the vendor both
// filter benchmarks ask for.
const char *const kVendors[] = {"Korvix", "Ambrel", "Vista"};

// The host (0) and the recording servers 101 to 109 of the source fixture.
int ServerOf(int i)
{
    // Camera 10 goes to the host (10 % 10 = 0) and camera 23 to server 103 (100 + 3), which leaves
    // 500 cameras on each of the ten.
    return i % kServers == 0 ? 0 : 100 + i % kServers;
}

QString VendorOf(int i)
{
    return QString::fromLatin1(kVendors[i % 3]);
}

// Profile() sets no vendor, model or firmware on its records, so the store has to supply them. Ids
// and owners must therefore agree with Profile(). GlobalStore has to be initialised before this
// runs.
void FillStore()
{
    SrcTreeFixture::FillLarge(0, kServers - 1, 0);
    Json::Value cameras(Json::arrayValue);
    for (int i = 1; i <= kCameras; ++i) {
        Json::Value camera(Json::objectValue);
        camera["id"] = i;
        camera["name"] = QStringLiteral("Camera %1").arg(i).toStdString();
        camera["ownerCrvId"] = ServerOf(i);
        camera["camIdOnRecServer"] = i;
        camera["camStatus"] = 1;
        camera["privilege"] = 3;
        camera["deviceType"] = 0;
        camera["isStatusUnrecognized"] = false;
        camera["deleted"] = false;
        camera["host"] = "10.0.0.1";
        camera["vendor"] = VendorOf(i).toStdString();
        camera["model"] = QStringLiteral("KX-%1").arg(100 + i % 7).toStdString();
        camera["firmware"] = "1.0";
        cameras.append(camera);
    }
    Json::Value data(Json::objectValue);
    data["cameras"] = cameras;
    GlobalStore::GetSrcList()->UpdateCamList(data, true);
}

// The server nodes come first and the cameras after them, because AppendBare looks up a camera's
// parent among the nodes it has already met. Type 2 marks an all-cameras node, type 0 a camera,
// and groupingId ties a camera to its node.
QList<CamProfileData> Profile()
{
    QList<CamProfileData> list;
    for (int server = 0; server < kServers; ++server) {
        CamProfileData node;
        node.type = 2;
        node.objId = 0;
        node.groupingId = ServerOf(server);
        node.objName = QStringLiteral("All cameras");
        list << node;
    }
    for (int i = 1; i <= kCameras; ++i) {
        CamProfileData camera;
        camera.type = 0;
        camera.objId = i;
        camera.groupingId = ServerOf(i);
        camera.objName = QStringLiteral("Camera %1").arg(i);
        // Every eleventh camera has the other status, 454 of them (11, 22, up to 4994), so the
        // build meets two status values.
        camera.status = i % 11 == 0 ? 3 : 1;
        list << camera;
    }
    return list;
}

// Each iteration fills a new table, so the time is that of building a tree and not of adding to a
// full one. Construction, the count and the deletion happen with the timer paused.
void BM_CamSelectTreeBuild5000(benchmark::State &state)
{
    const QList<CamProfileData> profile = Profile();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto *table = new CamSelectTable(nullptr, CamSelectTable::MODE_EDIT, 1);
        table->resize(600, 500);
        state.ResumeTiming();
        table->SlotAddCamera(profile);
        state.PauseTiming();
        rows = table->GetCamCount();
        delete table;
        state.ResumeTiming();
    }
    // The expected count is one below the number of camera records sent, so changing kCameras or
    // the table's constructor arguments can require a change here.
    if (rows != kCameras - 1)
        state.SkipWithError("the tree did not list the cameras");
}
BENCHMARK(BM_CamSelectTreeBuild5000)->Unit(benchmark::kMillisecond);

// The bare rows: one model, server rows with an all-cameras node each and the cameras below.
void AppendBare(QStandardItemModel &model, const QList<CamProfileData> &profile)
{
    // Maps a groupingId to the name cell of its all-cameras node. The pointers are borrowed from
    // the model.
    QHash<int, QStandardItem *> nodes;
    for (const CamProfileData &entry : profile) {
        QStandardItem *parent = nullptr;
        if (entry.type == 2) {
            auto *server = new QStandardItem(QStringLiteral("Server %1").arg(entry.groupingId));
            model.appendRow({server, new QStandardItem});
            parent = server;
        } else {
            // QHash::value gives a null pointer for an unknown id, and the append below uses the
            // result unchecked, so the node's entry must precede its cameras.
            parent = nodes.value(entry.groupingId);
        }
        auto *name = new QStandardItem(entry.objName);
        name->setData(entry.type, Qt::UserRole + 1);
        name->setData(entry.objId, Qt::UserRole + 2);
        name->setData(VendorOf(entry.objId), Qt::UserRole + 3);
        auto *apply = new QStandardItem;
        apply->setCheckable(true);
        apply->setData(int(Qt::Unchecked), Qt::CheckStateRole);
        parent->appendRow({name, apply});
        if (entry.type == 2)
            nodes.insert(entry.groupingId, name);
    }
}

void BM_StandardItemTreeAppend5000Reference(benchmark::State &state)
{
    const QList<CamProfileData> profile = Profile();
    int rows = 0;
    for (auto _ : state) {
        QStandardItemModel model(0, 2);
        AppendBare(model, profile);
        rows = model.rowCount();
    }
    // rowCount() without a parent counts top-level rows only, hence ten servers and not 5,000
    // cameras.
    if (rows != kServers)
        state.SkipWithError("the model did not take the rows");
}
BENCHMARK(BM_StandardItemTreeAppend5000Reference)->Unit(benchmark::kMillisecond);

// The table is filled once, outside the loop. Each iteration applies the vendor and then, with the
// timer paused, goes back to default parameters, so that the next call has a real change to work
// on.
void BM_CamSelectVendorFilter5000(benchmark::State &state)
{
    CamSelectTable table(nullptr, CamSelectTable::MODE_EDIT, 1);
    table.resize(600, 500);
    table.SlotAddCamera(Profile());
    CamBatchFilterParams vendor;
    vendor.useModelFilter = true;
    vendor.vendor = QStringLiteral("Ambrel");
    int shown = 0;
    for (auto _ : state) {
        table.UpdateBatchFilterParams(vendor);
        shown = table.GetCamCount();
        state.PauseTiming();
        table.UpdateBatchFilterParams(CamBatchFilterParams());
        state.ResumeTiming();
    }
    if (shown == 0 || shown >= kCameras)
        state.SkipWithError("the filter did not narrow the tree");
}
BENCHMARK(BM_CamSelectVendorFilter5000)->Unit(benchmark::kMillisecond);

// Counts a subtree by recursion, a row as one plus the rows below it. On the filtered bare proxy
// this gives 1,687: 1,667 cameras, ten all-cameras nodes and ten server rows.
int CountRows(const QAbstractItemModel &model, const QModelIndex &parent)
{
    int count = 0;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        count += 1 + CountRows(model, model.index(row, 0, parent));
    }
    return count;
}

class BareVendorProxy : public QSortFilterProxyModel
{
public:
    // Assigning this does not notify the proxy; the caller has to call invalidate() for the new
    // value to take effect.
    QString vendor;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        // Judges the row alone; recursive filtering brings in the ancestors of an accepted camera.
        // A server row carries neither role, so its type reads as 0 and only the vendor comparison
        // turns it down.
        return index.data(Qt::UserRole + 1).toInt() == 0 && index.data(Qt::UserRole + 3).toString() == vendor;
    }
};

void BM_SortFilterProxyVendor5000Reference(benchmark::State &state)
{
    QStandardItemModel model(0, 2);
    AppendBare(model, Profile());
    BareVendorProxy proxy;
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setDynamicSortFilter(false);
    proxy.setSourceModel(&model);
    int shown = 0;
    for (auto _ : state) {
        proxy.vendor = QStringLiteral("Ambrel");
        proxy.invalidate();
        // The count belongs to the timed part, since the proxy works out its row mapping when rows
        // are asked for, not in invalidate().
        shown = CountRows(proxy, QModelIndex());
        state.PauseTiming();
        proxy.vendor.clear();
        proxy.invalidate();
        state.ResumeTiming();
    }
    if (shown == 0)
        state.SkipWithError("the filter showed nothing");
}
BENCHMARK(BM_SortFilterProxyVendor5000Reference)->Unit(benchmark::kMillisecond);

// The first camera's tick of the tree below the first server row's all-cameras node.
QStandardItem *FirstCameraTick(QStandardItemModel *model)
{
    // Goes down first children until the first child is a leaf, then takes column 1 of that leaf's
    // row. With server, all-cameras node and camera, it stops at the node. An empty model gives
    // null.
    QStandardItem *node = model->item(0, 0);
    while (node && node->hasChildren() && node->child(0, 0)->hasChildren())
        node = node->child(0, 0);
    return node && node->hasChildren() ? node->child(0, 1) : nullptr;
}

void BM_CamSelectPageHoldsChange5000(benchmark::State &state)
{
    CamCameraSelectPage page(1);
    page.resize(700, 500);
    page.GetTable()->SlotAddCamera(Profile());
    // The entry set has to be taken before the tick below; otherwise the tick would be part of it
    // and HoldsChange() would have nothing to report.
    page.CommitEntry();
    QStandardItem *tick = FirstCameraTick(page.GetTable()->GetSourceModel());
    if (!tick) {
        state.SkipWithError("the tree holds no camera");
        return;
    }
    tick->setData(int(Qt::Checked), Qt::CheckStateRole);
    bool holds = false;
    for (auto _ : state)
        holds = page.HoldsChange();
    if (!holds)
        state.SkipWithError("the page did not see its tick");
}
BENCHMARK(BM_CamSelectPageHoldsChange5000)->Unit(benchmark::kMillisecond);

// Visits both columns but descends through column 0 only, as children hang on the name cell. In
// the bare tree that is 5,020 rows and 10,040 cells. A cell without a check state reads as 0,
// which is unchecked. The collected pointers stay valid only as long as the model.
void CollectTicked(const QStandardItemModel &model, const QModelIndex &parent, QSet<const QStandardItem *> &ticked)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex cell = model.index(row, column, parent);
            if (cell.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                ticked.insert(model.itemFromIndex(cell));
        }
        const QModelIndex first = model.index(row, 0, parent);
        if (model.hasChildren(first))
            CollectTicked(model, first, ticked);
    }
}

void BM_StandardItemTicksWalk5000Reference(benchmark::State &state)
{
    QStandardItemModel model(0, 2);
    AppendBare(model, Profile());
    model.item(0, 0)->child(0, 1)->setData(int(Qt::Checked), Qt::CheckStateRole);
    // Stands for the state at entry, when nothing was ticked, so the single tick set above makes
    // the sets differ.
    const QSet<const QStandardItem *> entry;
    bool holds = false;
    for (auto _ : state) {
        QSet<const QStandardItem *> ticked;
        CollectTicked(model, QModelIndex(), ticked);
        holds = ticked != entry;
    }
    if (!holds)
        state.SkipWithError("the walk did not see the tick");
}
BENCHMARK(BM_StandardItemTicksWalk5000Reference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this must come first;
    // offscreen lets the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    FillStore();
    // Stops before any timing if the store holds fewer or more cameras than the profile will name.
    if (GlobalStore::GetSrcList()->GetAllServerSrc().cameras.size() != kCameras) {
        std::fprintf(stderr, "the source store did not take the cameras\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Project benchmark first, reference second. The strings must equal the registered names, so
    // renaming a function means changing its pair too.
    BenchRatioReporter reporter({{"BM_CamSelectTreeBuild5000", "BM_StandardItemTreeAppend5000Reference"},
                                 {"BM_CamSelectVendorFilter5000", "BM_SortFilterProxyVendor5000Reference"},
                                 {"BM_CamSelectPageHoldsChange5000", "BM_StandardItemTicksWalk5000Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
