// The two-list camera picker and the camera group editor on 1,000 cameras of the host, and the
// same rows at 10,000 (their names end in "10000"; the kit's test support fills the stores, one
// fixture at a time, filled again when a row of the other size runs), beside bare Qt:
//  - adding every camera selected in the source tree with the right arrow (rows made, the chosen
//    ids noted, the tree filtered again so they hide), against appending as many QStandardItems
//    of the same text to a bare QStandardItemModel, and against the same action with plain Qt (a
//    QTreeWidget's selected rows made into QStandardItems with the picker rows' roles, appended
//    to a shown QListView's model, hidden in the tree and the selection cleared);
//  - the group editor's dirty check with the group's cameras in the picker in another order
//    (not a change), against comparing the QSets of the two lists' unique ids.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelection>
#include <QListView>
#include <QSet>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

#include <json/json.h>

#include <algorithm>
#include <cstdio>

#include "BenchRatioReporter.h"
#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/camera/picker/SelectedCamRoles.h"
#include "apps/cameragroup/CameraGroupApp.h"
#include "core/DpiInfo.h"
#include "store/BorvDevInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "store/EmapUtils.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

constexpr int kCameras = 1000;
constexpr int kManyCameras = 10000;

// The number of host cameras the stores hold (main fills them with kCameras).
int g_filled = 0;

void Fill(int cameras)
{
    if (g_filled != cameras) {
        SrcTreeFixture::FillLarge(cameras, 0, 0);
        g_filled = cameras;
    }
}

// The picker, shown (its tree loaded) on a fixture of cameras cameras; one picker at a time, a
// picker of the other size is deleted first.
CamGroupCamSelectWidget *Picker(int cameras)
{
    static CamGroupCamSelectWidget *picker = nullptr;
    static int loaded = 0;
    Fill(cameras);
    if (picker && loaded != cameras) {
        delete picker;
        picker = nullptr;
    }
    if (!picker) {
        picker = new CamGroupCamSelectWidget(nullptr, SRC_LIST_MODE_CAM_SELECT);
        picker->resize(900, 700);
        // A tree of more than a few thousand cameras is built over several turns of the event
        // loop: the picker offers its cameras once the load is done.
        bool done = false;
        QObject guard;
        QObject::connect(picker->GetCamSrcListWidget(), &BorvSrcListWidget::SigListLoadDone, &guard,
                         [&done] { done = true; });
        picker->show();
        while (!done)
            QCoreApplication::processEvents();
        loaded = cameras;
    }
    return picker;
}

// Selects the given rows of a tree as whole ranges of adjacent rows, as a click and a shift-click
// would. Selecting rows one at a time costs in the square of their number in Qt's selection model
// (every new row is compared with every range so far): minutes of untimed set-up for 10,000
// rows, which the 1,000 rows still select one by one.
void SelectRanges(QTreeWidget *tree, const QSet<QTreeWidgetItem *> &chosen)
{
    QItemSelection selection;
    const QAbstractItemModel *model = tree->model();
    const auto walk = [&](QTreeWidgetItem *parent, const QModelIndex &parentIndex, const auto &self) -> void {
        const int rows = parent ? parent->childCount() : tree->topLevelItemCount();
        int first = -1;
        for (int i = 0; i <= rows; ++i) {
            QTreeWidgetItem *row = i == rows ? nullptr : (parent ? parent->child(i) : tree->topLevelItem(i));
            if (row && chosen.contains(row)) {
                if (first < 0)
                    first = i;
            } else if (first >= 0) {
                selection.append(QItemSelectionRange(
                    model->index(first, 0, parentIndex),
                    model->index(i - 1, model->columnCount(parentIndex) - 1, parentIndex)));
                first = -1;
            }
            if (row && row->childCount() > 0)
                self(row, model->index(i, 0, parentIndex), self);
        }
    };
    walk(nullptr, QModelIndex(), walk);
    tree->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void AddByArrow(benchmark::State &state, int cameras)
{
    CamGroupCamSelectWidget *picker = Picker(cameras);
    BorvSrcTreeWidget *tree = picker->GetCamSrcListWidget()->GetTree();
    for (auto _ : state) {
        state.PauseTiming();
        picker->ClearSelectedCamList();
        int selected = 0;
        QSet<QTreeWidgetItem *> chosen;
        for (QTreeWidgetItem *row : tree->GetAllTreeItems()) {
            if (row->data(COL_TYPE, Qt::EditRole).toInt() == EMAP_ITEM_CAMERA) {
                if (cameras > kCameras)
                    chosen.insert(row);
                else
                    row->setSelected(true);
                ++selected;
            }
        }
        if (!chosen.isEmpty())
            SelectRanges(tree, chosen);
        state.ResumeTiming();
        picker->SlotBtnRightArrowClicked();
        benchmark::DoNotOptimize(selected);
    }
    if (picker->GetSelectedCamList().size() != cameras)
        state.SkipWithError("the tree did not offer every camera");
}

void StandardItemAppendReference(benchmark::State &state, int cameras)
{
    QStandardItemModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model.removeRows(0, model.rowCount());
        state.ResumeTiming();
        for (int i = 1; i <= cameras; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Camera %1").arg(i)));
    }
}

// The same action with plain Qt: a QTreeWidget of the picker tree's shape (its rows, children and
// column count, camera rows selected), a shown QListView over a QStandardItemModel. Timed: the
// tree's selected items read, a row made per camera with the roles a picker row holds, the rows
// appended at once, the cameras hidden in the tree and its selection cleared.
void TreeToListMoveReference(benchmark::State &state, int count)
{
    BorvSrcTreeWidget *source = Picker(count)->GetCamSrcListWidget()->GetTree();
    QWidget window;
    window.resize(900, 700);
    auto *tree = new QTreeWidget(&window);
    tree->setColumnCount(source->columnCount());
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    tree->setGeometry(0, 0, 400, 700);
    QList<QTreeWidgetItem *> cameras;
    const auto copy = [&](const QTreeWidgetItem *from, QTreeWidgetItem *to, const auto &self) -> void {
        for (int c = 0; c < from->columnCount(); ++c)
            to->setData(c, Qt::EditRole, from->data(c, Qt::EditRole));
        if (from->data(COL_TYPE, Qt::EditRole).toInt() == EMAP_ITEM_CAMERA)
            cameras << to;
        for (int i = 0; i < from->childCount(); ++i)
            self(from->child(i), new QTreeWidgetItem(to), self);
    };
    for (int i = 0; i < source->topLevelItemCount(); ++i)
        copy(source->topLevelItem(i), new QTreeWidgetItem(tree), copy);
    tree->expandAll();
    const QSet<QTreeWidgetItem *> cameraSet(cameras.cbegin(), cameras.cend());
    QStandardItemModel model;
    auto *list = new QListView(&window);
    list->setModel(&model);
    list->setUniformItemSizes(true);
    list->setGeometry(450, 0, 400, 700);
    window.show();
    const QColor text(Qt::black);
    for (auto _ : state) {
        state.PauseTiming();
        model.removeRows(0, model.rowCount());
        for (QTreeWidgetItem *row : cameras) {
            row->setHidden(false);
            if (count <= kCameras)
                row->setSelected(true);
        }
        if (count > kCameras)
            SelectRanges(tree, cameraSet);
        state.ResumeTiming();
        const QList<QTreeWidgetItem *> chosen = tree->selectedItems();
        QList<QStandardItem *> rows;
        rows.reserve(chosen.size());
        for (QTreeWidgetItem *row : chosen) {
            auto *item = new QStandardItem(row->data(COL_NAME, Qt::EditRole).toString());
            item->setData(QStringLiteral("Server"), SELECTED_CAM_ROLE_CRV_NAME);
            item->setData(row->data(COL_ITEM_ID, Qt::EditRole).toInt(), SELECTED_CAM_ROLE_CAM_ID);
            item->setData(row->data(COL_ID_ON_REC_SERVER, Qt::EditRole).toInt(), SELECTED_CAM_ROLE_ID_ON_REC);
            item->setData(row->data(COL_CRV_ID, Qt::EditRole).toInt(), SELECTED_CAM_ROLE_CRV_ID);
            item->setData(QSize(0, 29), Qt::SizeHintRole);
            item->setData(text, Qt::ForegroundRole);
            rows << item;
        }
        model.invisibleRootItem()->appendRows(rows);
        for (QTreeWidgetItem *row : chosen)
            row->setHidden(true);
        tree->clearSelection();
    }
    if (model.rowCount() != count)
        state.SkipWithError("the tree did not offer every camera");
}

Json::Value GroupReply(bool reversed, int cameras)
{
    Json::Value reply;
    Json::Value &group = reply["data"][0];
    group["id"] = 1;
    group["name"] = "All cameras";
    group["camList"] = Json::Value(Json::arrayValue);
    for (int n = 0; n < cameras; ++n) {
        const int i = reversed ? cameras - n : n + 1;
        Json::Value camera;
        camera["id"] = i;
        camera["crvId"] = i % 3;
        camera["camIdOnRecServer"] = i % 3 == 0 ? 0 : 1000 + i;
        camera["name"] = "Camera " + std::to_string(i);
        group["camList"].append(camera);
    }
    return reply;
}

QList<BorvDevInfo> Cameras(bool reversed, int count)
{
    QList<BorvDevInfo> cameras;
    CameraGroupApp::JsonToCamInfoList(GroupReply(reversed, count)["data"][0]["camList"], cameras);
    return cameras;
}

void GroupDirtyCheck(benchmark::State &state, int cameras)
{
    CameraGroupApp app(0, nullptr);
    app.LoadCamGroupBack(true, GroupReply(false, cameras), Json::Value(), nullptr);
    // The same cameras in the reverse order: not a change, but every pair is compared.
    app.GetPicker()->UpdateSelectedCamList(Cameras(true, cameras));
    bool dirty = true;
    for (auto _ : state) {
        dirty = app.IsDirty();
        benchmark::DoNotOptimize(dirty);
    }
    if (dirty)
        state.SkipWithError("the reordered cameras counted as a change");
}

void UniqueIdSetCompareReference(benchmark::State &state, int cameras)
{
    const QList<BorvDevInfo> stored = Cameras(false, cameras);
    const QList<BorvDevInfo> chosen = Cameras(true, cameras);
    bool same = false;
    for (auto _ : state) {
        QSet<QString> a;
        QSet<QString> b;
        a.reserve(stored.size());
        b.reserve(chosen.size());
        for (const BorvDevInfo &camera : stored)
            a.insert(camera.GetUniqueId());
        for (const BorvDevInfo &camera : chosen)
            b.insert(camera.GetUniqueId());
        same = a == b;
        benchmark::DoNotOptimize(same);
    }
    if (!same)
        state.SkipWithError("the sets differ");
}

void BM_PickerAddByArrow1000(benchmark::State &state)
{
    AddByArrow(state, kCameras);
}
BENCHMARK(BM_PickerAddByArrow1000)->Unit(benchmark::kMillisecond);

void BM_StandardItemAppend1000Reference(benchmark::State &state)
{
    StandardItemAppendReference(state, kCameras);
}
BENCHMARK(BM_StandardItemAppend1000Reference)->Unit(benchmark::kMillisecond);

void BM_TreeToListMove1000Reference(benchmark::State &state)
{
    TreeToListMoveReference(state, kCameras);
}
BENCHMARK(BM_TreeToListMove1000Reference)->Unit(benchmark::kMillisecond);

void BM_GroupDirtyCheck1000(benchmark::State &state)
{
    GroupDirtyCheck(state, kCameras);
}
BENCHMARK(BM_GroupDirtyCheck1000)->Unit(benchmark::kMicrosecond);

void BM_UniqueIdSetCompare1000Reference(benchmark::State &state)
{
    UniqueIdSetCompareReference(state, kCameras);
}
BENCHMARK(BM_UniqueIdSetCompare1000Reference)->Unit(benchmark::kMicrosecond);

void BM_PickerAddByArrow10000(benchmark::State &state)
{
    AddByArrow(state, kManyCameras);
}
BENCHMARK(BM_PickerAddByArrow10000)->Unit(benchmark::kMillisecond);

void BM_StandardItemAppend10000Reference(benchmark::State &state)
{
    StandardItemAppendReference(state, kManyCameras);
}
BENCHMARK(BM_StandardItemAppend10000Reference)->Unit(benchmark::kMillisecond);

void BM_TreeToListMove10000Reference(benchmark::State &state)
{
    TreeToListMoveReference(state, kManyCameras);
}
BENCHMARK(BM_TreeToListMove10000Reference)->Unit(benchmark::kMillisecond);

void BM_GroupDirtyCheck10000(benchmark::State &state)
{
    GroupDirtyCheck(state, kManyCameras);
}
BENCHMARK(BM_GroupDirtyCheck10000)->Unit(benchmark::kMicrosecond);

void BM_UniqueIdSetCompare10000Reference(benchmark::State &state)
{
    UniqueIdSetCompareReference(state, kManyCameras);
}
BENCHMARK(BM_UniqueIdSetCompare10000Reference)->Unit(benchmark::kMicrosecond);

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
    FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 0);
    dialog.show();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_PickerAddByArrow1000", "BM_StandardItemAppend1000Reference"},
                                 {"BM_PickerAddByArrow1000", "BM_TreeToListMove1000Reference"},
                                 {"BM_GroupDirtyCheck1000", "BM_UniqueIdSetCompare1000Reference"},
                                 {"BM_PickerAddByArrow10000", "BM_StandardItemAppend10000Reference"},
                                 {"BM_PickerAddByArrow10000", "BM_TreeToListMove10000Reference"},
                                 {"BM_GroupDirtyCheck10000", "BM_UniqueIdSetCompare10000Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
