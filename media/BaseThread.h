#pragma once
// The worker-thread base of the media engine: a QThread with a named start, an event that a
// loop waits on (with time-out) and that other threads trigger, a quit request the loop polls,
// and a bounded, logged destruction.
//
// A subclass whose Execute() uses its own members must call Destroy() in its own destructor:
// the base destructor runs after those members are gone.
//
// The end notice set before a start runs once when that run ends, whether the loop ran or a
// stop came before it began (then Execute is skipped), or when Destroy had to terminate the
// thread: whoever counted the thread as started learns of its end in every case.

#include <QString>
#include <QThread>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "media/NonSyncDestroyIF.h"

class BaseThread : public QThread, public NonSyncDestroyIF
{
    Q_OBJECT
public:
    enum Status
    {
        STATUS_STOPPED = 0,
        STATUS_QUITTING = 1,
        STATUS_STARTING = 2,
        STATUS_RUNNING = 3
    };
    enum WaitResult
    {
        WAIT_QUIT = 0,
        WAIT_TIMEOUT = 1,
        WAIT_EVENT = 2
    };
    static constexpr unsigned long kWaitForever = ULONG_MAX;
    // The longest timed wait (about 30 years); longer time-outs wait this long.
    static constexpr unsigned long kMaxTimedWaitMs = 30UL * 365 * 24 * 60 * 60 * 1000;
    static constexpr unsigned long kStopTimeoutMs = 30000;
    static constexpr unsigned long kJoinTimeoutMs = 5000;

    explicit BaseThread(QObject *parent = nullptr);
    ~BaseThread() override;

    // Starts the loop under `name` unless the thread already runs (then only the name changes).
    void Start(const QString &name, QThread::Priority priority);
    // Asks the loop to stop and waits for it (30 s, then the thread is terminated). Must not
    // be called from the worker itself; there it only asks the loop to stop.
    virtual void Destroy();
    void PreDestroy() override;
    bool IsReadyDestroy() override;

    // 0 when the thread is quitting, 2 when triggered (also by a trigger made while nobody
    // waited, or during an earlier time-out) and at once for a time-out of 0, 1 when the time
    // ran out. kWaitForever waits without limit. A trigger is never lost: one that no wait
    // has consumed yet makes the next wait return 2.
    int WaitEvent(unsigned long timeoutMs);
    void TrigEvent();
    // Runs `notice` once, on the worker, when the next run ends (see above). Set it before Start.
    void SetEndNotice(std::function<void()> notice);
    bool IsQuit() const;
    int GetStatus() const;
    QString GetName() const;

protected:
    void run() override;
    virtual void Execute() = 0;
    // Signals the event; the caller holds m_mutex.
    void PrivateTrigEvent();

    mutable std::mutex m_mutex;

private:
    // Takes the end notice (under m_mutex) and runs it without the lock.
    void RunEndNotice();

    std::function<void()> m_endNotice;
    std::atomic<int> m_status{STATUS_STOPPED};
    unsigned int m_waiters = 0;
    unsigned int m_pending = 0;
    std::condition_variable m_event;
    std::condition_variable m_done;
    QString m_name;
};
