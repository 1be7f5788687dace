// Block FIFO between a producer and a consumer thread: order and sizes survive, a blocked
// consumer or producer is released by a wake-up, a producer held by a full queue is let through
// once, and a playback queue lets the producer on as the consumer drains it.
#include <QtTest>
#include <thread>

#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/MediaDefs.h"

class tst_BlockFifoConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void producerConsumer_data();
    void producerConsumer();
    void wakeUpReleasesConsumer_data();
    void wakeUpReleasesConsumer();
    void wakeUpReleasesProducer();
    void letThroughReleasesProducerOnce();
    void playbackSpanLimit();
};

void tst_BlockFifoConcurrency::producerConsumer_data()
{
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<int>("chain");
    QTest::newRow("depth 2, single blocks") << 2 << 1;
    QTest::newRow("depth 50, chains of 3") << 50 << 3;
}

void tst_BlockFifoConcurrency::producerConsumer()
{
    QFETCH(int, maxDepth);
    QFETCH(int, chain);
    const int count = 3000;
    BlockFifo fifo;
    fifo.SetDepth(1, maxDepth);
    std::thread producer([&] {
        for (int i = 0; i < count; i += chain) {
            Block *head = nullptr;
            Block **link = &head;
            for (int k = i; k < qMin(count, i + chain); ++k) {
                Block *b = new Block(k % 7 + 1);
                b->pts = k;
                *link = b;
                link = &b->next;
            }
            fifo.Put(head);
        }
    });
    long long expectedBytes = 0;
    long long bytes = 0;
    bool ordered = true;
    for (int i = 0; i < count; ++i) {
        expectedBytes += i % 7 + 1;
        QCOMPARE(fifo.WaitBlock(1), int(BLOCK_SUCCESS));
        Block *b = fifo.Get();
        QVERIFY(b);
        ordered = ordered && b->pts == i && !b->next;
        bytes += b->size;
        delete b;
    }
    producer.join();
    QVERIFY(ordered);
    QCOMPARE(bytes, expectedBytes);
    QCOMPARE(fifo.FifoDepth(), 0);
    QCOMPARE(fifo.FifoSize(), 0);
}

void tst_BlockFifoConcurrency::wakeUpReleasesConsumer_data()
{
    QTest::addColumn<int>("operation");  // 0 Get, 1 Show, 2 WaitBlock
    QTest::newRow("Get") << 0;
    QTest::newRow("Show") << 1;
    QTest::newRow("WaitBlock") << 2;
}

void tst_BlockFifoConcurrency::wakeUpReleasesConsumer()
{
    QFETCH(int, operation);
    BlockFifo fifo;
    QAtomicInt result(-1);
    std::thread consumer([&] {
        if (operation == 0)
            result = fifo.Get() ? 1 : 0;
        if (operation == 1)
            result = fifo.Show() ? 1 : 0;
        if (operation == 2)
            result = fifo.WaitBlock(5) == BLOCK_ERROR_WAKEUP ? 0 : 1;
    });
    fifo.WakeUp(BLOCK_FIFO_CLOSING);  // before or while the consumer waits: it returns either way
    consumer.join();
    QCOMPARE(result.loadRelaxed(), 0);
}

void tst_BlockFifoConcurrency::wakeUpReleasesProducer()
{
    BlockFifo fifo;
    fifo.SetDepth(1, 1);
    fifo.Put(new Block(1));
    QAtomicInt done(0);
    std::thread producer([&] {
        fifo.Put(new Block(2));  // full: waits until woken
        done = 1;
    });
    fifo.WakeUp(BLOCK_FIFO_ENDING);
    producer.join();
    QCOMPARE(done.loadRelaxed(), 1);
    QCOMPARE(fifo.FifoDepth(), 2);
}

void tst_BlockFifoConcurrency::letThroughReleasesProducerOnce()
{
    // Nobody empties the queue (a paused pipeline): one hand-over is let through, the next one
    // waits for room again.
    BlockFifo fifo;
    fifo.SetDepth(1, 1);
    fifo.Put(new Block(1));
    QAtomicInt done(0);
    std::thread producer([&] {
        fifo.Put(new Block(2));
        fifo.Put(new Block(3));
        done = 1;
    });
    fifo.LetPutThrough();
    QTRY_COMPARE(fifo.FifoDepth(), 2);
    QCOMPARE(done.loadRelaxed(), 0);
    delete fifo.Get();
    delete fifo.Get();
    producer.join();
    QCOMPARE(fifo.FifoDepth(), 1);
}

void tst_BlockFifoConcurrency::playbackSpanLimit()
{
    // A playback queue holds at most 1 s of content once its consumer waits; the producer
    // goes on as blocks are taken.
    BlockFifo fifo;
    fifo.SetPlaybackFlag();
    const int count = 400;
    std::thread producer([&] {
        for (int i = 0; i < count; ++i) {
            Block *b = new Block(1);
            b->dts = static_cast<qint64>(i) * 100000;  // 10 blocks a second
            b->session_id = 1;
            fifo.Put(b);
        }
    });
    int taken = 0;
    qint64 lastDts = -1;
    bool ordered = true;
    while (taken < count) {
        QCOMPARE(fifo.WaitBlock(1), int(BLOCK_SUCCESS));
        Block *b = fifo.Get();
        ordered = ordered && b->dts > lastDts;
        lastDts = b->dts;
        delete b;
        ++taken;
    }
    producer.join();
    QVERIFY(ordered);
}

QTEST_APPLESS_MAIN(tst_BlockFifoConcurrency)
#include "tst_BlockFifoConcurrency.moc"
