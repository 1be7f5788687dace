// The live view's turning of a layout's JSON into its displayed configuration: PrepareNewLayoutConf
// of a 64-channel layout taken from a 500-layout list (the list parsed from its text, the layout
// looked up by id, its channels completed from the source store and read into channel records),
// beside jsoncpp parsing the same list text alone. Printed: both times and their ratio.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

#include "BenchRatioReporter.h"

namespace {

const int kLayouts = 500;
const int kTarget = 250;

std::string ListText()
{
    Json::Value list(Json::arrayValue);
    for (int id = 1; id <= kLayouts; ++id) {
        Json::Value layout(Json::objectValue);
        layout["id"] = id;
        layout["name"] = "Layout " + std::to_string(id);
        layout["type"] = 64;
        layout["camGrpId"] = -1;
        layout["customPosList"] = Json::Value(Json::arrayValue);
        Json::Value channels(Json::arrayValue);
        for (int k = 0; k < 64; ++k) {
            Json::Value c(Json::objectValue);
            c["itemType"] = 0;
            c["location"] = k;
            c["idOnHost"] = 1 + k % 16;
            c["id"] = 1 + k % 16;
            c["crvId"] = 0;
            c["name"] = "Camera " + std::to_string(1 + k % 16);
            channels.append(c);
        }
        layout["Channels"] = channels;
        list.append(layout);
    }
    return VTRYJson::Write(list, true);
}

const std::string &Text()
{
    static const std::string text = ListText();
    return text;
}

void BM_JsoncppParse(benchmark::State &state)
{
    for (auto _ : state) {
        Json::Value list;
        VTRYJson::Parse(Text(), list);
        benchmark::DoNotOptimize(list);
    }
}

void BM_PrepareNewLayoutConf(benchmark::State &state)
{
    for (auto _ : state) {
        Json::Value list;
        VTRYJson::Parse(Text(), list);
        Json::Value layout = list[static_cast<Json::ArrayIndex>(kTarget - 1)];
        LayoutConf conf;
        LiveviewWidget::PrepareNewLayoutConf(layout, conf);
        if (conf.channels.size() != 64) {
            state.SkipWithError("not every channel was read");
        }
        benchmark::DoNotOptimize(conf);
    }
}

BENCHMARK(BM_JsoncppParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareNewLayoutConf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    LiveviewBridge::Install();
    Json::Value cams;
    cams["cameras"] = Json::Value(Json::arrayValue);
    for (int id = 1; id <= 16; ++id) {
        Json::Value c(Json::objectValue);
        c["id"] = id;
        c["name"] = "Camera " + std::to_string(id);
        c["camStatus"] = 1;
        c["isStatusUnrecognized"] = false;
        cams["cameras"].append(c);
    }
    GlobalStore::GetSrcList()->UpdateCamList(cams, true);
    Text();  // the list is made once, outside either measured loop
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_PrepareNewLayoutConf", "BM_JsoncppParse"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
