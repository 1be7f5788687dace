// The journal configuration read on another thread (a decoder that logs) while its own thread
// pulls another process's changes from shared memory: every read finds one of the records the
// pulls brought, and the thread checker sees the reads ordered with the pulls by the
// configuration's locks.
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>

#include "core/BorvSharedConfig.h"
#include "core/JournalConfigurer.h"
#include "tests/common/JournalCapture.h"

class TestJournalConfigConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void readsWhilePulling();
};

void TestJournalConfigConcurrency::readsWhilePulling()
{
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("threads"));
    JournalConfigurer writer(nullptr, id);
    JournalConfigurer reader(nullptr, id);
    writer.SetTimeUnit(JOURNAL_TIME_UNIT_SECOND);
    reader.SharedConfig()->PullConfig();

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> strange{0};
    QSemaphore reading;
    std::thread decoder([&] {
        while (!stop.load()) {
            const JOURNAL_TIME_UNIT unit = reader.GetTimeUnit();
            if (unit != JOURNAL_TIME_UNIT_SECOND && unit != JOURNAL_TIME_UNIT_MILLISECOND)
                strange.fetch_add(1);
            if (reads.fetch_add(1) == 0)
                reading.release();
        }
    });
    reading.acquire();
    for (int i = 1; i <= 200; ++i) {
        const int readsBefore = reads.load();
        writer.SetTimeUnit(i % 2 == 0 ? JOURNAL_TIME_UNIT_SECOND : JOURNAL_TIME_UNIT_MILLISECOND);
        reader.SharedConfig()->PullConfig();
        // The reader reads at least once between two pulls, however the threads are scheduled.
        while (reads.load() == readsBefore)
            std::this_thread::yield();
    }
    const int readsBeforeStop = reads.load();
    stop = true;
    decoder.join();
    QCOMPARE(strange.load(), 0);
    QVERIFY(readsBeforeStop > 200);
    QCOMPARE(reader.GetTimeUnit(), JOURNAL_TIME_UNIT_SECOND);
}

QTEST_GUILESS_MAIN(TestJournalConfigConcurrency)
#include "tst_JournalConfigConcurrency.moc"
