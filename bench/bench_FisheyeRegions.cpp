// The fisheye dewarping window's region list beside bare Qt doing the same: loading a "Load"
// reply of 500 regions into the window's panel (the bounded reader, the rows with their roles
// under the panel's sort, the first row shown) and painting the visible rows with the region
// delegate (type icon and name), beside a bare QListView with a QStyledItemDelegate taking the
// same 500 names and icons and painting its visible rows.
// CPU time is compared; the pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/fisheye/FisheyeApp.h"
#include "apps/fisheye/FisheyeRegionReader.h"
#include "apps/fisheye/FisheyeRegionListDelegate.h"
#include "core/DpiInfo.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"

namespace {

constexpr int kRegions = 500;

Json::Value RegionReply()
{
    Json::Value data(Json::objectValue);
    Json::Value &list = data["feRegionList"];
    for (int i = 0; i < kRegions; ++i) {
        Json::Value region(Json::objectValue);
        const int type = i % FisheyeRegionReader::kDewarpTypes;
        region["id"] = i + 1;
        region["name"] = "Region " + std::to_string((i * 7919) % 100000);
        region["type"] = type;
        for (const FisheyeSubregionInfo &view : FisheyeRegionReader::DefaultSubviews(type)) {
            Json::Value pane(Json::objectValue);
            pane["type"] = view.type;
            pane["posX"] = view.posX;
            pane["posY"] = view.posY;
            pane["zoom"] = view.zoom;
            region["regions"].append(pane);
        }
        list.append(region);
    }
    return data;
}

FisheyeApp *Window()
{
    static FisheyeApp *window = [] {
        auto *made = new FisheyeApp(0, nullptr);
        made->show();
        return made;
    }();
    return window;
}

void BM_RegionListLoad500(benchmark::State &state)
{
    const Json::Value reply = RegionReply();
    QWidget *viewport = Window()->GetPanel()->GetListView()->viewport();
    QPixmap canvas(viewport->size());
    for (auto _ : state) {
        Window()->ApplyRegionList(reply);
        viewport->render(&canvas);
    }
    state.counters["rows"] = Window()->GetPanel()->GetRowCnt();
}
BENCHMARK(BM_RegionListLoad500)->Unit(benchmark::kMillisecond);

void BM_BareRegionListReference(benchmark::State &state)
{
    const Json::Value reply = RegionReply();
    QListView view;
    view.resize(Window()->GetPanel()->GetListView()->viewport()->size());
    view.setItemDelegate(new QStyledItemDelegate(&view));
    view.setIconSize(QSize(FisheyeRegionListDelegate::kIconSize, FisheyeRegionListDelegate::kIconSize));
    view.show();
    QStandardItemModel model;
    view.setModel(&model);
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::FISHEYE_APP_ICON_INDICATOR);
    QList<QIcon> icons;
    for (int type = 0; type < FisheyeRegionReader::kDewarpTypes; ++type) {
        icons << QIcon(path.arg(FisheyeRegionListDelegate::IconName(type), QStringLiteral("normal")));
    }
    QPixmap canvas(view.viewport()->size());
    for (auto _ : state) {
        model.clear();
        QList<QStandardItem *> rows;
        for (const Json::Value &region : reply["feRegionList"]) {
            auto *item = new QStandardItem(icons.at(region["type"].asInt()), QString::fromStdString(region["name"].asString()));
            item->setSizeHint(QSize(0, 40));
            rows << item;
        }
        for (QStandardItem *item : rows) {
            model.appendRow(item);
        }
        view.setCurrentIndex(model.index(0, 0));
        view.viewport()->render(&canvas);
    }
}
BENCHMARK(BM_BareRegionListReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{{"BM_RegionListLoad500", "BM_BareRegionListReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
