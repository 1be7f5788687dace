// Blocks and block FIFOs on one thread: buffer resizing, the block at maximum depth,
// admission in playback and buffered modes, wake-up reasons, emptying and dropping.
#include <QtTest>

#include <cstring>
#include <memory>

#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/MediaDefs.h"

namespace tst_BlockFifo_ {

Block *MakeBlock(int size, qint64 pts, qint64 dts = 0, int sid = 1, unsigned char fill = 0)
{
    Block *b = new Block(size);
    if (size > 0)
        memset(b->buffer, fill, size);
    b->pts = pts;
    b->dts = dts;
    b->session_id = sid;
    return b;
}

bool IsKeyByte(const unsigned char *data, unsigned int size)
{
    return size > 0 && data[0] == 'K';
}

// A FIFO whose test can reach the protected admission test without waiting.
class ProbeFifo : public BlockFifo
{
public:
    bool Admits(Block *b)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return AllowPut(b);
    }
};

class ProbeBufferedFifo : public BlockBufferedFifo
{
public:
    bool Admits(Block *b)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return AllowPut(b);
    }
};

}  // namespace tst_BlockFifo_
using namespace tst_BlockFifo_;

class tst_BlockFifo : public QObject
{
    Q_OBJECT
private slots:
    void blockConstruction();
    void setBufferSize_data();
    void setBufferSize();
    void setBufferSizeInsideStorage();
    void maxDepthBlock();
    void maxDepthFollowsSetDepth();
    void playbackAdmission_data();
    void playbackAdmission();
    void wakeUpReasons();
    void wokenFifoAcceptsAtOnce();
    void chainPutAndSizes();
    void dropUntilKeyFrame_data();
    void dropUntilKeyFrame();
    void bufferedAdmission_data();
    void bufferedAdmission();
    void bufferedLongBufferTime();
};

void tst_BlockFifo::blockConstruction()
{
    const unsigned char src[4] = {1, 2, 3, 4};
    Block copy(4, src);
    QCOMPARE(copy.size, 4);
    QCOMPARE(memcmp(copy.buffer, src, 4), 0);
    QVERIFY(copy.buffer == copy.storage);
    QVERIFY(!copy.next && copy.pts == 0 && copy.flags == 0 && copy.session_id == 0);
    Block empty;
    QCOMPARE(empty.size, 0);
    QVERIFY(!empty.buffer);
    Block fromNull(3, nullptr);
    QCOMPARE(fromNull.size, 3);
}

void tst_BlockFifo::setBufferSize_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("size");
    QTest::newRow("grow") << 4 << 64 << int(BLOCK_SUCCESS) << 64;
    QTest::newRow("shrink") << 64 << 4 << int(BLOCK_SUCCESS) << 4;
    QTest::newRow("same") << 8 << 8 << int(BLOCK_SUCCESS) << 8;
    QTest::newRow("to zero") << 8 << 0 << int(BLOCK_SUCCESS) << 0;
    QTest::newRow("negative") << 8 << -1 << int(BLOCK_ERROR_MEM) << 0;
}

void tst_BlockFifo::setBufferSize()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Block b(from);
    for (int i = 0; i < from; ++i)
        b.buffer[i] = static_cast<unsigned char>(i + 1);
    QTEST(b.SetBufferSize(to), "result");
    QTEST(b.size, "size");
    for (int i = 0; i < qMin(from, b.size); ++i)
        QCOMPARE(int(b.buffer[i]), i + 1);
    if (b.size == 0)
        QVERIFY(!b.buffer && !b.storage);
}

void tst_BlockFifo::setBufferSizeInsideStorage()
{
    Block b(10);
    for (int i = 0; i < 10; ++i)
        b.storage[i] = static_cast<unsigned char>('a' + i);
    b.buffer = b.storage + 4;  // data placed inside a larger allocation
    b.size = 6;
    QCOMPARE(b.SetBufferSize(8), int(BLOCK_SUCCESS));
    QVERIFY(b.buffer == b.storage);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(b.buffer), 6), QByteArray("efghij"));
    QCOMPARE(int(b.buffer[6]), 0);
    QCOMPARE(int(b.buffer[7]), 0);
}

void tst_BlockFifo::maxDepthBlock()
{
    BlockFifo fifo;
    int sid = 0;
    long long pts = 0;
    for (int i = 1; i <= 49; ++i)
        fifo.Put(MakeBlock(1, i));
    QVERIFY(!fifo.GetMaxDepthBlockInfo(sid, pts));
    QVERIFY(fifo.IsFull());  // depth + 1 >= 50
    fifo.Put(MakeBlock(1, 50, 0, 7));
    QVERIFY(fifo.GetMaxDepthBlockInfo(sid, pts));
    QCOMPARE(pts, 50LL);
    QCOMPARE(sid, 7);
    fifo.WakeUp(BLOCK_FIFO_ENDING);  // lets the 51st in past the depth limit
    fifo.Put(MakeBlock(1, 51));
    delete fifo.Get();
    QVERIFY(fifo.GetMaxDepthBlockInfo(sid, pts));
    QCOMPARE(pts, 51LL);
    delete fifo.Get();
    QVERIFY(!fifo.GetMaxDepthBlockInfo(sid, pts));
    QCOMPARE(fifo.FifoDepth(), 49);
    fifo.Empty();
    QCOMPARE(fifo.FifoDepth(), 0);
    QCOMPARE(fifo.FifoSize(), 0);
}

void tst_BlockFifo::maxDepthFollowsSetDepth()
{
    BlockFifo fifo;
    for (int i = 1; i <= 6; ++i)
        fifo.Put(MakeBlock(1, i));
    fifo.SetDepth(0, 5);
    int sid = 0;
    long long pts = 0;
    QVERIFY(fifo.GetMaxDepthBlockInfo(sid, pts));
    QCOMPARE(pts, 5LL);
    fifo.SetDepth(-1, 0);  // keeps both
    QVERIFY(fifo.GetMaxDepthBlockInfo(sid, pts));
    QCOMPARE(pts, 5LL);
    fifo.SetDepth(2, 10);
    QVERIFY(!fifo.GetMaxDepthBlockInfo(sid, pts));
    QCOMPARE(fifo.WaitBlock(), int(BLOCK_SUCCESS));  // 6 >= wait depth 2
}

void tst_BlockFifo::playbackAdmission_data()
{
    QTest::addColumn<bool>("playback");
    QTest::addColumn<bool>("consumerWaited");
    QTest::addColumn<qlonglong>("dtsAfterHead");
    QTest::addColumn<int>("sid");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("exactly one second") << true << true << 1000000LL << 1 << true;
    QTest::newRow("one microsecond more") << true << true << 1000001LL << 1 << false;
    QTest::newRow("another session") << true << true << 5000000LL << 2 << true;
    QTest::newRow("consumer not yet waiting") << true << false << 5000000LL << 1 << true;
    QTest::newRow("live") << false << true << 5000000LL << 1 << true;
}

void tst_BlockFifo::playbackAdmission()
{
    QFETCH(bool, playback);
    QFETCH(bool, consumerWaited);
    QFETCH(qlonglong, dtsAfterHead);
    QFETCH(int, sid);
    ProbeFifo fifo;
    if (playback)
        fifo.SetPlaybackFlag();
    fifo.Put(MakeBlock(1, 1, 3000000));
    if (consumerWaited)
        QCOMPARE(fifo.WaitBlock(1), int(BLOCK_SUCCESS));
    Block *b = MakeBlock(1, 1, 3000000 + dtsAfterHead, sid);
    QTEST(fifo.Admits(b), "admitted");
    delete b;
}

void tst_BlockFifo::wakeUpReasons()
{
    BlockFifo fifo;
    fifo.WakeUp(BLOCK_FIFO_ENDING);
    QCOMPARE(fifo.WaitBlock(), int(BLOCK_ERROR_WAKEUP));
    QVERIFY(!fifo.Get());
    QVERIFY(!fifo.Show());
    QVERIFY(!fifo.Get());  // 0x04 stays until Empty
    fifo.Empty();
    fifo.Put(MakeBlock(1, 1));
    QCOMPARE(fifo.WaitBlock(1), int(BLOCK_SUCCESS));
    Block *head = fifo.Show();
    QVERIFY(head);
    QCOMPARE(fifo.FifoDepth(), 1);
    QCOMPARE(fifo.Get(), head);
    delete head;
}

void tst_BlockFifo::wokenFifoAcceptsAtOnce()
{
    BlockFifo fifo;
    fifo.SetDepth(1, 2);
    fifo.Put(MakeBlock(1, 1));
    fifo.Put(MakeBlock(1, 2));
    fifo.WakeUp(0);             // only the one-shot reason
    fifo.Put(MakeBlock(1, 3));  // accepted without waiting; clears the one-shot reason
    QCOMPARE(fifo.FifoDepth(), 3);
    fifo.Empty();
}

void tst_BlockFifo::chainPutAndSizes()
{
    BlockFifo fifo;
    Block *a = MakeBlock(10, 1);
    a->next = MakeBlock(20, 2);
    a->next->next = MakeBlock(30, 3);
    QCOMPARE(fifo.Put(a), 60);
    QCOMPARE(fifo.Put(nullptr), 0);
    QCOMPARE(fifo.FifoDepth(), 3);
    QCOMPARE(fifo.FifoSize(), 60);
    Block *first = fifo.Get();
    QCOMPARE(first->pts, 1LL);
    QVERIFY(!first->next);
    delete first;
    QCOMPARE(fifo.FifoSize(), 50);
    delete fifo.Get();
    delete fifo.Get();
    QCOMPARE(fifo.FifoSize(), 0);
    fifo.Put(MakeBlock(5, 4));  // the tail returned to the head link
    const std::unique_ptr<Block> last(fifo.Get());
    QCOMPARE(last->pts, 4LL);
}

void tst_BlockFifo::dropUntilKeyFrame_data()
{
    QTest::addColumn<QByteArray>("kinds");  // first byte of each queued block
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("depthAfter");
    QTest::addColumn<int>("dropped");
    QTest::newRow("key after two") << QByteArray("KPPKP") << true << 2 << 3;
    QTest::newRow("head key dropped anyway") << QByteArray("KK") << true << 1 << 1;
    QTest::newRow("no key") << QByteArray("KPP") << false << 0 << 3;
    QTest::newRow("empty") << QByteArray("") << false << 0 << 0;
}

void tst_BlockFifo::dropUntilKeyFrame()
{
    QFETCH(QByteArray, kinds);
    BlockFifo fifo;
    for (char c : kinds)
        fifo.Put(MakeBlock(1, 1, 0, 1, static_cast<unsigned char>(c)));
    int dropped = -1;
    QTEST(fifo.DropUntilConditionMeet(&IsKeyByte, &dropped), "found");
    QTEST(fifo.FifoDepth(), "depthAfter");
    QTEST(dropped, "dropped");
    fifo.Empty();
}

void tst_BlockFifo::bufferedAdmission_data()
{
    QTest::addColumn<qlonglong>("ptsAfterMaxDepthBlock");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("within buffer time") << 1000000LL << true;
    QTest::newRow("beyond buffer time") << 1000001LL << false;
}

void tst_BlockFifo::bufferedAdmission()
{
    QFETCH(qlonglong, ptsAfterMaxDepthBlock);
    ProbeBufferedFifo fifo;
    fifo.SetDepth(0, 2);
    fifo.Put(MakeBlock(1, 100));
    Block *far = MakeBlock(1, 999999999);
    QVERIFY(fifo.Admits(far));  // no block at the maximum depth yet
    delete far;
    fifo.Put(MakeBlock(1, 200));
    QVERIFY(!fifo.IsFull());
    Block *b = MakeBlock(1, 200 + ptsAfterMaxDepthBlock);
    QTEST(fifo.Admits(b), "admitted");
    delete b;
    Block *noPts = MakeBlock(1, 0);
    QVERIFY(!fifo.Admits(noPts));  // depth 2 is not below the maximum depth
    delete noPts;
}

void tst_BlockFifo::bufferedLongBufferTime()
{
    // (liveBufferingSec + 3) * 1000 ms of a long buffer exceeds 32 bits once in microseconds.
    ProbeBufferedFifo fifo;
    fifo.SetDepth(0, 1);
    fifo.SetMaxBufferTime(3000000);  // 3e9 µs
    fifo.Put(MakeBlock(1, 1000));
    Block *b = MakeBlock(1, 1000 + 2999999999LL);
    QVERIFY(fifo.Admits(b));
    b->pts = 1000 + 3000000001LL;
    QVERIFY(!fifo.Admits(b));
    delete b;
}

QTEST_APPLESS_MAIN(tst_BlockFifo)
#include "tst_BlockFifo.moc"
