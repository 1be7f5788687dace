// The layout editor's list: a 500-layout list text parsed and handed to the editor, through
// ParseLayoutList and GenLayoutList (records, sequence clean-up, one list item per layout with
// its roles and icon, the first layout selected into the form), beside jsoncpp parsing the same
// text and filling a bare QStandardItemModel with items of the same roles; the same pair at
// 10,000 layouts (rows "/10000"); the editor's own load of the live view's list from the layout
// store (BM_LoadLayoutListFromStore: the store's copy, records, list and selection; no parsing);
// and the list sorted by name with the pinned automatic layout
// (LayoutListProxyModel) beside the default QSortFilterProxyModel sort of the same rows.
// Printed: the times and their ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>
#include <map>
#include <string>

#include "apps/liveview/layouteditor/BaseLayoutEditor.h"
#include "apps/liveview/layouteditor/LayoutListProxyModel.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSortInfo.h"
#include "store/GlobalStore.h"
#include "webapi/Destructible.h"
#include "widget/itemview/BorvAddDelListViewModel.h"

#include "BenchRatioReporter.h"

namespace {

const int kLayouts = 500;
const int kManyLayouts = 10000;
const int kTypes[] = {1, 4, 6, 9, 16, 25, 0, -3};

// An editor whose full load is the list handed to it.
class BenchEditor : public BaseLayoutEditor
{
public:
    BenchEditor() : BaseLayoutEditor(LAYOUT_APP_LIVEVIEW, nullptr) {}
    void LoadLayout(bool) override {}
};

std::string ListText(int count)
{
    // Names from 1000 numbers at 500 layouts, from twice the count above that.
    const int names = std::max(1000, 2 * count);
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value layout(Json::objectValue);
        const int type = i == 0 ? 4 : kTypes[i % 8];
        layout["id"] = i;
        // Mixed case, so that the name order has case ties to break.
        layout["name"] =
            i == 0 ? "auto" : (i % 3 ? "Layout " : "layout ") + std::to_string((i * 7919LL) % names);
        layout["type"] = type;
        layout["camGrpId"] = -1;
        layout["isDefault"] = i == 17;
        layout["privilege"] = 3;
        layout["interval"] = 10;
        Json::Value channels(Json::arrayValue);
        if (type == 0 || type == -3) {
            for (int k = 1; k <= 4; ++k) {
                Json::Value step(Json::objectValue);
                step["itemType"] = 6;
                step["idOnHost"] = (i + k * 11) % count;
                step["location"] = k - 1;
                channels.append(step);
            }
        } else {
            for (int k = 0; k < type && k < 16; ++k) {
                Json::Value c(Json::objectValue);
                c["itemType"] = 0;
                c["location"] = k;
                c["idOnHost"] = 1 + k % 16;
                c["id"] = 1 + k % 16;
                c["crvId"] = 0;
                c["name"] = "Camera " + std::to_string(1 + k % 16);
                channels.append(c);
            }
        }
        layout["Channels"] = channels;
        list.append(layout);
    }
    return VTRYJson::Write(list, true);
}

const std::string &Text(int count = kLayouts)
{
    static std::map<int, std::string> texts;
    auto it = texts.find(count);
    if (it == texts.end()) {
        it = texts.emplace(count, ListText(count)).first;
    }
    return it->second;
}

// The rows both sorts order: the roles the editor's list items carry.
void FillModel(QStandardItemModel &model, const Json::Value &list)
{
    model.clear();
    const QPixmap icon(28, 28);
    int row = 0;
    for (const Json::Value &layout : list) {
        const QString name = QString::fromStdString(JsonIn(layout, "name", ""));
        auto *item = new QStandardItem;
        item->setData(QColor(JsonIn(layout, "isDefault", false) ? Qt::blue : Qt::black), Qt::ForegroundRole);
        item->setData(name, Qt::DisplayRole);
        item->setData(name == QLatin1String("auto"), BorvAddDelListViewModel::BORV_ROLE_PINNED);
        item->setData(QSize(0, 31), Qt::SizeHintRole);
        item->setData(icon, Qt::DecorationRole);
        item->setData(row, Qt::UserRole);
        item->setData(JsonIn(layout, "id", 0), BORV_SORT_ROLE_ID);
        item->setData(name, BORV_SORT_ROLE_NAME);
        item->setData(JsonIn(layout, "type", 0), BORV_SORT_ROLE_TYPE);
        model.setItem(row++, 0, item);
    }
}

void JsoncppAndItemModel(benchmark::State &state, int count)
{
    QStandardItemModel model;
    for (auto _ : state) {
        Json::Value list;
        VTRYJson::Parse(Text(count), list);
        FillModel(model, list);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void ParseAndGenLayoutList(benchmark::State &state, int count)
{
    BenchEditor editor;
    editor.SetInitSelectLayoutId(17);
    for (auto _ : state) {
        Json::Value list;
        VTRYJson::Parse(Text(count), list);
        // Handed over, as the editor's own load hands it the store's list.
        editor.LoadLayoutListByJson(std::move(list));
        if (editor.GetLayoutList().size() != count || editor.GetCurLayoutIdx() != 17) {
            state.SkipWithError("the list was not built");
        }
    }
}

void BM_JsoncppAndItemModel(benchmark::State &state)
{
    JsoncppAndItemModel(state, kLayouts);
}

void BM_LoadLayoutListFromStore(benchmark::State &state)
{
    Json::Value reply(Json::objectValue);
    VTRYJson::Parse(Text(), reply["layout"]);
    reply["sortInfo"] = "id,asc";
    GlobalStore::GetLayoutInfo()->LoadLiveviewLayoutListDone(true, reply, Json::Value(),
                                                             QSharedPointer<Destructible>());
    BenchEditor editor;
    editor.SetInitSelectLayoutId(17);
    for (auto _ : state) {
        editor.LoadLayoutList(false);
        if (editor.GetLayoutList().size() != kLayouts || editor.GetCurLayoutIdx() != 17) {
            state.SkipWithError("the list was not built");
        }
    }
}

void BM_ParseAndGenLayoutList(benchmark::State &state)
{
    ParseAndGenLayoutList(state, kLayouts);
}

template <class Proxy>
void Sort(benchmark::State &state)
{
    QStandardItemModel model;
    Json::Value list;
    VTRYJson::Parse(Text(), list);
    FillModel(model, list);
    for (auto _ : state) {
        Proxy proxy;
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy.setSortRole(BORV_SORT_ROLE_NAME);
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.index(0, 0).data().toString());
    }
}

void BM_DefaultProxySort(benchmark::State &state)
{
    Sort<QSortFilterProxyModel>(state);
}

void BM_LayoutListProxySort(benchmark::State &state)
{
    Sort<LayoutListProxyModel>(state);
}

BENCHMARK(BM_JsoncppAndItemModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndGenLayoutList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLayoutListFromStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultProxySort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutListProxySort)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JsoncppAndItemModel, 10000, kManyLayouts)
    ->Name("BM_JsoncppAndItemModel/10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseAndGenLayoutList, 10000, kManyLayouts)
    ->Name("BM_ParseAndGenLayoutList/10000")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiEnvironment::Init(false);
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ParseAndGenLayoutList", "BM_JsoncppAndItemModel"},
        {"BM_LayoutListProxySort", "BM_DefaultProxySort"},
        {"BM_ParseAndGenLayoutList/10000", "BM_JsoncppAndItemModel/10000"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
