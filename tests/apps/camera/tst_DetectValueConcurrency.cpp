// The detection value worker on its own thread against a reader that blocks: a stop that arrives
// while a read blocks takes effect once the read returns, the direct abort ends a blocked read
// (so the player's destruction returns at once), an abort while the worker is replacing its
// reader reaches the new reader too, and aborts racing with replacements stay within the lock.
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "apps/camera/detection/DetectPartReader.h"
#include "apps/camera/detection/DetectValueWorker.h"

namespace tst_DetectValueConcurrency_ {

// Blocks in NextPartInfo until aborted or a part is released; counts what it saw.
class BlockingReader : public DetectPartReader
{
public:
    std::mutex lock;
    std::condition_variable wake;
    bool aborted = false;
    int released = 0;
    std::atomic<int> blocked{0};
    std::atomic<int> reads{0};
    std::atomic<bool> abortedBeforeRead{false};

    int NextPartInfo(unsigned &bodyLength, char *, unsigned) override
    {
        std::unique_lock<std::mutex> guard(lock);
        if (reads++ == 0 && aborted)
            abortedBeforeRead = true;
        ++blocked;
        wake.wait(guard, [this] { return aborted || released > 0; });
        --blocked;
        if (aborted)
            return 1;
        --released;
        bodyLength = 9;
        return 0;
    }
    int FetchContent(unsigned char *dst, unsigned) override
    {
        memcpy(dst, "MDValue=7", 9);
        return 0;
    }
    void SetReconnect() override {}
    void AbortConnection() override
    {
        std::lock_guard<std::mutex> guard(lock);
        aborted = true;
        wake.notify_all();
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock);
        ++released;
        wake.notify_all();
    }
};

// The readers a worker made, kept alive beyond the worker's for the checks.
struct Readers
{
    std::mutex lock;
    QList<std::shared_ptr<BlockingReader>> made;
    std::shared_ptr<BlockingReader> Last()
    {
        std::lock_guard<std::mutex> guard(lock);
        return made.isEmpty() ? nullptr : made.last();
    }
    int Count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return made.size();
    }
};

// Hands the worker a reader that forwards to a shared BlockingReader.
class Forward : public DetectPartReader
{
public:
    explicit Forward(std::shared_ptr<BlockingReader> target) : m_target(std::move(target)) {}
    int NextPartInfo(unsigned &l, char *t, unsigned s) override { return m_target->NextPartInfo(l, t, s); }
    int FetchContent(unsigned char *d, unsigned l) override { return m_target->FetchContent(d, l); }
    void SetReconnect() override {}
    void AbortConnection() override { m_target->AbortConnection(); }

private:
    std::shared_ptr<BlockingReader> m_target;
};

// A factory that may hold the worker thread inside the replacement until released.
struct Gate
{
    std::mutex lock;
    std::condition_variable wake;
    bool closed = false;
    bool inside = false;
};

}  // namespace tst_DetectValueConcurrency_

using namespace tst_DetectValueConcurrency_;

class tst_DetectValueConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stopWhileBlocked();
    void abortEndsABlockedRead();
    void abortDuringReplacement();
    void abortsRacingReplacements();

private:
    // The player's destruction: the direct abort, the stop, quit and the wait.
    qint64 DestroyMs();

    QThread *m_thread = nullptr;
    DetectValueWorker *m_worker = nullptr;
    Readers m_readers;
    Gate m_gate;
};

void tst_DetectValueConcurrency::init()
{
    m_readers.made.clear();
    m_gate.closed = false;
    m_gate.inside = false;
    m_worker = new DetectValueWorker();
    m_worker->SetReaderFactory([this](const DetectStreamTarget &, const QString &) {
        {
            std::unique_lock<std::mutex> guard(m_gate.lock);
            m_gate.inside = true;
            m_gate.wake.notify_all();
            m_gate.wake.wait(guard, [this] { return !m_gate.closed; });
            m_gate.inside = false;
        }
        auto reader = std::make_shared<BlockingReader>();
        {
            std::lock_guard<std::mutex> guard(m_readers.lock);
            m_readers.made << reader;
        }
        return std::unique_ptr<DetectPartReader>(new Forward(reader));
    });
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("DetectValueThread"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start(QThread::LowestPriority);
}

void tst_DetectValueConcurrency::cleanup()
{
    if (m_thread) {
        if (m_thread->isRunning())
            DestroyMs();
        delete m_thread;
    }
    m_thread = nullptr;
    m_worker = nullptr;
}

qint64 tst_DetectValueConcurrency::DestroyMs()
{
    QElapsedTimer timer;
    timer.start();
    if (!m_thread->isRunning())
        return 0;
    m_worker->SlotAbortMf();
    QMetaObject::invokeMethod(m_worker, "SlotStopTimer", Qt::QueuedConnection);
    m_thread->quit();
    m_thread->wait();
    return timer.elapsed();
}

void tst_DetectValueConcurrency::stopWhileBlocked()
{
    QMetaObject::invokeMethod(m_worker, "SlotStartTimer", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(m_readers.Last() && m_readers.Last()->blocked == 1, 20000);
    std::shared_ptr<BlockingReader> reader = m_readers.Last();
    // The stop waits behind the blocked read (posted to the worker's thread, held in the read);
    // a released part lets it through, and then no more reads come (the stopped worker deletes
    // its reader and rearms nothing).
    QMetaObject::invokeMethod(m_worker, "SlotStopTimer", Qt::QueuedConnection);
    QCOMPARE(reader->blocked.load(), 1);
    QCOMPARE(reader->reads.load(), 1);
    reader->Release();
    QTRY_VERIFY_WITH_TIMEOUT(reader.use_count() == 2, 20000);  // the worker let its reader go (the list and this hold it)
    QCOMPARE(reader->reads.load(), 1);
    QVERIFY(DestroyMs() < 5000);
    QCOMPARE(m_readers.Count(), 1);
}

void tst_DetectValueConcurrency::abortEndsABlockedRead()
{
    QMetaObject::invokeMethod(m_worker, "SlotStartTimer", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(m_readers.Last() && m_readers.Last()->blocked == 1, 20000);
    // Nothing else would ever end this read.
    QVERIFY(DestroyMs() < 5000);
    QCOMPARE(m_readers.Last()->blocked.load(), 0);
}

void tst_DetectValueConcurrency::abortDuringReplacement()
{
    {
        std::lock_guard<std::mutex> guard(m_gate.lock);
        m_gate.closed = true;
    }
    QMetaObject::invokeMethod(m_worker, "SlotStartTimer", Qt::QueuedConnection);
    {
        std::unique_lock<std::mutex> guard(m_gate.lock);
        QVERIFY(m_gate.wake.wait_for(guard, std::chrono::seconds(20), [this] { return m_gate.inside; }));
    }
    // The abort comes while the worker is making its new reader: that reader starts aborted.
    m_worker->SlotAbortMf();
    {
        std::lock_guard<std::mutex> guard(m_gate.lock);
        m_gate.closed = false;
        m_gate.wake.notify_all();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_readers.Last() && m_readers.Last()->reads >= 1, 20000);
    QVERIFY(m_readers.Last()->abortedBeforeRead);
    QVERIFY(DestroyMs() < 5000);
}

void tst_DetectValueConcurrency::abortsRacingReplacements()
{
    // Replacements on the worker thread while the GUI thread aborts: the lock keeps the two apart
    // (the thread checker sees the pairs), and every reader made after the first abort is aborted.
    sMediaInfo info;
    info.cameraId = 3;
    for (int i = 0; i < 200; ++i) {
        QMetaObject::invokeMethod(m_worker, "SlotSetParam", Qt::QueuedConnection, Q_ARG(sMediaInfo, info),
                                  Q_ARG(int, 0), Q_ARG(int, 1), Q_ARG(DetectStreamTarget, DetectStreamTarget()));
        if (i == 100)
            m_worker->SlotAbortMf();
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_readers.Count(), 200, 20000);
    QVERIFY(DestroyMs() < 5000);
    std::lock_guard<std::mutex> guard(m_readers.lock);
    for (const auto &reader : m_readers.made.mid(101)) {
        std::lock_guard<std::mutex> readerGuard(reader->lock);
        QVERIFY(reader->aborted);
    }
}

QTEST_MAIN(tst_DetectValueConcurrency)
#include "tst_DetectValueConcurrency.moc"
