// The camera capability model's costs: parsing the richest capability reply of the simulator's
// model database (the multi-stream model with two codecs, bitrate lists and constraint rules) into
// the six records, next to jsoncpp parsing the same text alone; and a new model-database source
// seeding its cache from 2,000 preloaded capabilities (what a camera editor does when it opens:
// the list is filed once per preload list and shared by every source after), and the first
// source over a new list (the filing itself), each next to inserting the same vendor, model and
// firmware keys into a bare QHash. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTranslator>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/Destructible.h"

namespace {

constexpr int kPreloaded = 2000;

Json::Value Fixture()
{
    QFile file(QStringLiteral(VANTORY_SIM_DIR "/data/camera_cap.json"));
    Json::Value fixture;
    if (!file.open(QIODevice::ReadOnly) || VTRYJson::Parse(file.readAll().toStdString(), fixture) != 0)
        qFatal("camera_cap.json does not load");
    return fixture;
}

// {"result": 0, "camCap": [the multi-stream model]} as the server sends it.
std::string RichestReply()
{
    Json::Value reply(Json::objectValue);
    reply["result"] = 0;
    Json::Value cap = Fixture()["models"][0u]["cap"];
    cap["id"] = "Korvix KX-210|default_firmware";
    reply["camCap"].append(cap);
    return VTRYJson::Write(reply);
}

struct Keys
{
    QString vendor, model, firmware;
};

// 2,000 capabilities of 50 vendors (some with a blank), from the fixture's models in turn.
QList<Keys> LoadPreload()
{
    const Json::Value models = Fixture()["models"];
    Json::Value reply(Json::objectValue);
    reply["cameraModel"] = Json::arrayValue;
    reply["camCap"] = Json::arrayValue;
    QList<Keys> keys;
    Json::ArrayIndex source = 0;
    for (int i = 0; i < kPreloaded; ++i) {
        while (!models[source % models.size()].isMember("cap"))
            ++source;
        Json::Value cap = models[source++ % models.size()]["cap"];
        const Keys k{QStringLiteral("Vendor %1").arg(i % 50), QStringLiteral("Model %1").arg(i),
                     i % 3 ? QString() : QStringLiteral("1.%1").arg(i % 7)};
        cap["id"] =
            (k.vendor + QLatin1Char(' ') + k.model + (k.firmware.isEmpty() ? QString() : "|" + k.firmware))
                .toStdString();
        reply["camCap"].append(cap);
        Json::Value model(Json::objectValue);
        model["vendor"] = k.vendor.toStdString();
        model["model_no"] = k.model.toStdString();
        reply["cameraModel"].append(model);
        keys.append(k);
    }
    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    vendors->Reset();
    vendors->PreloadCallback(true, reply, Json::Value(), QSharedPointer<Destructible>());
    return keys;
}

void BM_ParseCamJsonRichest(benchmark::State &state)
{
    Json::Value reply;
    VTRYJson::Parse(RichestReply(), reply);
    UpnpCapInfo info;
    CapRefreshParams keys;
    keys.vendor = QStringLiteral("Korvix");
    keys.model = QStringLiteral("KX-210");
    keys.firmware = QStringLiteral("default_firmware");
    info.LoadParams(keys);
    info.CapCallback(true, reply, Json::Value(), {});
    for (auto _ : state) {
        info.ParseCamJson();
        benchmark::DoNotOptimize(info.GetCamDeviceCap()->videoCapList.size());
    }
}
BENCHMARK(BM_ParseCamJsonRichest)->Unit(benchmark::kMicrosecond);

void BM_JsoncppParseRichestReference(benchmark::State &state)
{
    const std::string text = RichestReply();
    for (auto _ : state) {
        Json::Value reply;
        VTRYJson::Parse(text, reply);
        benchmark::DoNotOptimize(reply.size());
    }
}
BENCHMARK(BM_JsoncppParseRichestReference)->Unit(benchmark::kMicrosecond);

void BM_PreloadCap2000(benchmark::State &state)
{
    LoadPreload();
    for (auto _ : state) {
        UpnpCapInfo info;
        info.PreloadCap(GlobalStore::GetCamVendorInfo());
        benchmark::DoNotOptimize(&info);
    }
}
BENCHMARK(BM_PreloadCap2000)->Unit(benchmark::kMicrosecond);

// The first source over a list: it files the list (the filed form dropped before each run, as a
// change of the list drops it).
void BM_PreloadCap2000FirstSource(benchmark::State &state)
{
    LoadPreload();
    for (auto _ : state) {
        state.PauseTiming();
        GlobalStore::GetCamVendorInfo()->SetFiledPreload(nullptr);
        state.ResumeTiming();
        UpnpCapInfo info;
        info.PreloadCap(GlobalStore::GetCamVendorInfo());
        benchmark::DoNotOptimize(&info);
    }
}
BENCHMARK(BM_PreloadCap2000FirstSource)->Unit(benchmark::kMicrosecond);

void BM_QHashKeysReference(benchmark::State &state)
{
    const QList<Keys> keys = LoadPreload();
    for (auto _ : state) {
        QHash<QString, QHash<QString, QHash<QString, int>>> cache;
        for (const Keys &k : keys)
            cache[k.vendor][k.model][k.firmware] = 1;
        benchmark::DoNotOptimize(cache.size());
    }
}
BENCHMARK(BM_QHashKeysReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    StrTable::InitStrTable();
    QTranslator english;
    english.load(QStringLiteral(":/enu.qm"));
    QCoreApplication::installTranslator(&english);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ParseCamJsonRichest", "BM_JsoncppParseRichestReference"},
                                 {"BM_PreloadCap2000", "BM_QHashKeysReference"},
                                 {"BM_PreloadCap2000FirstSource", "BM_QHashKeysReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
