#include "player/FunctionBase.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/ProcessMemory.h"
#include "widget/window/MainDialogBase.h"

namespace FunctionBaseFile {

// A thread keeps the small blocks it freed last in a cache of its own until it ends, and they pin
// pages of the heap that the whole player engine it just tore down was spread over: the stop
// pool's threads end soon after the last stop, before the heap's settled give-back round.
static_assert(FunctionBase::kStopThreadIdleMs < ProcessMemory::kSettleMs,
              "stop threads end before the settled give-back round");

// Qt's pool keeps the object of every thread that ended after its idle time, to restart it for
// a later job; made on the GUI thread while players ran, these objects (with their thread data
// and locks) sit among the pages the players' engines freed and keep them from the heap's
// give-back. Once no stop is pending and the stop threads have had their idle time, both pools
// end the threads still idle and delete those objects; the next burst makes new ones.
constexpr int kThreadDropMs = FunctionBase::kStopThreadIdleMs + 250;
static_assert(kThreadDropMs < ProcessMemory::kSettleMs,
              "the ended threads' objects go before the settled round");

void DropIdleThreads();

QTimer *ThreadDropTimer()
{
    static QTimer *timer = [] {
        auto *made = new QTimer(QCoreApplication::instance());
        made->setSingleShot(true);
        made->setInterval(kThreadDropMs);
        QObject::connect(made, &QTimer::timeout, made, &DropIdleThreads);
        return made;
    }();
    return timer;
}

QThreadPool *MakePool(int idleMs)
{
    auto *pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(FunctionBase::kPoolThreads);
    if (idleMs > 0) {
        pool->setExpiryTimeout(idleMs);
    }
    return pool;
}

struct StopWaiter
{
    QPointer<QObject> context;
    std::function<void()> then;
};

int g_pendingStops = 0;
QList<StopWaiter> g_stopWaiters;

void DropIdleThreads()
{
    if (g_pendingStops > 0) {
        return;
    }
    // A pool running or holding a job keeps its threads (the wait gives up at once).
    FunctionBase::GetStopPool()->waitForDone(0);
    FunctionBase::GetPlayPool()->waitForDone(0);
}

void StopJobDone()
{
    if (--g_pendingStops > 0) {
        return;
    }
    ThreadDropTimer()->start();
    const QList<StopWaiter> waiters = g_stopWaiters;
    g_stopWaiters.clear();
    for (const StopWaiter &waiter : waiters) {
        if (waiter.context) {
            waiter.then();
        }
    }
}

}  // namespace FunctionBaseFile
using namespace FunctionBaseFile;

QThreadPool *FunctionBase::GetPlayPool()
{
    static QThreadPool *pool = MakePool(0);
    return pool;
}

QThreadPool *FunctionBase::GetStopPool()
{
    static QThreadPool *pool = MakePool(kStopThreadIdleMs);
    return pool;
}

void FunctionBase::WaitForAllJobs()
{
    GetPlayPool()->waitForDone();
    GetStopPool()->waitForDone();
}

int FunctionBase::PendingStopJobs()
{
    return g_pendingStops;
}

void FunctionBase::WhenStopsDone(QObject *context, std::function<void()> then)
{
    if (g_pendingStops == 0) {
        then();
        return;
    }
    g_stopWaiters.append(StopWaiter{context, std::move(then)});
}

void RunConcurrentFunc(FunctionBase *job)
{
    if (!job) {
        return;
    }
    if (MainDialogBase::GetInstance()) {
        auto *watcher = new QFutureWatcher<void>();
        QObject::connect(watcher, &QFutureWatcher<void>::finished, job, &FunctionBase::SlotCallback);
        if (job->IsStopJob()) {
            // After the callback: the engine player is deleted by then.
            ++g_pendingStops;
            QObject::connect(watcher, &QFutureWatcher<void>::finished, watcher, [] { StopJobDone(); });
        }
        QObject::connect(watcher, &QFutureWatcher<void>::finished, watcher, &QObject::deleteLater);
        QObject::connect(watcher, &QFutureWatcher<void>::finished, job, &QObject::deleteLater);
        QThreadPool *pool = job->IsStopJob() ? FunctionBase::GetStopPool() : FunctionBase::GetPlayPool();
        watcher->setFuture(QtConcurrent::run(pool, [job]() { job->Execute(); }));
        return;
    }
    job->Execute();
    job->SlotCallback();
    job->deleteLater();
}
