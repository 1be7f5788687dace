// The source list at 10,000 cameras: the indexed lookups (GetCamInfo by id on host and by id on
// a recording server, GetCamIdOnHost, GetIOPortInfo, IsCamExist) beside a QHash lookup of the
// same keys; a 1,000-camera "camUpdate" merged into the list beside parsing the same records
// alone; and 10,000 cameras loaded from the simulator in one request beside four parts.
// Each pair's ratio (project / reference) is printed after the run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QTimer>

#include <cstdio>
#include <map>

#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {
// kUpdate * 10 equals kCount, so the renamed ids 10, 20 ... 10,000 all exist in the full list.
const int kCount = 10000;
const int kUpdate = 1000;

// Owner 0 is the host, where both ids are the same; the other owners use the id plus 100,000.
// Camera 7 belongs to server 3 with id 100007 and host 10.0.0.7. Cameras 1 to 10,000 all get
// different host addresses, which the lookup by host relies on.
Json::Value CameraRecord(int i, const std::string &name)
{
    Json::Value r;
    r["id"] = i;
    r["name"] = name;
    r["ownerCrvId"] = i % 4;
    r["camIdOnRecServer"] = i % 4 ? i + 100000 : i;
    r["host"] = "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250);
    r["port"] = 80;
    r["vendor"] = "Vendor";
    r["model"] = "Model";
    r["camStatus"] = 1;
    r["camVideoType"] = "H.264";
    r["isStatusUnrecognized"] = false;
    // Every tenth camera gets one I/O port. BM_GetIOPortInfo steps through just these ids.
    if (i % 10 == 0) {
        r["io_list"].append(Json::Value(Json::objectValue));
        // The index is written 0u because a plain 0 could also be read as a null string key of
        // Json::Value.
        r["io_list"][0u]["idx"] = 0;
        r["io_list"][0u]["name"] = "DI";
    }
    return r;
}

Json::Value CameraList(int count)
{
    Json::Value data;
    Json::Value &list = data["cameras"];
    // Ids start at 1, and the lookup loops wrap to 1 as well, so none of them asks for id 0.
    for (int i = 1; i <= count; ++i) {
        list.append(CameraRecord(i, "Camera " + std::to_string(i)));
    }
    return data;
}

// 1,000 changed records spread over the list (every tenth camera renamed).
Json::Value UpdateMessage()
{
    Json::Value msg;
    Json::Value &list = msg["camRecord"]["updData"]["data"]["cameras"];
    for (int i = 1; i <= kUpdate; ++i) {
        // The record equals the loaded one except for its name, so the merge finds an existing
        // camera for each entry.
        list.append(CameraRecord(i * 10, "Renamed " + std::to_string(i)));
    }
    return msg;
}

// The store is filled once, because the library calls a benchmark function several times with
// growing iteration counts. The flag is not cleared when the merge or the simulator load changes
// the list later, so the lookups have to be registered, and thus run, before those.
BorvSrcList *Filled()
{
    static bool filled = false;
    BorvSrcList *src = GlobalStore::GetSrcList();
    if (!filled) {
        src->UpdateCamList(CameraList(kCount), true);
        filled = true;
    }
    return src;
}

// Built on first use from the same records the project looks up. The callers fetch it before their
// timed loop, so building it is not measured.
QHash<int, BorvDevInfo> &ReferenceHash()
{
    static QHash<int, BorvDevInfo> hash;
    if (hash.isEmpty()) {
        for (const BorvDevInfo &dev : Filled()->GetAllServerSrc().cameras) {
            hash.insert(dev.id, dev);
        }
    }
    return hash;
}

QHash<int, int> &ReferenceIdHash()
{
    static QHash<int, int> hash;
    if (hash.isEmpty()) {
        for (const BorvDevInfo &dev : Filled()->GetAllServerSrc().cameras) {
            // Server and camera id are packed into one integer. Keys stay distinct while idOnRec
            // is below 1,000,000; the largest one here is 109,999. Camera 7 gets 100007 + 3 *
            // 1000000 = 3100007.
            hash.insert(dev.idOnRec + dev.crvId * 1000000, dev.id);
        }
    }
    return hash;
}

// ---- Lookups -------------------------------------------------------------------------------
void BM_GetCamInfoByHostId(benchmark::State &state)
{
    BorvSrcList *src = Filled();
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(src->GetCamInfo(-1, id, 0, 0).id);
        // Steps 1, 2 ... 10,000 and then back to 1, so successive lookups ask for different
        // cameras.
        id = id % kCount + 1;
    }
}
BENCHMARK(BM_GetCamInfoByHostId);

void BM_QHashCamInfo(benchmark::State &state)
{
    const QHash<int, BorvDevInfo> &hash = ReferenceHash();
    int id = 1;
    for (auto _ : state) {
        // QHash::value returns a copy, so the reference time includes copying one BorvDevInfo.
        benchmark::DoNotOptimize(hash.value(id).id);
        id = id % kCount + 1;
    }
}
BENCHMARK(BM_QHashCamInfo);

void BM_GetCamIdOnHost(benchmark::State &state)
{
    BorvSrcList *src = Filled();
    int i = 1;
    for (auto _ : state) {
        // Every fourth lookup is a miss: i = 8 asks server 4 for id 100008, which no camera has.
        // The other three quarters are hits.
        const int crv = i % 4 == 0 ? 4 : i % 4;  // recording servers 1 to 3 (4 has none)
        benchmark::DoNotOptimize(src->GetCamIdOnHost(crv, i + 100000));
        i = i % kCount + 1;
    }
}
BENCHMARK(BM_GetCamIdOnHost);

void BM_QHashIdOnHost(benchmark::State &state)
{
    const QHash<int, int> &hash = ReferenceIdHash();
    int i = 1;
    for (auto _ : state) {
        // The same sequence as in BM_GetCamIdOnHost, misses included. For i = 8 the key is
        // 4100008, which is absent, so value() gives 0.
        const int crv = i % 4 == 0 ? 4 : i % 4;
        benchmark::DoNotOptimize(hash.value(i + 100000 + crv * 1000000));
        i = i % kCount + 1;
    }
}
BENCHMARK(BM_QHashIdOnHost);

void BM_GetIOPortInfo(benchmark::State &state)
{
    BorvSrcList *src = Filled();
    int i = 10;
    for (auto _ : state) {
        // The owner and id follow CameraRecord: i = 10 asks server 2 for id 100010, i = 20 asks
        // the host for id 20.
        const int crv = i % 4;
        benchmark::DoNotOptimize(src->GetIOPortInfo(false, crv ? i + 100000 : i, crv, 0).idx);
        // Steps by ten and wraps from 10,000 back to 10, so only cameras that have a port are
        // asked for.
        i = i % kCount + 10;
    }
}
BENCHMARK(BM_GetIOPortInfo);

void BM_IsCamExist(benchmark::State &state)
{
    BorvSrcList *src = Filled();
    int i = 1;
    for (auto _ : state) {
        // The host text is built inside the timed loop here and in BM_QHashHostPort, so its cost
        // is in both times.
        const QString host = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
        benchmark::DoNotOptimize(
            src->IsCamExist(QStringLiteral("Vendor"), QStringLiteral("Model"), host, QStringLiteral("80")));
        i = i % kCount + 1;
    }
}
BENCHMARK(BM_IsCamExist);

void BM_QHashHostPort(benchmark::State &state)
{
    static QHash<QString, int> hash;
    if (hash.isEmpty()) {
        for (const BorvDevInfo &dev : Filled()->GetAllServerSrc().cameras) {
            hash.insert(dev.host + QChar(0x1f) + QString::number(dev.port), dev.id);
        }
    }
    int i = 1;
    for (auto _ : state) {
        const QString host = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
        benchmark::DoNotOptimize(hash.contains(host + QChar(0x1f) + QStringLiteral("80")));
        i = i % kCount + 1;
    }
}
BENCHMARK(BM_QHashHostPort);

// ---- Push merge ----------------------------------------------------------------------------
void BM_CamUpdateMerge1k(benchmark::State &state)
{
    BorvSrcList *src = GlobalStore::GetSrcList();
    const Json::Value full = CameraList(kCount);
    const Json::Value msg = UpdateMessage();
    for (auto _ : state) {
        state.PauseTiming();
        // The original names are restored before each merge, outside the timing. Otherwise the
        // second pass would merge records that already carry the new names.
        src->UpdateCamList(full, true);
        state.ResumeTiming();
        src->SlotWebSocketUpdate(WS_CMD_CAM_UPDATE, msg);
        // Camera 10 is among the renamed ones. The lookup is timed with the merge, so index work
        // put off until the next read is counted too.
        benchmark::DoNotOptimize(src->GetCamInfo(-1, 10, 0, 0).name);  // the index follows
    }
    state.SetItemsProcessed(state.iterations() * kUpdate);
}
BENCHMARK(BM_CamUpdateMerge1k)->Unit(benchmark::kMillisecond);

void BM_ParseUpdateRecords1k(benchmark::State &state)
{
    // The list is copied out of the message. A reference would dangle, because the message is a
    // temporary that ends with this statement.
    const Json::Value list = UpdateMessage()["camRecord"]["updData"]["data"]["cameras"];
    for (auto _ : state) {
        QList<BorvDevInfo> parsed;
        for (const Json::Value &record : list) {
            BorvDevInfo dev{QString()};
            dev.ParseCamJson(record);
            parsed.append(dev);
        }
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetItemsProcessed(state.iterations() * kUpdate);
}
BENCHMARK(BM_ParseUpdateRecords1k)->Unit(benchmark::kMillisecond);

// ---- Load from the simulator ---------------------------------------------------------------
SimServer *g_sim = nullptr;

// Started on first use, so a run that filters out the simulator benchmarks never needs it. The
// pointer is stored in g_sim, where main finds it to stop the simulator.
SimServer *Sim()
{
    SimServer *&sim = g_sim;
    if (!sim) {
        sim = new SimServer;
        if (!sim->Start()) {
            std::fprintf(stderr, "simulator: %s\n", qPrintable(sim->ErrorText()));
            std::exit(1);
        }
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        Json::Value size;
        size["cameras"] = kCount - 3;  // with the host's three: 10,000
        sim->Control("POST", QStringLiteral("/__sim/sources/size"), size);
        Json::Value account;
        account["account"] = "admin";
        const Json::Value data = sim->Control("POST", QStringLiteral("/__sim/stores/signin"), account);
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(
            QStringLiteral("127.0.0.1"), sim->Port(), QString::fromStdString(data["data"]["sid"].asString()),
            false, QString(), QString());
        GlobalStore::GetGlobalInfo()->SetUid(1024);
        // The local event loop holds the function until the server list has arrived, so the camera
        // loads start with the servers known.
        QEventLoop loop;
        QObject::connect(GlobalStore::GetServerList(), &BorvServerList::SigServerLoadDone, &loop,
                         &QEventLoop::quit);
        GlobalStore::GetServerList()->LoadServerList();
        loop.exec();
    }
    return sim;
}

// Both load benchmarks share this body. The worker count is 4 for the load in parts and 0 for the
// single request.
void LoadFromSim(benchmark::State &state, int workers)
{
    Sim();
    BorvSrcList *src = GlobalStore::GetSrcList();
    BorvSessionData *session = GlobalStore::GetSession();
    session->SetVarData(QStringLiteral("CAM_BATCH_LOAD_WORKER"), workers);
    session->SetVarData(QStringLiteral("CAM_BATCH_LOAD_THRESHOLD"), 0);
    for (auto _ : state) {
        // Each pass starts from an emptied list, and the expected camera total is set again before
        // the load.
        src->Reset();
        session->SetVarData(QStringLiteral("totalCamCnt"), kCount);
        QEventLoop loop;
        QObject::connect(src, &BorvSrcList::SigAllSrcReady, &loop, &QEventLoop::quit);
        // Ends the wait after two minutes if the ready signal does not come. The loop is the
        // timer's context object, so a timer still pending when the pass ends is dropped with it.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        src->Preload();
        loop.exec();
        // The library expects seconds, hence the division by 1e9. Only the time from Preload until
        // the loop ends is reported, not the reset.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Fewer than 5,000 cameras means the load failed or timed out, and its time must not enter
        // the comparison.
        if (src->GetCamTotalCount() < kCount / 2) {
            state.SkipWithError("the list did not load");
            break;
        }
    }
    state.counters["cameras"] = src->GetAllServerSrc().cameras.size();
}

void BM_SimLoad4Parts(benchmark::State &state)
{
    LoadFromSim(state, 4);
}
// Manual time is used because the pass mostly waits for replies. The fixed iteration count and the
// manual time both become part of the reported name, which Ratios has to spell out in full.
BENCHMARK(BM_SimLoad4Parts)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SimLoad1Request(benchmark::State &state)
{
    LoadFromSim(state, 0);
}
BENCHMARK(BM_SimLoad1Request)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration and prints the ratio of each pair.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Times are kept by full name, and a later run with the same name replaces the earlier
            // one. The value is in the benchmark's own unit, so both members of a pair need the
            // same unit.
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Ratios()
    {
        const std::pair<const char *, const char *> pairs[] = {
            {"BM_GetCamInfoByHostId", "BM_QHashCamInfo"},
            {"BM_GetCamIdOnHost", "BM_QHashIdOnHost"},
            {"BM_GetIOPortInfo", "BM_QHashCamInfo"},
            {"BM_IsCamExist", "BM_QHashHostPort"},
            {"BM_CamUpdateMerge1k", "BM_ParseUpdateRecords1k"},
            {"BM_SimLoad4Parts/iterations:5/manual_time", "BM_SimLoad1Request/iterations:5/manual_time"},
        };
        for (const auto &pair : pairs) {
            // A benchmark left out by a filter has no entry. count() is asked first because
            // operator[] would insert a zero. Times of 50 and 20 print a ratio of 2.50.
            if (times.count(pair.first) && times.count(pair.second) && times[pair.second] > 0) {
                std::printf("ratio %s / %s = %.2f\n", pair.first, pair.second,
                            times[pair.first] / times[pair.second]);
            }
        }
    }
    std::map<std::string, double> times;
};
}  // namespace

int main(int argc, char **argv)
{
    // The event loops in the simulator benchmarks need an application object, so it is made first
    // and outlives the run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratios();
    benchmark::Shutdown();
    // The pointer is still null when no simulator benchmark ran.
    if (g_sim) {
        g_sim->Stop();
    }
    return 0;
}
