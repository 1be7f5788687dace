#pragma once
// A small job of the player: Execute runs on a worker thread of the player's job pools,
// SlotCallback afterwards on the GUI thread; the job then deletes itself.
//
// The pools: plays run on one pool and stops on another, each with room for every cell of the
// largest layout (64), so that a stop never waits behind plays that are still opening streams
// and no play waits for another cell's play. A stop thread ends kStopThreadIdleMs after its last
// job (a play thread after Qt's default 30 s), so that what it freed last goes back with the
// heap's settled round; shortly after the last stop of a burst both pools end their idle threads
// and delete the objects of the threads that ended, which Qt would keep for later jobs. Without
// a main dialog (start-up, shut-down, or a program without one) a job runs synchronously on the
// calling thread.
//
// A stop job is pending from its start until its callback has run (its engine player deleted);
// WhenStopsDone queues work for the moment none is pending any more.

#include <QObject>

#include <functional>

class QThreadPool;

class FunctionBase : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPoolThreads = 64;
    // How long an idle thread of the stop pool waits for another stop before it ends.
    static constexpr int kStopThreadIdleMs = 1000;

    FunctionBase() = default;
    ~FunctionBase() override = default;

    virtual void Execute() = 0;
    // Stops go to the stop pool.
    virtual bool IsStopJob() const { return false; }

    // The two pools, made on first use.
    static QThreadPool *GetPlayPool();
    static QThreadPool *GetStopPool();
    // Waits for every job of both pools (tests and shut-down).
    static void WaitForAllJobs();
    // GUI thread only. Stop jobs started on the stop pool whose callback has not run yet.
    static int PendingStopJobs();
    // GUI thread only. Runs `then` once no stop job is pending (at once when none is), unless
    // `context` went meanwhile.
    static void WhenStopsDone(QObject *context, std::function<void()> then);

public slots:
    virtual void SlotCallback() {}
};

// Runs the job: on its pool with the callback on the GUI thread, or synchronously without a
// main dialog. The job deletes itself afterwards.
void RunConcurrentFunc(FunctionBase *job);
