// Global stores at 10,000 devices: server-list lookups by id and by name, camera lookups in a
// source set by id and by name, camera record parsing, and the merge of a 10,000-record push
// update (beside a merge that searches the stored list for every update).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/GblStoreUtils.h"

namespace {
// Times lookups, parsing and merging on made-up data sets of 10,000 records. Builder functions
// produce JSON server and camera records with ids from 1 upward. Two function-local statics turn
// these into a filled server list and a filled camera source, which the lookup benchmarks share,
// so filling happens once and outside the timed loops. The merge benchmarks instead copy their
// stored records afresh for each iteration, because a merge changes them in place.
const int kCount = 10000;

// The record with id i sits at index i - 1. Every fifth one has status 3 and the rest 0; the
// address splits i into two bytes, so id 10000 gets 10.0.39.16.
Json::Value ServerRecords(int count)
{
    Json::Value list(Json::arrayValue);
    for (int i = 1; i <= count; ++i) {
        Json::Value r;
        r["id"] = i;
        r["name"] = "Server " + std::to_string(i);
        r["ip"] = "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256);
        r["status"] = i % 5 == 0 ? 3 : 0;
        r["enable"] = true;
        r["accessToken"] = "token-" + std::to_string(i);
        list.append(r);
    }
    return list;
}

// The camera's own id and its id on the recording server differ on purpose of matching: record 5
// has owner 1 and server-side id 100005.
Json::Value CameraRecord(int i)
{
    Json::Value r;
    r["id"] = i;
    r["name"] = "Camera " + std::to_string(i);
    r["ownerCrvId"] = i % 4;
    r["camIdOnRecServer"] = i + 100000;
    r["host"] = "192.168.1.1";
    r["vendor"] = "Vendor";
    r["model"] = "Model";
    r["camStatus"] = 1;
    r["camVideoType"] = "H.264";
    r["analyticsObjSize"] = 10;
    r["stm_info"]["profile"] = 1;
    return r;
}

// The list is filled through its update slot, with the records nested under the path built here.
// The benchmark library may call a benchmark function several times, and the flag keeps later
// calls from sending the records again. Callers share one mutable list, so a change made by one
// benchmark would reach the others.
BorvServerList &FilledServerList()
{
    static BorvServerList list;
    static bool filled = false;
    if (!filled) {
        Json::Value msg;
        msg["crvRecord"]["updData"]["data"]["slavecrv"] = ServerRecords(kCount);
        list.SlotWebSocketUpdate(static_cast<WEBSOCKET_MSG_CMD>(14), msg);
        filled = true;
    }
    return list;
}

const BorvSrcInfo &FilledSource()
{
    static BorvSrcInfo src(QStringLiteral("All"));
    // The empty list itself serves as the not-yet-filled mark.
    if (src.cameras.isEmpty()) {
        for (int i = 1; i <= kCount; ++i) {
            BorvDevInfo dev;
            dev.ParseCamJson(CameraRecord(i));
            src.cameras.append(dev);
        }
    }
    return src;
}

void BM_ServerLookupById(benchmark::State &state)
{
    BorvServerList &list = FilledServerList();
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.GetServerInfo(id).GetPort());
        // Steps through the ids by 7 and wraps: 1, 8, 15 and so on to 9997, 10004, then 11. Ids
        // 10001 to 10006 can occur and match no record.
        id = id % kCount + 7;
    }
}
BENCHMARK(BM_ServerLookupById);

void BM_ServerNameById(benchmark::State &state)
{
    BorvServerList &list = FilledServerList();
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.GetServName(id, true, true));
        id = id % kCount + 7;
    }
}
BENCHMARK(BM_ServerNameById);

void BM_ServerNormalByName(benchmark::State &state)
{
    BorvServerList &list = FilledServerList();
    // Built before the loop so that formatting the name is not timed. The name is "Server 5000", a
    // record from the middle of the list with status 3.
    const QString name = QStringLiteral("Server %1").arg(kCount / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.IsRecServNormal(name));
    }
}
BENCHMARK(BM_ServerNormalByName);

void BM_ServerMatchByText(benchmark::State &state)
{
    BorvServerList &list = FilledServerList();
    QList<int> ids;
    for (auto _ : state) {
        list.GetMatchServerList(QStringLiteral("server 99"), ids);
        benchmark::DoNotOptimize(ids.size());
    }
}
BENCHMARK(BM_ServerMatchByText);

void BM_SourceCameraById(benchmark::State &state)
{
    const BorvSrcInfo &src = FilledSource();
    int id = 1;
    for (auto _ : state) {
        const BorvDevInfo *found = nullptr;
        // Cameras lie in id order, so finding id n compares n entries, and an id above 10000 walks
        // the whole list.
        for (const BorvDevInfo &dev : src.cameras) {
            if (dev.id == id) {
                found = &dev;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        id = id % kCount + 7;
    }
}
BENCHMARK(BM_SourceCameraById);

void BM_SourceCameraByName(benchmark::State &state)
{
    const BorvSrcInfo &src = FilledSource();
    int id = 1;
    for (auto _ : state) {
        // The name changes with each pass, so its formatting is part of the measured time.
        const QString name = QStringLiteral("Camera %1").arg(id);
        const BorvDevInfo *found = nullptr;
        for (const BorvDevInfo &dev : src.cameras) {
            if (dev.name == name) {
                found = &dev;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        id = id % kCount + 7;
    }
}
BENCHMARK(BM_SourceCameraByName);

void BM_ParseCameraRecords(benchmark::State &state)
{
    Json::Value items(Json::arrayValue);
    for (int i = 1; i <= kCount; ++i) {
        items.append(CameraRecord(i));
    }
    for (auto _ : state) {
        QList<BorvDevInfo> cameras;
        // Reserving up front keeps regrowth of the list out of the parsing cost.
        cameras.reserve(kCount);
        for (const Json::Value &item : items) {
            BorvDevInfo dev;
            dev.ParseCamJson(item);
            cameras.append(dev);
        }
        benchmark::DoNotOptimize(cameras.size());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ParseCameraRecords)->Unit(benchmark::kMillisecond);

Json::Value UpdateList()
{
    Json::Value upd(Json::arrayValue);
    // Descending order puts the new ids first: 20000 down to 10002 are absent from the store, then
    // 10000 down to 2 are present.
    for (int i = kCount; i >= 1; --i) {
        Json::Value r;
        r["id"] = i * 2;  // half of them stored, half new
        r["status"] = 1;
        upd.append(r);
    }
    return upd;
}

void BM_MergeUpdate10k(benchmark::State &state)
{
    const Json::Value stored = ServerRecords(kCount);
    const Json::Value upd = UpdateList();
    Json::Value del(Json::arrayValue);
    for (int i = 1; i <= 100; ++i) {
        // The id is set through the reference append returns, so it lands in the stored element.
        // The ids are 3 to 300, and the even ones among them also occur in the updates.
        del.append(Json::Value(Json::objectValue))["id"] = i * 3;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs an unmerged store, and the copy is made while the clock is stopped.
        Json::Value store = stored;
        QList<int> updated;
        QList<int> deleted;
        state.ResumeTiming();
        GblStoreUtils::MergeUpdateData(store, updated, deleted, upd, del, "id");
        benchmark::DoNotOptimize(store.size());
        state.PauseTiming();  // freeing the merged list is not part of the merge
        store = Json::Value();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_MergeUpdate10k)->Unit(benchmark::kMillisecond);

// The same merge with a walk of the stored ids for every update, for comparison.
void BM_MergeUpdate10kLinearSearch(benchmark::State &state)
{
    const Json::Value stored = ServerRecords(kCount);
    const Json::Value upd = UpdateList();
    for (auto _ : state) {
        state.PauseTiming();
        Json::Value store = stored;
        state.ResumeTiming();
        // Entry n of ids holds the id of store element n, which lets a found position index the
        // store directly. Both must therefore grow together when a record is appended.
        QList<int> ids;
        for (const Json::Value &r : store) {
            ids.append(r["id"].asInt());
        }
        for (const Json::Value &r : upd) {
            const int id = r["id"].asInt();
            // A miss walks the whole list, which grows from 10,000 to 14,999 entries over the
            // 5,000 new ids.
            const int pos = ids.indexOf(id);
            if (pos < 0) {
                store.append(r);
                ids.append(id);
            } else {
                store[pos] = VTRYJson::Apply(store[pos], r, true);
            }
        }
        benchmark::DoNotOptimize(store.size());
        state.PauseTiming();
        store = Json::Value();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_MergeUpdate10kLinearSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
