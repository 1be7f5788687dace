// The two-list camera picker and the camera group editor on 1,000 cameras of the host (the kit's
// test support fills the stores), beside bare Qt:
//  - adding 1,000 cameras selected in the source tree with the right arrow (rows made, the chosen
//    ids noted, the tree filtered again so they hide), against appending 1,000 QStandardItems of
//    the same text to a bare QStandardItemModel, and against the same action with plain Qt (a
//    QTreeWidget's selected rows made into QStandardItems with the picker rows' roles, appended
//    to a shown QListView's model, hidden in the tree and the selection cleared);
//  - the group editor's dirty check with the group's 1,000 cameras in the picker in another
//    order (both lists sorted by unique id and compared), against comparing the QSets of the two
//    lists' unique ids.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QSet>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

#include <json/json.h>

#include <algorithm>
#include <cstdio>

#include "BenchRatioReporter.h"
#include "apps/camera/CamGroupCamSelectWidget.h"
#include "apps/camera/SelectedCamRoles.h"
#include "apps/cameragroup/CameraGroupApp.h"
#include "core/DpiInfo.h"
#include "store/BorvDevInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "store/standin/EmapUtils.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

constexpr int kCameras = 1000;

CamGroupCamSelectWidget *Picker()
{
    static CamGroupCamSelectWidget *picker = nullptr;
    if (!picker) {
        picker = new CamGroupCamSelectWidget(nullptr, SRC_LIST_MODE_CAM_SELECT);
        picker->resize(900, 700);
        picker->show();
    }
    return picker;
}

void BM_PickerAddByArrow1000(benchmark::State &state)
{
    CamGroupCamSelectWidget *picker = Picker();
    BorvSrcTreeWidget *tree = picker->GetCamSrcListWidget()->GetTree();
    for (auto _ : state) {
        state.PauseTiming();
        picker->ClearSelectedCamList();
        int selected = 0;
        for (QTreeWidgetItem *row : tree->GetAllTreeItems()) {
            if (row->data(COL_TYPE, Qt::EditRole).toInt() == EMAP_ITEM_CAMERA) {
                row->setSelected(true);
                ++selected;
            }
        }
        state.ResumeTiming();
        picker->SlotBtnRightArrowClicked();
        benchmark::DoNotOptimize(selected);
    }
    if (picker->GetSelectedCamList().size() != kCameras)
        state.SkipWithError("the tree did not offer every camera");
}
BENCHMARK(BM_PickerAddByArrow1000)->Unit(benchmark::kMillisecond);

void BM_StandardItemAppend1000Reference(benchmark::State &state)
{
    QStandardItemModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model.removeRows(0, model.rowCount());
        state.ResumeTiming();
        for (int i = 1; i <= kCameras; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Camera %1").arg(i)));
    }
}
BENCHMARK(BM_StandardItemAppend1000Reference)->Unit(benchmark::kMillisecond);

// The same action with plain Qt: a QTreeWidget of the picker tree's shape (its rows, children and
// column count, camera rows selected), a shown QListView over a QStandardItemModel. Timed: the
// tree's selected items read, a row made per camera with the roles a picker row holds, the rows
// appended at once, the cameras hidden in the tree and its selection cleared.
void BM_TreeToListMove1000Reference(benchmark::State &state)
{
    BorvSrcTreeWidget *source = Picker()->GetCamSrcListWidget()->GetTree();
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
            row->setSelected(true);
        }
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
    if (model.rowCount() != kCameras)
        state.SkipWithError("the tree did not offer every camera");
}
BENCHMARK(BM_TreeToListMove1000Reference)->Unit(benchmark::kMillisecond);

Json::Value GroupReply(bool reversed)
{
    Json::Value reply;
    Json::Value &group = reply["data"][0];
    group["id"] = 1;
    group["name"] = "All cameras";
    group["camList"] = Json::Value(Json::arrayValue);
    for (int n = 0; n < kCameras; ++n) {
        const int i = reversed ? kCameras - n : n + 1;
        Json::Value camera;
        camera["id"] = i;
        camera["crvId"] = i % 3;
        camera["camIdOnRecServer"] = i % 3 == 0 ? 0 : 1000 + i;
        camera["name"] = "Camera " + std::to_string(i);
        group["camList"].append(camera);
    }
    return reply;
}

QList<BorvDevInfo> Cameras(bool reversed)
{
    QList<BorvDevInfo> cameras;
    CameraGroupApp::JsonToCamInfoList(GroupReply(reversed)["data"][0]["camList"], cameras);
    return cameras;
}

void BM_GroupDirtyCheck1000(benchmark::State &state)
{
    CameraGroupApp app(0, nullptr);
    app.LoadCamGroupBack(true, GroupReply(false), Json::Value(), nullptr);
    // The same cameras in the reverse order: not a change, but every pair is compared.
    app.GetPicker()->UpdateSelectedCamList(Cameras(true));
    bool dirty = true;
    for (auto _ : state) {
        dirty = app.IsDirty();
        benchmark::DoNotOptimize(dirty);
    }
    if (dirty)
        state.SkipWithError("the reordered cameras counted as a change");
}
BENCHMARK(BM_GroupDirtyCheck1000)->Unit(benchmark::kMicrosecond);

void BM_UniqueIdSetCompare1000Reference(benchmark::State &state)
{
    const QList<BorvDevInfo> stored = Cameras(false);
    const QList<BorvDevInfo> chosen = Cameras(true);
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
BENCHMARK(BM_UniqueIdSetCompare1000Reference)->Unit(benchmark::kMicrosecond);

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
    SrcTreeFixture::FillLarge(kCameras, 0, 0);
    FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 0);
    dialog.show();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_PickerAddByArrow1000", "BM_StandardItemAppend1000Reference"},
                                 {"BM_PickerAddByArrow1000", "BM_TreeToListMove1000Reference"},
                                 {"BM_GroupDirtyCheck1000", "BM_UniqueIdSetCompare1000Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
