// The worker's wait/trigger pair under a real thread: a trigger made between the loop's quit
// test and its wait is never lost (a lost one freezes a paused video output on resume), and
// callbacks of the engine context run outside its locks.
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "media/BaseThread.h"
#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"

namespace tst_BaseThreadConcurrency_ {

// A counting semaphore on standard primitives, which the thread checker sees through.
class Semaphore
{
public:
    void release(int n = 1)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_count += n;
        m_cond.notify_all();
    }
    void acquire() { tryAcquire(1, -1); }
    bool tryAcquire(int n, int timeoutMs)
    {
        std::unique_lock<std::mutex> locker(m_lock);
        const auto ready = [&] { return m_count >= n; };
        if (timeoutMs < 0) {
            m_cond.wait(locker, ready);
        } else if (!m_cond.wait_for(locker, std::chrono::milliseconds(timeoutMs), ready)) {
            return false;
        }
        m_count -= n;
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cond;
    int m_count = 0;
};

// A paused output: it tests for quit, reads the pause state, then sleeps until triggered.
// The test holds the loop between the read and the sleep and resumes right there.
class PausedOutput : public BaseThread
{
public:
    ~PausedOutput() override { Destroy(); }
    std::atomic<bool> paused{true};
    std::atomic<int> resumedSeen{0};
    Semaphore readState;
    Semaphore mayWait;
    std::atomic<int> lastWait{-1};

protected:
    void Execute() override
    {
        while (WaitEvent(0) != WAIT_QUIT) {
            const bool isPaused = paused.load();
            readState.release();
            mayWait.acquire();
            if (isPaused) {
                // Bounded only so that a lost trigger fails the test instead of hanging it.
                lastWait = WaitEvent(30000);
                if (lastWait == WAIT_TIMEOUT)
                    return;
            } else {
                ++resumedSeen;
                paused = true;
            }
        }
    }
};

// An owner whose callbacks take its own lock, while its own operations take that lock and
// then call into the context (the agent's pattern).
class LockingOwner : public GlobalInfoOwner
{
public:
    std::mutex lock;
    GlobalInfoBase *info = nullptr;
    std::atomic<int> callbacks{0};
    void ModuleReady(MODULE_ID) override { Touch(); }
    void ModuleUnReg(MODULE_ID, int) override { Touch(); }
    void ThreadChg(int) override { Touch(); }
    void CheckCreateModuleSts(int) override {}
    void Touch()
    {
        std::lock_guard<std::mutex> locker(lock);
        ++callbacks;
    }
    void OwnOperation()
    {
        std::lock_guard<std::mutex> locker(lock);
        info->IsLiveview();
        info->GetLastVdoPts();
    }
};

}  // namespace tst_BaseThreadConcurrency_
using namespace tst_BaseThreadConcurrency_;

class tst_BaseThreadConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void resumeBetweenQuitTestAndWait();
    void triggersFromManyThreads();
    void contextCallbacksOutsideLocks();
    void longTimeOutWaitsForTrigger_data();
    void longTimeOutWaitsForTrigger();
};

void tst_BaseThreadConcurrency::resumeBetweenQuitTestAndWait()
{
    PausedOutput out;
    out.Start(QStringLiteral("PausedOutput"), QThread::NormalPriority);
    for (int round = 1; round <= 100; ++round) {
        out.readState.acquire();  // the loop read "paused" and is about to sleep
        out.paused = false;
        out.TrigEvent();  // resume
        out.mayWait.release();
        out.readState.acquire();  // next pass: it must have woken and seen the resume
        QCOMPARE(out.lastWait.load(), int(BaseThread::WAIT_EVENT));
        out.mayWait.release();
        QTRY_COMPARE(out.resumedSeen.load(), round);
    }
    out.PreDestroy();
    out.mayWait.release(2);  // let the loop reach its next wait, which sees the quit request
    out.Destroy();
}

void tst_BaseThreadConcurrency::triggersFromManyThreads()
{
    // Every burst of triggers wakes the waiter at least once; no wait sleeps through one.
    class Counter : public BaseThread
    {
    public:
        ~Counter() override { Destroy(); }
        std::atomic<int> wakes{0};
        Semaphore woke;

    protected:
        void Execute() override
        {
            int r;
            while ((r = WaitEvent(30000)) != WAIT_QUIT) {
                if (r == WAIT_TIMEOUT)
                    return;
                ++wakes;
                woke.release();
            }
        }
    } counter;
    counter.Start(QStringLiteral("Counter"), QThread::NormalPriority);
    for (int burst = 0; burst < 100; ++burst) {
        std::thread a([&] { counter.TrigEvent(); });
        std::thread b([&] { counter.TrigEvent(); });
        a.join();
        b.join();
        QVERIFY(counter.woke.tryAcquire(1, 30000));
        // The pair may have been seen as one wake or two; drain a second one if it came.
        counter.woke.tryAcquire(1, 0);
    }
    counter.Destroy();
    QVERIFY(counter.wakes.load() >= 100);
}

void tst_BaseThreadConcurrency::contextCallbacksOutsideLocks()
{
    LockingOwner owner;
    GlobalInfoBase info(&owner, MEDIA_PLAYER_MODE_PLAYBACK);
    owner.info = &info;
    info.SetNodify(true);
    const int rounds = 2000;
    std::thread modules([&] {
        for (int i = 0; i < rounds; ++i) {
            info.RegModule(1u << MOD_VIDEO_OUT, nullptr);
            info.ModuleReady(1u << MOD_VIDEO_OUT);
            info.ThreadStart(1u << MOD_VIDEO_OUT);
            info.ThreadDone(1u << MOD_VIDEO_OUT);
            info.UnregModule(1u << MOD_VIDEO_OUT);
        }
    });
    for (int i = 0; i < rounds; ++i)
        owner.OwnOperation();
    modules.join();
    QCOMPARE(owner.callbacks.load(), rounds * 3);
    QCOMPARE(info.GetModuleCnt(), 0);
    QCOMPARE(info.GetThreadCnt(), 0);
}

void tst_BaseThreadConcurrency::longTimeOutWaitsForTrigger_data()
{
    // Time-outs too long for the clock (a video frame stamped far ahead asks for such a wait)
    // must still wait, not run out at once.
    QTest::addColumn<qulonglong>("timeoutMs");
    QTest::newRow("nanoseconds beyond 64 bits") << qulonglong(18446744073709551ULL);
    QTest::newRow("2^62 ms") << qulonglong(1ULL << 62);
    QTest::newRow("above the signed millisecond range") << qulonglong(ULONG_MAX - 1);
}

void tst_BaseThreadConcurrency::longTimeOutWaitsForTrigger()
{
    QFETCH(qulonglong, timeoutMs);
    class LongWaiter : public BaseThread
    {
    public:
        ~LongWaiter() override { Destroy(); }
        unsigned long timeout = 0;
        std::atomic<int> result{-1};
        Semaphore entered;
        Semaphore done;

    protected:
        void Execute() override
        {
            entered.release();
            result = WaitEvent(timeout);
            done.release();
            while (WaitEvent(kWaitForever) != WAIT_QUIT) {
            }
        }
    } waiter;
    waiter.timeout = static_cast<unsigned long>(timeoutMs);
    waiter.Start(QStringLiteral("LongWaiter"), QThread::NormalPriority);
    waiter.entered.acquire();
    // Nothing but the trigger below may end the wait.
    QVERIFY(!waiter.done.tryAcquire(1, 100));
    waiter.TrigEvent();
    waiter.done.acquire();
    QCOMPARE(waiter.result.load(), int(BaseThread::WAIT_EVENT));
    waiter.Destroy();
}

QTEST_GUILESS_MAIN(tst_BaseThreadConcurrency)
#include "tst_BaseThreadConcurrency.moc"
