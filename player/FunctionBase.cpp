#include "player/FunctionBase.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/ProcessMemory.h"
#include "widget/MainDialogBase.h"

namespace FunctionBaseFile {

// A thread keeps the small blocks it freed last in a cache of its own until it ends, and they pin
// pages of the heap that the whole player engine it just tore down was spread over: the stop
// pool's threads end soon after the last stop, before the heap's settled give-back round.
static_assert(FunctionBase::kStopThreadIdleMs < ProcessMemory::kSettleMs,
              "stop threads end before the settled give-back round");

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

void StopJobDone()
{
    if (--g_pendingStops > 0) {
        return;
    }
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
