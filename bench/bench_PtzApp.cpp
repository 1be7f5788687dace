// The PTZ app's list work beside bare Qt doing the same:
//  - filling the preset page from a "ListPreset" reply of 256 presets (the records, the rows
//    with their roles under the home-first sort, the home binding choice), beside a bare
//    QStandardItemModel under a sorted QSortFilterProxyModel plus a QComboBox taking the same
//    rows;
//  - Up then Down of a selected block of 32 rows in a 256-row included preset list (each row
//    taken out and put back one by one, reselected), beside QStandardItemModel taking the same
//    block out and putting it back (Qt 5's QStandardItemModel has no moveRows of its own).
// Two clicks at 10,000 rows, for the one-frame budget: picking a preset in a 10,000-preset list,
// and Up then Down of a 100-row block in a 10,000-row included list.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/ptz/PatrolListEditWidget.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/ptz/PtzAppPreset.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"

namespace {

Json::Value PresetReply(int count)
{
    Json::Value data(Json::objectValue);
    Json::Value &presets = data["presets"];
    for (int i = 0; i < count; ++i) {
        Json::Value preset(Json::objectValue);
        preset["id"] = (i * 7919) % count + 1;
        preset["name"] = "Preset " + std::to_string((i * 104729) % 100000);
        preset["position"] = i;
        preset["speed"] = 1 + i % 5;
        preset["type"] = i == 0 ? 1 : 0;
        presets.append(preset);
    }
    data["homeBindPosition"] = 3;
    return data;
}

PtzAppMain *Window()
{
    static PtzAppMain *window = [] {
        auto *made = new PtzAppMain(0, nullptr);
        Json::Value camera(Json::objectValue);
        camera["id"] = 2;
        camera["presetNum"] = 10000;
        camera["ptzHomeType"] = 6;
        camera["blPresetSpeed"] = true;
        camera["presetSortInfo"] = "name,asc";
        Json::Value data(Json::objectValue);
        data["cameras"].append(camera);
        made->ApplyCamInfo(data);
        return made;
    }();
    return window;
}

void BM_PresetPageFill256(benchmark::State &state)
{
    PtzAppPreset *page = Window()->GetPresetPage();
    const Json::Value reply = PresetReply(256);
    for (auto _ : state) {
        page->ListPresetBack(true, reply, Json::Value(), {});
        benchmark::DoNotOptimize(page->GetPanel()->GetRowCnt());
    }
}
BENCHMARK(BM_PresetPageFill256)->Unit(benchmark::kMicrosecond);

void BM_BarePresetRowsReference(benchmark::State &state)
{
    const Json::Value reply = PresetReply(256);
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(Qt::DisplayRole);
    proxy.sort(0, Qt::AscendingOrder);
    QComboBox box;
    for (auto _ : state) {
        model.clear();
        box.clear();
        box.addItem(QStringLiteral("Default"), -1);
        const Json::Value &presets = reply["presets"];
        QList<QStandardItem *> rows;
        for (Json::ArrayIndex i = 0; i < presets.size(); ++i) {
            const QString name = QString::fromStdString(presets[i]["name"].asString());
            auto *item = new QStandardItem(name);
            item->setToolTip(name);
            item->setData(int(i), Qt::UserRole);
            item->setData(presets[i]["position"].asInt(), Qt::UserRole + 1);
            item->setData(presets[i]["id"].asInt(), 1466);
            item->setData(name, 1467);
            rows << item;
            if (i == 1)
                box.insertSeparator(1);
            if (i >= 1)
                box.addItem(name, presets[i]["position"].asInt());
        }
        model.invisibleRootItem()->appendRows(rows);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_BarePresetRowsReference)->Unit(benchmark::kMicrosecond);

QList<PtzPresetInfo> Presets(int count)
{
    QList<PtzPresetInfo> out;
    for (int i = 0; i < count; ++i) {
        PtzPresetInfo info;
        info.name = QStringLiteral("Preset %1").arg(i);
        info.position = i;
        out << info;
    }
    return out;
}

void SelectBlock(PatrolListEditWidget &editor, int first, int count)
{
    QAbstractItemView *view = editor.GetIncludedList();
    view->clearSelection();
    for (int row = first; row < first + count; ++row)
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
}

void UpDown(benchmark::State &state, int rows, int block)
{
    PatrolListEditWidget editor;
    editor.SetSelectionMode(QAbstractItemView::ExtendedSelection);
    editor.UpdateIncludedPresetList(Presets(rows));
    SelectBlock(editor, rows / 2, block);
    for (auto _ : state) {
        editor.SlotBtnUpClicked();
        editor.SlotBtnDownClicked();
        benchmark::DoNotOptimize(editor.GetIncludedRowCnt());
    }
}

void BM_IncludedBlockUpDown256(benchmark::State &state)
{
    UpDown(state, 256, 32);
}
BENCHMARK(BM_IncludedBlockUpDown256)->Unit(benchmark::kMicrosecond);

void BM_BareBlockMoveReference(benchmark::State &state)
{
    QStandardItemModel model;
    for (int i = 0; i < 256; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("Preset %1").arg(i)));
    const int first = 128;
    const int block = 32;
    for (auto _ : state) {
        // Up: the row above the block goes below it; Down: back again.
        QList<QStandardItem *> above = model.takeRow(first - 1);
        model.insertRow(first - 1 + block, above);
        QList<QStandardItem *> below = model.takeRow(first - 1 + block);
        model.insertRow(first - 1, below);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareBlockMoveReference)->Unit(benchmark::kMicrosecond);

void BM_IncludedBlockUpDown10000(benchmark::State &state)
{
    UpDown(state, 10000, 100);
}
BENCHMARK(BM_IncludedBlockUpDown10000)->Unit(benchmark::kMillisecond);

void BM_PresetPick10000(benchmark::State &state)
{
    PtzAppPreset *page = Window()->GetPresetPage();
    page->ListPresetBack(true, PresetReply(10000), Json::Value(), {});
    QAbstractItemView *view = page->GetPanel()->GetListView();
    int row = 1;
    for (auto _ : state) {
        const QModelIndex index = view->model()->index(row, 0);
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        page->SlotItemSelected(index);
        row = row % 9000 + 97;
    }
}
BENCHMARK(BM_PresetPick10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_PresetPageFill256", "BM_BarePresetRowsReference"},
                                 {"BM_IncludedBlockUpDown256", "BM_BareBlockMoveReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
