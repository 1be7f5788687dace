#include "player/FunctionBase.h"

#include <QCoreApplication>
#include <QFutureWatcher>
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

void RunConcurrentFunc(FunctionBase *job)
{
    if (!job) {
        return;
    }
    if (MainDialogBase::GetInstance()) {
        auto *watcher = new QFutureWatcher<void>();
        QObject::connect(watcher, &QFutureWatcher<void>::finished, job, &FunctionBase::SlotCallback);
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
