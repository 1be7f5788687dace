// The task queue's two hot paths beside bare Qt doing the same work in the same run:
// dispatching server event tasks through the manager (ns per task) next to one bare signal
// emission with the same arguments, and merging 1000 pushed messages into the notification
// centre (100 rows kept) next to inserting the same rows into a QListWidget trimmed to 100.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "desktop/notify/NotificationCenter.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Drives the project through its long-lived singletons: a signal is emitted on the manager's
// worker and counted where it leaves the manager, and JSON batches go straight into the
// notification centre's slot. The references send the same arguments and the same generated
// batches through local Qt objects. State left in the centre or the list by one iteration is
// cleared while the clock is paused. main has to set up the store and the manager first, because
// the benchmarks only fetch those instances. The signal class carries Q_OBJECT in a source file,
// hence the moc include at the end.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void SigEventTask(int type, QString p1, QString p2, QString p3);
    void SigUpdateCamera(QString ids, int type);
};

void BM_DispatchEventTask(benchmark::State &state)
{
    TaskWorker *worker = TaskQueueMgr::GetInstance()->GetWorker();
    int received = 0;
    QObject receiver;
    // The manager outlives this function, which the library may call several times with growing
    // iteration counts. The local receiver is the connection's context, so its destruction
    // disconnects the lambda before the captured counter goes away, and later calls do not count
    // through stale connections.
    QObject::connect(TaskQueueMgr::GetInstance(), &TaskQueueMgr::SigUpdateCamera, &receiver,
                     [&received](QString, int) { ++received; });
    const QString p1 = QStringLiteral("3,4"), empty;
    for (auto _ : state) {
        emit worker->SigEventTask(1, p1, empty, empty);
    }
    benchmark::DoNotOptimize(received);
}
BENCHMARK(BM_DispatchEventTask)->Unit(benchmark::kNanosecond);

void BM_BareSignalReference(benchmark::State &state)
{
    Emitter emitter;
    int received = 0;
    QObject receiver;
    QObject::connect(&emitter, &Emitter::SigEventTask, &receiver,
                     [&received](int, QString, QString, QString) { ++received; });
    const QString p1 = QStringLiteral("3,4"), empty;
    for (auto _ : state) {
        emit emitter.SigEventTask(1, p1, empty, empty);
    }
    benchmark::DoNotOptimize(received);
}
BENCHMARK(BM_BareSignalReference)->Unit(benchmark::kNanosecond);

JsonValuePtr Messages(int first, int count)
{
    auto data = JsonValuePtr::create(Json::objectValue);
    (*data)["msgqueue"] = Json::Value(Json::arrayValue);
    // Ids and times rise together, so a batch starting at 1000 holds ids 1000 to 1999, with no
    // overlap with the batch before it.
    for (int id = first; id < first + count; ++id) {
        Json::Value msg;
        msg["id"] = id;
        msg["time"] = 1700000000 + id;
        msg["crvId"] = 0;
        msg["logKey"] = "msg_cam_setting_change";
        msg["hasRead"] = false;
        msg["grpType"] = 2;
        msg["param1"] = "Motion";
        msg["param2"] = "Lobby";
        msg["param3"] = "On";
        (*data)["msgqueue"].append(msg);
    }
    return data;
}

void BM_CentreMerge1000(benchmark::State &state)
{
    NotificationCenter *centre = NotificationCenter::GetInstance();
    int first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        centre->SlotSignOut();
        // No event loop runs here, so objects released with deleteLater would pile up. This flush
        // keeps the sign-out's deletions out of the timing; the one after the merge charges the
        // merge with its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const JsonValuePtr data = Messages(first, 1000);
        first += 1000;
        state.ResumeTiming();
        centre->SlotCheckUpdateDone(data, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rows"] = centre->GetTaskCnt();
}
BENCHMARK(BM_CentreMerge1000)->Unit(benchmark::kMillisecond);

void BM_QListWidgetTrim1000Reference(benchmark::State &state)
{
    QListWidget list;
    int first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        const JsonValuePtr data = Messages(first, 1000);
        first += 1000;
        state.ResumeTiming();
        const Json::Value &queue = (*data)["msgqueue"];
        // Walks from the last message to the first, inserting at row 0, so message 0 ends on top
        // and messages 0 to 99 are the ones kept. The cast to int lets an empty queue start at -1
        // and skip the loop.
        for (int i = int(queue.size()) - 1; i >= 0; --i) {
            const Json::Value &msg = queue[i];
            auto *item = new QListWidgetItem(QString::fromStdString(msg["param2"].asString()));
            list.insertItem(0, item);
            while (list.count() > 100) {
                // takeItem hands ownership to the caller, so the row has to be deleted here.
                delete list.takeItem(list.count() - 1);
            }
        }
    }
    state.counters["rows"] = list.count();
}
BENCHMARK(BM_QListWidgetTrim1000Reference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    TaskQueueMgr::CreateInstance();
    benchmark::Initialize(&argc, argv);
    // Pairs are matched by registered benchmark name, so renaming a function means changing it
    // here too.
    BenchRatioReporter reporter({{"BM_DispatchEventTask", "BM_BareSignalReference"},
                                 {"BM_CentreMerge1000", "BM_QListWidgetTrim1000Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    NotificationCenter::FreeInstance();
    TaskQueueMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}

#include "bench_TaskQueue.moc"
