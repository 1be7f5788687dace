#pragma once
// The process-wide pool of worker threads ("BorvImgProcThread", as many as the machine's ideal
// thread count and at least one, at low priority) on which video-out widgets have their frames
// enhanced, dewarped, scaled and analysed. A thread starts when its worker is given a task while
// no started worker is idle, and ends after kIdleExitMs without a task (it starts again when
// needed), so that the pool runs only as many threads as tasks run side by side lately: cells
// whose pictures need no stage (the CPU road's fitted pictures) keep no thread.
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

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QSharedPointer>

#include <map>

class BorvImgProcTask;
class BorvImgProcWorker;
class BorvVideoOutIf;
class QThread;
class QTimer;

class BorvImgProcThreadPool : public QObject
{
    Q_OBJECT
public:
    // How long destruction waits for the threads before it gives up on those still busy.
    static constexpr int kThreadExitWaitMs = 3000;
    // A thread whose worker had no task for this long ends; the check runs this often.
    static constexpr int kIdleExitMs = 30000;
    static constexpr int kIdleCheckMs = 10000;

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
    // Threads running now.
    int GetRunningThreadCount() const;
    // Ends the threads of workers idle for at least `idleMs` (the idle check; tests call it).
    void EndIdleThreads(qint64 idleMs);
    bool IsRunningFor(const BorvVideoOutIf *widget) const;
    // Queued tasks that never ran (replaced by a newer task of their widget, or taken out of the
    // queue by it) since the pool was made.
    qint64 GetDroppedTaskCount() const { return m_droppedTasks; }

public slots:
    void SlotRunTask();
    void SlotRecycleWorker(BorvImgProcWorker *pWorker);

private:
    typedef std::map<const BorvVideoOutIf *, QSharedPointer<BorvImgProcTask>> TaskQueue;

    // An idle worker, one whose thread runs if there is one, its thread started; null when none.
    BorvImgProcWorker *TakeIdleWorker();

    // The next runnable queued task (its widget has no running task), taken out of the queue.
    void DequeueTask(const BorvVideoOutIf *&widget, QSharedPointer<BorvImgProcTask> &task);
    // Takes the widget's queued task out of the queue, keeping the cursor valid.
    QSharedPointer<BorvImgProcTask> TakeQueuedTask(const BorvVideoOutIf *widget);
    void PostRunTask();

    static BorvImgProcThreadPool *s_instance;

    QSet<QThread *> m_threads;
    std::map<BorvImgProcWorker *, const BorvVideoOutIf *> m_busyWorkers;
    QSet<BorvImgProcWorker *> m_idleWorkers;
    // When each worker last finished a task (m_clock's milliseconds).
    std::map<BorvImgProcWorker *, qint64> m_lastUsed;
    QElapsedTimer m_clock;
    QTimer *m_idleCheck = nullptr;
    TaskQueue m_queue;
    TaskQueue::iterator m_cursor;
    int m_exitWaitMs;
    qint64 m_droppedTasks = 0;
};
