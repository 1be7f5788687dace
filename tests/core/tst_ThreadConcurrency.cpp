// The thread base class: start, stop and wait, without sleeps (semaphores hand over control).
#include <QtTest>

#include <QSemaphore>
#include <atomic>

#include "core/Thread.h"

namespace {
// A thread body that announces its start and then blocks until the test lets it finish.
class GatedThread : public Thread
{
public:
    ~GatedThread() override
    {
        Stop();
        gate.release(100);
        Wait();
    }

    QSemaphore started;
    QSemaphore gate;
    std::atomic<int> runs{0};
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};
    std::atomic<bool> finished{false};

protected:
    int run() override
    {
        const int now = ++active;
        int seen = maxActive.load();
        while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {
        }
        ++runs;
        finished = false;
        started.release();
        gate.acquire();
        finished = true;
        --active;
        return 0;
    }
};
}  // namespace

class TestThreadConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void startTwiceStartsOneThread();
    void waitAfterStopWaitsForEnd();
    void waitTwiceAndWaitWithoutThread();
    void restartAfterStopDoesNotOverlap();
    void defaultRunEndsOnStop();
    void destructorStopsDefaultRun();
};

void TestThreadConcurrency::startTwiceStartsOneThread()
{
    GatedThread thread;
    QCOMPARE(thread.Start(), 0);
    QVERIFY(thread.IsRunning());
    QCOMPARE(thread.Start(), 0);
    thread.started.acquire();
    QCOMPARE(thread.Stop(), 0);
    QVERIFY(!thread.IsRunning());
    thread.gate.release();
    QCOMPARE(thread.Wait(), 0);
    QCOMPARE(thread.runs.load(), 1);
    QCOMPARE(thread.started.available(), 0);
}

void TestThreadConcurrency::waitAfterStopWaitsForEnd()
{
    GatedThread thread;
    QCOMPARE(thread.Start(), 0);
    thread.started.acquire();
    thread.Stop();
    QVERIFY(!thread.finished.load());
    thread.gate.release();
    QCOMPARE(thread.Wait(), 0);
    QVERIFY(thread.finished.load());
}

void TestThreadConcurrency::waitTwiceAndWaitWithoutThread()
{
    GatedThread idle;
    QCOMPARE(idle.Wait(), 0);

    GatedThread thread;
    thread.Start();
    thread.started.acquire();
    thread.Stop();
    thread.gate.release();
    QCOMPARE(thread.Wait(), 0);
    QCOMPARE(thread.Wait(), 0);
    QCOMPARE(thread.runs.load(), 1);
}

void TestThreadConcurrency::restartAfterStopDoesNotOverlap()
{
    GatedThread thread;
    thread.Start();
    thread.started.acquire();
    thread.Stop();
    // The first run is still inside its body when the second Start comes: the second run may
    // only begin after the first has ended.
    thread.gate.release(2);
    QCOMPARE(thread.Start(), 0);
    thread.started.acquire();
    thread.Stop();
    QCOMPARE(thread.Wait(), 0);
    QCOMPARE(thread.runs.load(), 2);
    QCOMPARE(thread.maxActive.load(), 1);
}

void TestThreadConcurrency::defaultRunEndsOnStop()
{
    Thread thread;
    QCOMPARE(thread.Start(), 0);
    QVERIFY(thread.IsRunning());
    QCOMPARE(thread.Stop(), 0);
    QCOMPARE(thread.Wait(), 0);
    QVERIFY(!thread.IsRunning());
}

void TestThreadConcurrency::destructorStopsDefaultRun()
{
    auto *thread = new Thread;
    QCOMPARE(thread->Start(), 0);
    delete thread;  // must stop and wait for the thread, not leave it running on freed memory
}

QTEST_GUILESS_MAIN(TestThreadConcurrency)
#include "tst_ThreadConcurrency.moc"
