// The server chooser table's refresh beside bare Qt doing the same: a 500-server
// "SlavedsList" "Load" reply (typed members; a tenth of the servers failed over, a tenth of
// another status) turned into the table's rows, their enabling and icons, and the selection
// restored on the server chosen before, beside a bare QStandardItemModel taking the same three
// texts and two roles per row from raw member reads. CPU time is compared; the ratio
// (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>

#include <json/json.h>

#include <string>

#include "BenchRatioReporter.h"
#include "apps/camera/picker/ServerTable.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

constexpr int kServers = 500;
constexpr int kChosenRow = 321;

Json::Value Reply()
{
    Json::Value data(Json::objectValue);
    Json::Value &list = data["slaveds"] = Json::Value(Json::arrayValue);
    for (int n = 0; n < kServers; ++n) {
        Json::Value s(Json::objectValue);
        s["id"] = n + 1;
        s["name"] = "Recording server " + std::to_string(n + 1) + " of the north site";
        s["ip"] = "10.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
        s["crv_model"] = n % 2 == 0 ? "CRV-1600" : "CRV-920";
        s["status"] = n % 10 == 3 ? 1 : 0;
        s["slave_mode"] = 0;
        s["failoverStatus"] = n % 10 == 7 ? 2 : 0;
        s["max_cam_num"] = 64;
        s["curr_dev_num"] = n % 64;
        list.append(s);
    }
    data["total"] = kServers;
    return data;
}

void BM_ServerTableRefresh(benchmark::State &state)
{
    const Json::Value reply = Reply();
    ServerTable table(nullptr, SERVER_TABLE_SELECT);
    table.Refresh();
    table.SlaveCrvCallback(true, reply, Json::Value(), QSharedPointer<Destructible>());
    table.SlotRowSelected(table.GetModel()->index(kChosenRow, 0));
    const int chosen = table.GetSelectedCrvId();
    for (auto _ : state) {
        table.Refresh();
        table.SlaveCrvCallback(true, reply, Json::Value(), QSharedPointer<Destructible>());
        if (table.GetSelectedCrvId() != chosen)
            state.SkipWithError("the selection was not restored");
    }
}
BENCHMARK(BM_ServerTableRefresh)->Unit(benchmark::kMillisecond);

void BM_BareModelReference(benchmark::State &state)
{
    const Json::Value reply = Reply();
    QStandardItemModel model;
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        for (const Json::Value &s : reply["slaveds"]) {
            if (s["status"].asInt() != 0 || s["slave_mode"].asInt() != 0)
                continue;
            auto *radio = new QStandardItem;
            radio->setData(s["id"].asInt(), 257);
            radio->setData(s["max_cam_num"].asInt() - s["curr_dev_num"].asInt(), 258);
            auto *name = new QStandardItem(QStringLiteral("%1[%2]").arg(QString::fromStdString(s["name"].asString()),
                                                                       QString::fromStdString(s["crv_model"].asString())));
            auto *ip = new QStandardItem(QString::fromStdString(s["ip"].asString()));
            model.appendRow({radio, name, ip});
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareModelReference)->Unit(benchmark::kMillisecond);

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
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{{"BM_ServerTableRefresh", "BM_BareModelReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
