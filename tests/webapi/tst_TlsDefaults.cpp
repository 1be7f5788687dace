// The start-up's TLS set-up on a pool thread: the pool threads its caller asks for are started
// before the libraries load, so that work the caller queues meanwhile starts no thread (a thread
// started while a library loads waits for the dynamic loader's lock).
#include <QDir>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include "webapi/TlsDefaults.h"

namespace {

int ThreadsOfThisProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace

class tst_TlsDefaults : public QObject
{
    Q_OBJECT
private slots:
    void idlePoolThreadsStartedFirst_data();
    void idlePoolThreadsStartedFirst();
};

void tst_TlsDefaults::idlePoolThreadsStartedFirst_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void tst_TlsDefaults::idlePoolThreadsStartedFirst()
{
    QFETCH(int, threads);
    QThreadPool *pool = QThreadPool::globalInstance();
    // No thread of an earlier row left in the pool.
    pool->waitForDone();
    TlsDefaults::SetInBackground(threads);
    // The set-up's task counts until it ends, and it starts the idle threads' work first.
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

QTEST_MAIN(tst_TlsDefaults)
#include "tst_TlsDefaults.moc"
