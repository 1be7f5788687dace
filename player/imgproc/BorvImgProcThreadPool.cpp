#include "player/imgproc/BorvImgProcThreadPool.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/imgproc/BorvImgProcParam.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcWorker.h"
#include "player/imgproc/BorvImgScaleUtils.h"

BorvImgProcThreadPool *BorvImgProcThreadPool::s_instance = nullptr;

void BorvImgProcThreadPool::CreateInstance()
{
    CreateInstance(QThread::idealThreadCount());
}

void BorvImgProcThreadPool::CreateInstance(int idealThreadCount)
{
    if (!s_instance) {
        s_instance = new BorvImgProcThreadPool(idealThreadCount);
    }
}

BorvImgProcThreadPool *BorvImgProcThreadPool::GetInstance()
{
    return s_instance;
}

void BorvImgProcThreadPool::FreeInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

int BorvImgProcThreadPool::WorkerCountFor(int idealThreadCount)
{
    return idealThreadCount < 1 ? 1 : idealThreadCount;
}

BorvImgProcThreadPool::BorvImgProcThreadPool(int idealThreadCount, int exitWaitMs) : m_exitWaitMs(exitWaitMs)
{
    BorvImgProcParam::RegisterMetaType();
    const int count = WorkerCountFor(idealThreadCount);
    for (int i = 0; i < count; ++i) {
        QThread *thread = new QThread(this);
        thread->setObjectName(QStringLiteral("BorvImgProcThread"));
        BorvImgProcWorker *worker = new BorvImgProcWorker();
        // Deleted by the pool: a thread may end while idle and start again for its worker.
        worker->moveToThread(thread);
        connect(worker, &BorvImgProcWorker::SigWorkerFinished, this, &BorvImgProcThreadPool::SlotRecycleWorker);
        m_threads.insert(thread);
        m_idleWorkers.insert(worker);
    }
    m_clock.start();
    m_idleCheck = new QTimer(this);
    m_idleCheck->setInterval(kIdleCheckMs);
    connect(m_idleCheck, &QTimer::timeout, this, [this] { EndIdleThreads(kIdleExitMs); });
    // A thread starts when its worker first gets a task: start-up makes the pool long before
    // any video, and cells that need no stage (the CPU road's fitted pictures) need no thread.
    m_cursor = m_queue.end();
}

BorvImgProcWorker *BorvImgProcThreadPool::TakeIdleWorker()
{
    // A worker whose thread already runs first; another thread starts only when none is idle.
    BorvImgProcWorker *chosen = nullptr;
    for (BorvImgProcWorker *worker : qAsConst(m_idleWorkers)) {
        chosen = worker;
        if (worker->thread()->isRunning()) {
            break;
        }
    }
    if (chosen) {
        m_idleWorkers.remove(chosen);
        if (!chosen->thread()->isRunning()) {
            chosen->thread()->start(QThread::LowPriority);
            if (!m_idleCheck->isActive()) {
                m_idleCheck->start();
            }
        }
    }
    return chosen;
}

void BorvImgProcThreadPool::EndIdleThreads(qint64 idleMs)
{
    const qint64 now = m_clock.elapsed();
    bool anyRunning = false;
    for (BorvImgProcWorker *worker : qAsConst(m_idleWorkers)) {
        QThread *thread = worker->thread();
        if (!thread->isRunning()) {
            continue;
        }
        const auto used = m_lastUsed.find(worker);
        if (used == m_lastUsed.end() || now - used->second >= idleMs) {
            // Idle: its event loop ends at once; a task later starts it again.
            thread->quit();
            thread->wait();
        } else {
            anyRunning = true;
        }
    }
    if (!anyRunning && m_busyWorkers.empty()) {
        m_idleCheck->stop();
    }
}

int BorvImgProcThreadPool::GetRunningThreadCount() const
{
    int running = 0;
    for (QThread *thread : m_threads) {
        running += thread->isRunning() ? 1 : 0;
    }
    return running;
}

BorvImgProcThreadPool::~BorvImgProcThreadPool()
{
    for (QThread *thread : qAsConst(m_threads)) {
        thread->quit();
    }
    const QDeadlineTimer deadline(m_exitWaitMs);
    for (QThread *thread : qAsConst(m_threads)) {
        if (thread->wait(deadline)) {
            continue;
        }
        // A stage that does not end must not hold the exit: the thread is let go (deleting a
        // running thread would end the process) and frees itself if it ever finishes.
        VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_ERROR, "Image processing thread still busy after %d ms, left behind",
                 m_exitWaitMs);
        thread->setParent(nullptr);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
    // Workers of ended threads go now; one of a thread left behind goes when its thread ends.
    QSet<BorvImgProcWorker *> workers = m_idleWorkers;
    for (const auto &entry : m_busyWorkers) {
        workers.insert(entry.first);
    }
    for (BorvImgProcWorker *worker : qAsConst(workers)) {
        QThread *thread = worker->thread();
        if (thread && thread->isRunning()) {
            connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        } else {
            delete worker;
        }
    }
    m_queue.clear();
    m_cursor = m_queue.end();
    m_busyWorkers.clear();
    m_idleWorkers.clear();
}

bool BorvImgProcThreadPool::IsRunningFor(const BorvVideoOutIf *widget) const
{
    for (const auto &entry : m_busyWorkers) {
        if (entry.second == widget) {
            return true;
        }
    }
    return false;
}

void BorvImgProcThreadPool::PostRunTask()
{
    QMetaObject::invokeMethod(this, &BorvImgProcThreadPool::SlotRunTask, Qt::QueuedConnection);
}

void BorvImgProcThreadPool::EnqueueTask(const BorvVideoOutIf *widget, QSharedPointer<BorvImgProcTask> task)
{
    const bool atEnd = m_cursor == m_queue.end();
    const BorvVideoOutIf *cursorKey = atEnd ? nullptr : m_cursor->first;
    QSharedPointer<BorvImgProcTask> &slot = m_queue[widget];
    if (slot) {
        ++m_droppedTasks;
    }
    slot = task;
    m_cursor = atEnd ? m_queue.begin() : m_queue.find(cursorKey);
    PostRunTask();
}

QSharedPointer<BorvImgProcTask> BorvImgProcThreadPool::RemoveQueuedTask(const BorvVideoOutIf *widget)
{
    QSharedPointer<BorvImgProcTask> task = TakeQueuedTask(widget);
    if (task) {
        ++m_droppedTasks;
    }
    return task;
}

QSharedPointer<BorvImgProcTask> BorvImgProcThreadPool::TakeQueuedTask(const BorvVideoOutIf *widget)
{
    const TaskQueue::iterator entry = m_queue.find(widget);
    if (entry == m_queue.end()) {
        return {};
    }
    QSharedPointer<BorvImgProcTask> task = entry->second;
    if (m_cursor == entry) {
        m_cursor = m_queue.erase(entry);
        if (m_cursor == m_queue.end()) {
            m_cursor = m_queue.begin();
        }
    } else {
        // The cursor (another entry, or the end) stays valid across the erase.
        m_queue.erase(entry);
    }
    return task;
}

void BorvImgProcThreadPool::AbortTask(const BorvVideoOutIf *widget)
{
    for (const auto &entry : m_busyWorkers) {
        if (entry.second == widget) {
            if (QSharedPointer<BorvImgProcTask> task = entry.first->GetTask()) {
                task->SetAbort(true);
            }
            return;
        }
    }
}

void BorvImgProcThreadPool::DequeueTask(const BorvVideoOutIf *&widget, QSharedPointer<BorvImgProcTask> &task)
{
    widget = nullptr;
    task.reset();
    TaskQueue::iterator found = m_queue.end();
    for (auto it = m_cursor; it != m_queue.end(); ++it) {
        if (!IsRunningFor(it->first)) {
            found = it;
            break;
        }
    }
    if (found == m_queue.end()) {
        for (auto it = m_queue.begin(); it != m_cursor && it != m_queue.end(); ++it) {
            if (!IsRunningFor(it->first)) {
                found = it;
                break;
            }
        }
    }
    if (found == m_queue.end()) {
        return;
    }
    widget = found->first;
    // Moving the cursor onto the entry makes the removal advance it past it.
    m_cursor = found;
    task = TakeQueuedTask(widget);
}

void BorvImgProcThreadPool::SlotRunTask()
{
    if (m_idleWorkers.isEmpty()) {
        return;
    }
    const BorvVideoOutIf *widget = nullptr;
    QSharedPointer<BorvImgProcTask> task;
    DequeueTask(widget, task);
    if (!task) {
        return;
    }
    // Workers read the user's high-quality preference from a copy made here, on the GUI thread.
    BorvImgScaleUtils::RefreshHighQuality();
    BorvImgProcWorker *worker = TakeIdleWorker();
    worker->SetTask(task);
    m_busyWorkers[worker] = widget;
    // Queued into the worker's thread (a call through the method pointer, not a lookup by name).
    QMetaObject::invokeMethod(worker, &BorvImgProcWorker::SlotProcess, Qt::AutoConnection);
}

void BorvImgProcThreadPool::SlotRecycleWorker(BorvImgProcWorker *pWorker)
{
    if (!m_busyWorkers.count(pWorker)) {
        return;
    }
    // The widget's result slot runs inside this call, while the worker still counts as its.
    const QSharedPointer<BorvImgProcTask> task = pWorker->GetTask();
    if (task) {
        task->FireImageProcessed();
    }
    pWorker->SetTask({});
    m_busyWorkers.erase(pWorker);
    m_idleWorkers.insert(pWorker);
    m_lastUsed[pWorker] = m_clock.elapsed();
    PostRunTask();
}
