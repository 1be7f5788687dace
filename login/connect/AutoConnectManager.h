#pragma once
// Runs the reachability tests of one candidate list at the same time and picks the winner.
//
// TestConnection sorts the workers by priority (a lower rank is more important), starts
// them all on the connection-test pool (every worker of a test runs at once), and waits in a
// nested event loop until the completion rule holds or the search's aborter is raised: some
// worker succeeded and every worker of a lower rank has finished, or all have finished. The
// rule is checked before the wait, every 500 ms, and whenever a worker finishes. It then
// stops and joins the rest and returns the first successful result in sorted order.
//
// Used once, on the thread that created it (the GUI thread in the client); owns its workers
// from AddTestWorker on and deletes them at the end of the test or in its destructor.

#include <QFuture>
#include <QList>
#include <QObject>

#include "login/connect/AutoConnectResult.h"

class AutoConnAborter;
class AutoConnectWorker;
class QThreadPool;

class AutoConnectManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCheckIntervalMs = 500;

    explicit AutoConnectManager(AutoConnAborter *aborter = nullptr);
    ~AutoConnectManager() override;

    void SetAborter(AutoConnAborter *aborter) { m_aborter = aborter; }
    void AddTestWorker(AutoConnectWorker *worker);
    // 0 with result filled when a worker succeeded, -1 otherwise (result untouched).
    int TestConnection(AutoConnectResult &result);

    // The pool of the connection tests (and of the finder's name lookups): 64 threads, so
    // that all candidates of a search run at the same time.
    static QThreadPool *Pool();
    static bool CompareTasks(const AutoConnectWorker *a, const AutoConnectWorker *b);
    static bool DoWorkerTask(AutoConnectWorker *worker);
    // The completion rule over the workers in their current order (sorted by TestConnection).
    bool IsTestCompleted();

signals:
    void SigTaskCompleted();

private slots:
    void CheckTaskComplete();
    void SlotWorkerFinished();

private:
    void RunTasks();
    bool ShouldComplete();
    void StopRunningTasks();
    void JoinTasks();
    void GetResult(AutoConnectResult &result);
    void CleanupTasks();

    AutoConnAborter *m_aborter = nullptr;
    QList<AutoConnectWorker *> m_workers;
    QList<QFuture<bool>> m_futures;
    bool m_completed = false;
};
