#pragma once
// The process-wide pool of worker threads ("BorvImgProcThread", as many as the machine's ideal
// thread count and at least one, at low priority, started with the first task) on which
// video-out widgets have their frames enhanced, dewarped, scaled and analysed.
//
// Contract:
// - At most one queued task per widget: a newer task replaces an older one that has not started
//   (latest frame wins). At most one running task per widget: a widget whose task runs keeps its
//   newest task waiting while other widgets' tasks run.
// - Widgets are served round-robin in key order, the search for the next runnable task starting
//   where the last one left off and wrapping to the first entry.
// - A finished task's result (SigImageProcessed of the task) is fired on the GUI thread unless
//   the widget aborted it while it ran; the widget's slot runs inside that call.
// - Destruction waits a bounded time for the threads; a thread still busy after that is logged
//   and left to end on its own, so that a hung stage cannot block the exit.
//
// Threads: every member is read and written on the GUI thread only (the widgets call the pool
// there and every slot runs there through queued calls); no lock is used. Workers see only their
// task. Start-up creates the instance after the repaint timer and frees it before the timer.

#include <QObject>
#include <QSet>
#include <QSharedPointer>

#include <map>

class BorvImgProcTask;
class BorvImgProcWorker;
class BorvVideoOutIf;
class QThread;

class BorvImgProcThreadPool : public QObject
{
    Q_OBJECT
public:
    // How long destruction waits for the threads before it gives up on those still busy.
    static constexpr int kThreadExitWaitMs = 3000;

    static void CreateInstance();
    // The instance with `idealThreadCount` workers (at least one), for tests that pick the count.
    static void CreateInstance(int idealThreadCount);
    static BorvImgProcThreadPool *GetInstance();
    static void FreeInstance();

    // A pool of `idealThreadCount` workers, at least one, whose destruction waits up to
    // `exitWaitMs` in all for its threads.
    explicit BorvImgProcThreadPool(int idealThreadCount, int exitWaitMs = kThreadExitWaitMs);
    ~BorvImgProcThreadPool() override;

    static int WorkerCountFor(int idealThreadCount);
    int GetWorkerCount() const { return static_cast<int>(m_threads.size()); }

    // Queues the widget's task, replacing its task still queued.
    void EnqueueTask(const BorvVideoOutIf *widget, QSharedPointer<BorvImgProcTask> task);
    // Takes the widget's queued task out of the queue (null when none); a running task stays.
    QSharedPointer<BorvImgProcTask> RemoveQueuedTask(const BorvVideoOutIf *widget);
    // Marks the widget's running task aborted: its result is never fired. A queued task stays.
    void AbortTask(const BorvVideoOutIf *widget);

    // ---- state, for the bookkeeping's tests ----
    int GetQueuedCount() const { return static_cast<int>(m_queue.size()); }
    int GetBusyCount() const { return static_cast<int>(m_busyWorkers.size()); }
    int GetIdleCount() const { return m_idleWorkers.size(); }
    bool IsRunningFor(const BorvVideoOutIf *widget) const;
    // Queued tasks that never ran (replaced by a newer task of their widget, or taken out of the
    // queue by it) since the pool was made.
    qint64 GetDroppedTaskCount() const { return m_droppedTasks; }

public slots:
    void SlotRunTask();
    void SlotRecycleWorker(BorvImgProcWorker *pWorker);

private:
    typedef std::map<const BorvVideoOutIf *, QSharedPointer<BorvImgProcTask>> TaskQueue;

    void StartThreads();

    // The next runnable queued task (its widget has no running task), taken out of the queue.
    void DequeueTask(const BorvVideoOutIf *&widget, QSharedPointer<BorvImgProcTask> &task);
    // Takes the widget's queued task out of the queue, keeping the cursor valid.
    QSharedPointer<BorvImgProcTask> TakeQueuedTask(const BorvVideoOutIf *widget);
    void PostRunTask();

    static BorvImgProcThreadPool *s_instance;

    QSet<QThread *> m_threads;
    std::map<BorvImgProcWorker *, const BorvVideoOutIf *> m_busyWorkers;
    QSet<BorvImgProcWorker *> m_idleWorkers;
    TaskQueue m_queue;
    TaskQueue::iterator m_cursor;
    int m_exitWaitMs;
    bool m_threadsStarted = false;
    qint64 m_droppedTasks = 0;
};
