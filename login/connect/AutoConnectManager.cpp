#include "login/connect/AutoConnectManager.h"

#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>

#include "core/JournalSender.h"
#include "login/connect/AutoConnAborter.h"
#include "login/connect/AutoConnectWorker.h"
#include "webapi/BorvNetworkMgr.h"

namespace AutoConnectManagerFile {
class ConnectTestPool : public QThreadPool
{
public:
    ConnectTestPool() { setMaxThreadCount(64); }
};
}  // namespace AutoConnectManagerFile

Q_GLOBAL_STATIC(AutoConnectManagerFile::ConnectTestPool, g_connectTestPool)

QThreadPool *AutoConnectManager::Pool()
{
    return g_connectTestPool();
}

AutoConnectManager::AutoConnectManager(AutoConnAborter *aborter) : m_aborter(aborter)
{
}

AutoConnectManager::~AutoConnectManager()
{
    StopRunningTasks();
    JoinTasks();
    CleanupTasks();
}

void AutoConnectManager::AddTestWorker(AutoConnectWorker *worker)
{
    if (worker)
        m_workers.append(worker);
}

bool AutoConnectManager::CompareTasks(const AutoConnectWorker *a, const AutoConnectWorker *b)
{
    return a->GetPriority() < b->GetPriority();
}

bool AutoConnectManager::DoWorkerTask(AutoConnectWorker *worker)
{
    if (!worker)
        return false;
    worker->DoTask();
    // The probe's connections have served: the sign-in makes its own.
    BorvNetworkMgr::ClearThreadConnections();
    worker->SetFinished(true);
    return true;
}

int AutoConnectManager::TestConnection(AutoConnectResult &result)
{
    if (m_workers.isEmpty())
        return -1;
    std::stable_sort(m_workers.begin(), m_workers.end(), &AutoConnectManager::CompareTasks);
    m_completed = false;
    RunTasks();
    QEventLoop loop;
    connect(this, &AutoConnectManager::SigTaskCompleted, &loop, &QEventLoop::quit);
    if (m_aborter)
        connect(m_aborter, &AutoConnAborter::SigAbort, this, &AutoConnectManager::SlotWorkerFinished);
    CheckTaskComplete();
    if (!m_completed)
        loop.exec();
    if (m_aborter)
        disconnect(m_aborter, nullptr, this, nullptr);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
             "TestConnection: stop all running workers, join all thread, and cleanup");
    StopRunningTasks();
    JoinTasks();
    AutoConnectResult found;
    GetResult(found);
    CleanupTasks();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "TestConnection: result empty=[%d]", found.IsEmpty());
    if (found.IsEmpty())
        return -1;
    result = found;
    return 0;
}

void AutoConnectManager::RunTasks()
{
    for (AutoConnectWorker *worker : qAsConst(m_workers)) {
        m_futures.append(QtConcurrent::run(Pool(), [this, worker]() {
            const bool ran = DoWorkerTask(worker);
            // The manager outlives this call (it joins every future before it goes away).
            QMetaObject::invokeMethod(this, "SlotWorkerFinished", Qt::QueuedConnection);
            return ran;
        }));
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "all threads are running");
}

bool AutoConnectManager::ShouldComplete()
{
    return (m_aborter && m_aborter->ShouldAbort()) || IsTestCompleted();
}

void AutoConnectManager::CheckTaskComplete()
{
    if (m_completed)
        return;
    if (ShouldComplete()) {
        m_completed = true;
        emit SigTaskCompleted();
        return;
    }
    QTimer::singleShot(kCheckIntervalMs, this, &AutoConnectManager::CheckTaskComplete);
}

void AutoConnectManager::SlotWorkerFinished()
{
    // Between two polls: a decided test (or an abort) need not wait for the next one.
    if (m_completed || m_futures.isEmpty() || !ShouldComplete())
        return;
    m_completed = true;
    emit SigTaskCompleted();
}

bool AutoConnectManager::IsTestCompleted()
{
    bool pending = false;
    int previousPriority = 0;
    for (int i = 0; i < m_workers.size(); ++i) {
        AutoConnectWorker *worker = m_workers.at(i);
        if (i > 0 && worker->GetPriority() != previousPriority && pending) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
                     "Higher priority thread is still running, not yet complete");
            return false;
        }
        previousPriority = worker->GetPriority();
        if (worker->IsSuccess()) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
                     "Higher priority thread is successfully stopped, test complete");
            return true;
        }
        if (worker->IsFinished()) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Higher priority thread is stopped by not succeeded");
        } else {
            pending = true;
        }
    }
    if (pending) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
                 "Lowest priority thread is still running, not yet complete");
        return false;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "All threads are stopped, test complete");
    return true;
}

void AutoConnectManager::StopRunningTasks()
{
    for (AutoConnectWorker *worker : qAsConst(m_workers))
        worker->Stop();
}

void AutoConnectManager::JoinTasks()
{
    for (QFuture<bool> &future : m_futures) {
        future.waitForFinished();
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Wait future finished!");
    }
    m_futures.clear();
}

void AutoConnectManager::GetResult(AutoConnectResult &result)
{
    for (AutoConnectWorker *worker : qAsConst(m_workers)) {
        if (worker->IsSuccess()) {
            result = worker->GetResult();
            return;
        }
    }
}

void AutoConnectManager::CleanupTasks()
{
    qDeleteAll(m_workers);
    m_workers.clear();
}
