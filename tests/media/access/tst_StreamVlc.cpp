// The cached stream over an access: sequential reads across ring wraps, peeks that point into
// the ring or copy, peeks larger than a window, the read-ahead threshold, switching between
// the two windows, a forward-only access, skips, blocks, the end and abort.
#include <QtTest>
#include <memory>

#include "MemoryAccess.h"
#include "media/Block.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleFactory.h"
#include "media/access/StreamVlc.h"

namespace tst_StreamVlc_ {

const long long kTrack = StreamVlc::kTrackSize;

// Bytes whose value tells their offset apart within any window of the tests.
QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 2654435761u) >> 13);
    return bytes;
}

struct Fixture
{
    explicit Fixture(int size, unsigned int caps = ACCESS_CAP_SEEK, GlobalInfoBase *info = nullptr)
        : data(Pattern(size)), access(data, caps, info), stream(info)
    {
        access.Open(QString());
        opened = stream.Open(&access);
    }
    QByteArray Read(long long n)
    {
        QByteArray out(int(n), Qt::Uninitialized);
        const long long got = stream.Read(reinterpret_cast<unsigned char *>(out.data()), n);
        out.resize(int(got));
        return out;
    }
    QByteArray data;
    MemoryAccess access;
    StreamVlc stream;
    int opened;
};

}  // namespace tst_StreamVlc_

using namespace tst_StreamVlc_;

class tst_StreamVlc : public QObject
{
    Q_OBJECT
private slots:
    void openNeedsReadyAccess();
    void sequentialReads_data();
    void sequentialReads();
    void smallReadsFetchWholeBlocks_data();
    void smallReadsFetchWholeBlocks();
    void peekPointsIntoRingUnlessItWraps_data();
    void peekPointsIntoRingUnlessItWraps();
    void peekLargerThanWindowKeepsNextRead();
    void seekWithinThresholdReadsThrough_data();
    void seekWithinThresholdReadsThrough();
    void seekBackIntoOtherWindowContinuesIt();
    void forwardOnlyAccess();
    void skipOnForwardOnlyAccess_data();
    void skipOnForwardOnlyAccess();
    void streamBlocks();
    void endOnlyAfterCachedBytes();
    void abortStopsFills();
    void playerAbortRefusesEverything();
};

void tst_StreamVlc::openNeedsReadyAccess()
{
    MemoryAccess access(Pattern(16));
    {
        GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
        QCOMPARE(GetStreamModule(&access, &info), static_cast<ModuleBase *>(nullptr));
        QCOMPARE(info.GetModule(MOD_STREAM), static_cast<ModuleBase *>(nullptr));
    }
    StreamVlc stream(nullptr);
    QCOMPARE(stream.Open(nullptr), int(ACCESS_FAILED));
    QCOMPARE(stream.Open(&access), int(ACCESS_FAILED));
    access.Open(QString());
    QCOMPARE(stream.Open(&access), int(ACCESS_SUCCESS));
    QVERIFY(stream.IsReady());
    QCOMPARE(stream.GetSize(), qint64(16));
}

void tst_StreamVlc::sequentialReads_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("maxRead");
    QTest::newRow("small pieces, whole reads") << 9000000 << 4095 << 0;
    QTest::newRow("one byte, short access reads") << 300000 << 1 << 777;
    QTest::newRow("1 MiB pieces across two wraps") << 10000000 << 1048576 << 0;
    QTest::newRow("5 MiB pieces larger than a window") << 11000000 << 5242880 << 65536;
}

void tst_StreamVlc::sequentialReads()
{
    QFETCH(int, size);
    QFETCH(int, chunk);
    QFETCH(int, maxRead);
    Fixture f(size);
    f.access.maxRead = maxRead;
    QCOMPARE(f.opened, int(ACCESS_SUCCESS));
    QByteArray all;
    for (;;) {
        const QByteArray piece = f.Read(chunk);
        all += piece;
        if (piece.size() < chunk)
            break;
    }
    QCOMPARE(all.size(), size);
    QVERIFY(all == f.data);
    QCOMPARE(f.stream.GetPosition(), qint64(size));
    QVERIFY(f.stream.isEOF());
    QCOMPARE(f.access.seeks, 0);
}

void tst_StreamVlc::peekPointsIntoRingUnlessItWraps_data()
{
    QTest::addColumn<qint64>("at");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("inRing");
    QTest::newRow("start of the ring") << qint64(0) << 100 << true;
    QTest::newRow("ends at the ring's end") << kTrack - 100 << 100 << true;
    QTest::newRow("crosses the ring's end") << kTrack - 4 << 100 << false;
    QTest::newRow("second turn of the ring") << kTrack + 50 << 100 << true;
}

void tst_StreamVlc::peekPointsIntoRingUnlessItWraps()
{
    QFETCH(qint64, at);
    QFETCH(int, n);
    QFETCH(bool, inRing);
    Fixture f(int(kTrack) * 2);
    QCOMPARE(f.stream.Seek(at), int(ACCESS_SUCCESS));
    const unsigned char *p = nullptr;
    QCOMPARE(f.stream.Peek(&p, n), qint64(n));
    // A one-byte peek always points into the ring.
    const unsigned char *ring = nullptr;
    QCOMPARE(f.stream.Peek(&ring, 1), qint64(1));
    QCOMPARE(p == ring, inRing);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(p), n), f.data.mid(int(at), n));
    // The peek did not move: a read gets the same bytes.
    QCOMPARE(f.stream.GetPosition(), at);
    QCOMPARE(f.Read(n), f.data.mid(int(at), n));
}

void tst_StreamVlc::peekLargerThanWindowKeepsNextRead()
{
    Fixture f(12000000);
    QCOMPARE(f.stream.Seek(1000), int(ACCESS_SUCCESS));
    const unsigned char *p = nullptr;
    const long long got = f.stream.Peek(&p, 6000000);
    QCOMPARE(got, kTrack);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(p), int(got)), f.data.mid(1000, int(got)));
    QCOMPARE(f.stream.GetPosition(), qint64(1000));
    QVERIFY(f.Read(6000000) == f.data.mid(1000, 6000000));
}

void tst_StreamVlc::seekWithinThresholdReadsThrough_data()
{
    QTest::addColumn<unsigned int>("caps");
    QTest::addColumn<qint64>("jump");
    QTest::addColumn<int>("accessSeeks");
    QTest::newRow("slow seek, 3 MiB ahead")
        << unsigned(ACCESS_CAP_SEEK) << qint64(StreamVlc::kReadAhead) << 0;
    QTest::newRow("slow seek, beyond 3 MiB")
        << unsigned(ACCESS_CAP_SEEK) << qint64(StreamVlc::kReadAhead + 1) << 1;
    QTest::newRow("fast seek, 128 ahead")
        << unsigned(ACCESS_CAP_SEEK | ACCESS_CAP_FAST_SEEK) << qint64(128) << 0;
    QTest::newRow("fast seek, 129 ahead")
        << unsigned(ACCESS_CAP_SEEK | ACCESS_CAP_FAST_SEEK) << qint64(129) << 1;
}

void tst_StreamVlc::seekWithinThresholdReadsThrough()
{
    QFETCH(unsigned int, caps);
    QFETCH(qint64, jump);
    QFETCH(int, accessSeeks);
    Fixture f(10000000, caps);
    QCOMPARE(f.Read(1000).size(), 1000);
    // Back inside the window: never an access request.
    QCOMPARE(f.stream.Seek(10), int(ACCESS_SUCCESS));
    QCOMPARE(f.access.seeks, 0);
    const long long end = f.stream.TrackEnd(f.stream.CurrentTrack());
    QCOMPARE(f.stream.Seek(end + jump), int(ACCESS_SUCCESS));
    QCOMPARE(f.access.seeks, accessSeeks);
    QCOMPARE(f.Read(64), f.data.mid(int(end + jump), 64));
}

void tst_StreamVlc::seekBackIntoOtherWindowContinuesIt()
{
    Fixture f(20000000);
    QCOMPARE(f.Read(5000).size(), 5000);
    const int first = f.stream.CurrentTrack();
    // Far away: the older window is taken over at the new offset.
    QCOMPARE(f.stream.Seek(15000000), int(ACCESS_SUCCESS));
    QCOMPARE(f.Read(100), f.data.mid(15000000, 100));
    QVERIFY(f.stream.CurrentTrack() != first);
    QCOMPARE(f.access.seeks, 1);
    // Back into the first window: it becomes current and the access continues after its end.
    QCOMPARE(f.stream.Seek(100), int(ACCESS_SUCCESS));
    QCOMPARE(f.stream.CurrentTrack(), first);
    QCOMPARE(f.access.seeks, 2);
    QCOMPARE(f.access.GetPosition(), f.stream.TrackEnd(first));
    QVERIFY(f.Read(9000) == f.data.mid(100, 9000));
    // And back to the second window, still cached.
    QCOMPARE(f.stream.Seek(15000050), int(ACCESS_SUCCESS));
    QCOMPARE(f.Read(50), f.data.mid(15000050, 50));
}

void tst_StreamVlc::smallReadsFetchWholeBlocks_data()
{
    QTest::addColumn<uint>("caps");
    QTest::addColumn<int>("accessReads");
    // 8,192 pieces of 16 bytes: two blocks of a seekable access; a live access is asked for
    // each piece, so that nothing waits for bytes not yet needed.
    QTest::newRow("seekable") << uint(ACCESS_CAP_SEEK) << 2;
    QTest::newRow("fast seek") << uint(ACCESS_CAP_SEEK | ACCESS_CAP_FAST_SEEK) << 2;
    QTest::newRow("forward only") << 0u << 8192;
}

void tst_StreamVlc::smallReadsFetchWholeBlocks()
{
    QFETCH(uint, caps);
    QFETCH(int, accessReads);
    Fixture f(1000000, caps);
    QByteArray all;
    for (int i = 0; i < 8192; ++i)
        all += f.Read(16);
    QVERIFY(all == f.data.left(8192 * 16));
    QCOMPARE(f.access.reads, accessReads);
    // A peek reaching past the blocks read so far still sees its own bytes and leaves the next
    // read where it was.
    const unsigned char *peeked = nullptr;
    QCOMPARE(f.stream.Peek(&peeked, 300000), qint64(300000));
    QVERIFY(QByteArray(reinterpret_cast<const char *>(peeked), 300000) == f.data.mid(8192 * 16, 300000));
    QCOMPARE(f.Read(16), f.data.mid(8192 * 16, 16));
}

void tst_StreamVlc::forwardOnlyAccess()
{
    Fixture f(20000000, 0);
    QCOMPARE(f.Read(100).size(), 100);
    QCOMPARE(f.stream.Seek(50), int(ACCESS_SUCCESS));
    QCOMPARE(f.Read(10), f.data.mid(50, 10));
    // 10 MB ahead is read through; the start of the file has left the window.
    QCOMPARE(f.stream.Seek(10000060), int(ACCESS_SUCCESS));
    QCOMPARE(f.Read(10), f.data.mid(10000060, 10));
    QCOMPARE(f.stream.Seek(50), int(ACCESS_SEEK_FAILED));
    QCOMPARE(f.stream.GetPosition(), qint64(10000070));
    QCOMPARE(f.access.seeks, 0);
}

void tst_StreamVlc::skipOnForwardOnlyAccess_data()
{
    QTest::addColumn<qint64>("skip");
    QTest::addColumn<qint64>("result");
    QTest::newRow("lands on the last byte") << qint64(999) << qint64(999);
    QTest::newRow("exactly to the end") << qint64(1000) << qint64(1000);
    QTest::newRow("past the end") << qint64(1001) << qint64(0);
}

void tst_StreamVlc::skipOnForwardOnlyAccess()
{
    QFETCH(qint64, skip);
    QFETCH(qint64, result);
    Fixture f(1000, 0);
    QCOMPARE(f.stream.Read(nullptr, skip), result);
}

void tst_StreamVlc::streamBlocks()
{
    Fixture f(1000);
    QCOMPARE(f.stream.GetStreamBlock(0), static_cast<Block *>(nullptr));
    std::unique_ptr<Block> block(f.stream.GetStreamBlock(100));
    QVERIFY(block);
    QCOMPARE(block->size, 100);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(block->buffer), 100), f.data.left(100));
    QCOMPARE(f.stream.Seek(990), int(ACCESS_SUCCESS));
    QCOMPARE(f.stream.GetStreamBlock(20), static_cast<Block *>(nullptr));
    QCOMPARE(f.stream.GetPosition(), qint64(1000));
    // A size no file could fill costs no allocation and no read beyond the end.
    QCOMPARE(f.stream.Seek(0), int(ACCESS_SUCCESS));
    QCOMPARE(f.stream.GetStreamBlock(0x7FFFFFFF), static_cast<Block *>(nullptr));
}

void tst_StreamVlc::endOnlyAfterCachedBytes()
{
    Fixture f(5000);
    QCOMPARE(f.Read(10).size(), 10);
    // The fill asked for 10 bytes only; reading on reaches the access's end.
    QCOMPARE(f.Read(6000).size(), 4990);
    QVERIFY(f.stream.isEOF());
    QCOMPARE(f.stream.Seek(4000), int(ACCESS_SUCCESS));
    QVERIFY(f.access.AccessStatus(ACCESS_STATUS_END));
    QVERIFY(!f.stream.isEOF());
    QCOMPARE(f.Read(1000), f.data.mid(4000));
    QVERIFY(f.stream.isEOF());
}

void tst_StreamVlc::abortStopsFills()
{
    Fixture f(1000000);
    QCOMPARE(f.Read(10).size(), 10);
    const unsigned char *p = nullptr;
    QCOMPARE(f.stream.Peek(&p, 70000), qint64(70000));
    const long long cached = f.stream.TrackEnd(f.stream.CurrentTrack());
    QVERIFY(cached >= 70010 && cached < 1000000);
    f.stream.Abort();
    QVERIFY(f.access.aborted);
    // What the cache holds is still delivered; nothing more is fetched.
    QCOMPARE(f.Read(1000000), f.data.mid(10, int(cached) - 10));
    QCOMPARE(f.Read(1).size(), 0);
}

void tst_StreamVlc::playerAbortRefusesEverything()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    Fixture f(1000, ACCESS_CAP_SEEK, &info);
    QCOMPARE(f.Read(10).size(), 10);
    info.SetAbort(true);
    const unsigned char *p = nullptr;
    QCOMPARE(f.Read(10).size(), 0);
    QCOMPARE(f.stream.Read(nullptr, 10), qint64(0));
    QCOMPARE(f.stream.Peek(&p, 10), qint64(0));
    QCOMPARE(f.stream.Seek(0), int(ACCESS_SEEK_FAILED));
}

QTEST_GUILESS_MAIN(tst_StreamVlc)
#include "tst_StreamVlc.moc"
