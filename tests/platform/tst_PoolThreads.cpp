// The pool threads the start-up starts ahead of its work: started, they take the caller's work
// queued next without starting a thread (a thread started while a library loads waits for the
// dynamic loader's lock).
#include <QDir>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include "platform/PoolThreads.h"

namespace {

int ThreadsOfThisProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace

class tst_PoolThreads : public QObject
{
    Q_OBJECT
private slots:
    void idlePoolThreadsStartedFirst_data();
    void idlePoolThreadsStartedFirst();
};

void tst_PoolThreads::idlePoolThreadsStartedFirst_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void tst_PoolThreads::idlePoolThreadsStartedFirst()
{
    QFETCH(int, threads);
    QThreadPool *pool = QThreadPool::globalInstance();
    // No thread of an earlier row left in the pool.
    pool->waitForDone();
    PoolThreads::StartIdle(threads);
    // The starting task counts until it ends, and the idle threads' work until each ends.
    while (pool->activeThreadCount() > 0) {
        QThread::yieldCurrentThread();
    }
    const int before = ThreadsOfThisProcess();
    // As many pieces of work as there are idle threads, all running at once.
    QSemaphore running;
    QSemaphore release;
    for (int i = 0; i < threads; ++i) {
        pool->start([&running, &release] {
            running.release();
            release.acquire();
        });
    }
    running.acquire(threads);
    const int during = ThreadsOfThisProcess();
    release.release(threads);
    pool->waitForDone();
    QCOMPARE(during, before);
}

QTEST_MAIN(tst_PoolThreads)
#include "tst_PoolThreads.moc"
