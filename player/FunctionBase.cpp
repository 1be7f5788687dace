#include "player/FunctionBase.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "widget/MainDialogBase.h"

namespace FunctionBaseFile {

QThreadPool *MakePool()
{
    auto *pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(FunctionBase::kPoolThreads);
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
    static QThreadPool *pool = MakePool();
    return pool;
}

QThreadPool *FunctionBase::GetStopPool()
{
    static QThreadPool *pool = MakePool();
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
