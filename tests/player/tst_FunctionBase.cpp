// The player's stop jobs and the heap (FunctionBase's stop pool, ProcessMemory's rounds): a burst
// of stops as a layout change or a closed Live View makes, each asking the heap to give back from
// its callback as the engine player's stop does; the worker threads that ran them have ended by
// the time the heap's settled round runs, so that the small blocks each kept of what it freed are
// given back too, and their thread objects (made on the GUI thread among the players' blocks) are
// deleted by then rather than kept by the pool for later jobs.
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ProcessMemory.h"
#include "player/FunctionBase.h"
#include "widget/window/MainDialogBase.h"

namespace {

// What the stop jobs' threads did, shared with the heap's trimmer.
struct Record
{
    explicit Record(int burst) : burst(burst) {}
    // Every stop of the burst waits for the others to start: one thread each.
    const int burst;
    int started = 0;
    std::condition_variable allStarted;
    std::mutex lock;
    QSet<QThread *> threads;
    std::atomic<int> ended{0};
    std::atomic<int> deleted{0};
    // Threads ended, and thread objects deleted, when each round of the heap ran.
    std::vector<int> endedAtRound;
    std::vector<int> deletedAtRound;
};

class RecordingStop : public FunctionBase
{
public:
    explicit RecordingStop(std::shared_ptr<Record> record) : m_record(std::move(record)) {}

    bool IsStopJob() const override { return true; }
    void Execute() override
    {
        QThread *thread = QThread::currentThread();
        std::unique_lock<std::mutex> locker(m_record->lock);
        if (!m_record->threads.contains(thread)) {
            m_record->threads.insert(thread);
            std::shared_ptr<Record> record = m_record;
            QObject::connect(
                thread, &QThread::finished, thread, [record] { ++record->ended; }, Qt::DirectConnection);
            QObject::connect(thread, &QObject::destroyed, [record] { ++record->deleted; });
        }
        ++m_record->started;
        m_record->allStarted.notify_all();
        Record *record = m_record.get();
        m_record->allStarted.wait(locker, [record] { return record->started >= record->burst; });
    }
    void SlotCallback() override { ProcessMemory::GiveBack(); }

private:
    std::shared_ptr<Record> m_record;
};

}  // namespace

class tst_FunctionBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void stopThreadsEndBeforeTheSettledRound_data();
    void stopThreadsEndBeforeTheSettledRound();

private:
    MainDialogBase *m_dialog = nullptr;
};

void tst_FunctionBase::initTestCase()
{
    // With a main dialog the jobs run on their pools.
    m_dialog = new MainDialogBase();
}

void tst_FunctionBase::cleanupTestCase()
{
    delete m_dialog;
    m_dialog = nullptr;
}

void tst_FunctionBase::cleanup()
{
    FunctionBase::WaitForAllJobs();
    QThreadPool::globalInstance()->waitForDone();
    ProcessMemory::SetTrimmer(nullptr);
}

void tst_FunctionBase::stopThreadsEndBeforeTheSettledRound_data()
{
    QTest::addColumn<int>("stops");
    QTest::newRow("one cell") << 1;
    QTest::newRow("16 cells") << 16;
    QTest::newRow("64 cells") << 64;
}

void tst_FunctionBase::stopThreadsEndBeforeTheSettledRound()
{
    QFETCH(int, stops);
    auto record = std::make_shared<Record>(stops);
    ProcessMemory::SetTrimmer([record] {
        std::lock_guard<std::mutex> locker(record->lock);
        record->endedAtRound.push_back(record->ended.load());
        record->deletedAtRound.push_back(record->deleted.load());
    });
    for (int i = 0; i < stops; ++i) {
        RunConcurrentFunc(new RecordingStop(record));
    }
    QTRY_COMPARE_WITH_TIMEOUT(FunctionBase::PendingStopJobs(), 0, 10000);
    const auto usedThreads = [&record] {
        std::lock_guard<std::mutex> locker(record->lock);
        return record->threads.size();
    };
    QCOMPARE(usedThreads(), stops);
    // The last round of the heap saw every thread that ran a stop gone.
    const auto endedAtLastRound = [&record] {
        std::lock_guard<std::mutex> locker(record->lock);
        return record->endedAtRound.empty() ? -1 : record->endedAtRound.back();
    };
    QTRY_COMPARE_WITH_TIMEOUT(endedAtLastRound(), usedThreads(), ProcessMemory::kSettleMs * 3);
    std::lock_guard<std::mutex> locker(record->lock);
    QCOMPARE(record->deletedAtRound.back(), stops);
}

QTEST_MAIN(tst_FunctionBase)
#include "tst_FunctionBase.moc"
