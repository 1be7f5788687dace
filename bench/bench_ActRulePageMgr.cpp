// The rule editor's page manager over 2,000 cached cameras (1,000 on each of two recording
// servers), beside bare std::map work on the same records:
//  - GetCamNameIdList of one server for the event page, beside a walk of a std::map of the same
//    records building the same (name, id) pairs;
//  - GetCamCap of every camera, beside std::map::find of every key with a copy of the record.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <json/json.h>

#include <map>

#include "BenchRatioReporter.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace {

constexpr int kPerServer = 1000;
const int kServers[] = {3, 5};

Json::Value Camera(int crvId, int n)
{
    Json::Value camera(Json::objectValue);
    camera["id"] = crvId * 10000 + n;
    camera["camIdOnRecServer"] = n + 1;
    camera["ownerCrvId"] = crvId;
    camera["name"] = "Camera " + std::to_string(n + 1) + " of server " + std::to_string(crvId);
    camera["presetNum"] = n % 3;
    camera["isPTZ"] = n % 3 != 0;
    camera["audioOut"] = true;
    camera["diNum"] = 2;
    camera["doNum"] = 1;
    return camera;
}

Json::Value Reply()
{
    Json::Value data(Json::objectValue);
    for (int crvId : kServers) {
        for (int n = 0; n < kPerServer; ++n) {
            data["cameras"].append(Camera(crvId, n));
        }
    }
    return data;
}

struct Fixture
{
    QWidget parent;
    ActRulePageMgr mgr{&parent, Json::Value(Json::arrayValue), QString()};
    std::map<int, std::map<int, Json::Value>> bare;

    Fixture()
    {
        const Json::Value reply = Reply();
        mgr.CamListBack(true, reply, Json::Value(), QSharedPointer<Destructible>(new IdHolder(0)));
        for (const Json::Value &camera : reply["cameras"]) {
            bare[camera["ownerCrvId"].asInt()][camera["camIdOnRecServer"].asInt()] = camera;
        }
    }
};

Fixture &Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_CamNameIdList(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state) {
        const ActRuleNameIdList list = f.mgr.GetCamNameIdList(3, ACTRULE_PAGE_EVENT);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_CamNameIdList)->Unit(benchmark::kMicrosecond);

void BM_BareMapWalkReference(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state) {
        QList<QPair<QString, int>> list;
        for (const auto &entry : f.bare.at(3)) {
            list << qMakePair(QString::fromStdString(entry.second["name"].asString()),
                              entry.second["camIdOnRecServer"].asInt());
        }
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_BareMapWalkReference)->Unit(benchmark::kMicrosecond);

void BM_CamCapEveryCamera(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state) {
        int found = 0;
        for (int crvId : kServers) {
            for (int key = 1; key <= kPerServer; ++key) {
                Json::Value cap;
                found += f.mgr.GetCamCap(crvId, key, cap) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CamCapEveryCamera)->Unit(benchmark::kMicrosecond);

void BM_BareMapFindsReference(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state) {
        int found = 0;
        for (int crvId : kServers) {
            const auto server = f.bare.find(crvId);
            for (int key = 1; key <= kPerServer; ++key) {
                const auto camera = server->second.find(key);
                if (camera != server->second.end()) {
                    Json::Value cap = camera->second;
                    found += cap.isObject() ? 1 : 0;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BareMapFindsReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_CamNameIdList", "BM_BareMapWalkReference"},
                                 {"BM_CamCapEveryCamera", "BM_BareMapFindsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
