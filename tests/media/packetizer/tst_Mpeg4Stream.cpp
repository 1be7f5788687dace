// The packetizer stream holder: one fixed-size record that allocates nothing else when created,
// the packetizer chosen by the format's category, and a failed audio initialisation that keeps
// its (copy-type) packetizer.

#include <malloc.h>

#include <QtTest>
#include <atomic>
#include <cstdlib>
#include <new>

#include "media/Block.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/PacketizeMpeg4Audio.h"
#include "media/packetizer/PacketizeMpeg4Video.h"

namespace {
// Constant-initialised, so allocations made by static constructors before main already find a
// valid counter, and atomic because any thread of the program may allocate.
std::atomic<int> g_news{0};
}

// Counts every allocation through operator new of this test program.
void *operator new(std::size_t size)
{
    ++g_news;
    // operator new must return a non-null pointer even for size 0, where malloc may return null,
    // so at least one byte is requested.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The memory comes from malloc, so both forms of delete have to be replaced along with new and
// hand it to free.
void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

class tst_Mpeg4Stream : public QObject
{
    Q_OBJECT
private slots:
    void creationAllocatesOnlyTheRecord();
    void packetizerByCategory_data();
    void packetizerByCategory();
    void initAgainReplacesThePacketizer();
};

void tst_Mpeg4Stream::creationAllocatesOnlyTheRecord()
{
    // The heap figure also catches memory taken with malloc directly, which the counter of
    // operator new does not see.
    const size_t heapBefore = mallinfo2().uordblks;
    const int newsBefore = g_news;
    Mpeg4Stream *s = new Mpeg4Stream;
    // Both differences are taken before the first check, since the test macros and QString may
    // allocate themselves.
    const int news = g_news - newsBefore;
    const size_t heapGrowth = mallinfo2().uordblks - heapBefore;
    QCOMPARE(news, 1);
    // The 64 bytes leave room for the allocator's own header and rounding.
    QVERIFY2(heapGrowth <= sizeof(Mpeg4Stream) + 64, qPrintable(QString::number(heapGrowth)));
    // Every table is inline.
    QVERIFY(sizeof(Mpeg4Stream) > sizeof(__tag_latm_mux_t) + 2 * sizeof(__tag_CC_DATA));
    QVERIFY(!s->packetizer);
    QVERIFY(!s->zero_poc_rule);
    QCOMPARE(s->format.kind, int(ES_KIND_UNKNOWN));
    // An empty frame list has its tail pointer aimed at its own head, an address inside the
    // record.
    QVERIFY(!s->video.frame && s->video.frame_last == &s->video.frame);
    delete s;
}

void tst_Mpeg4Stream::packetizerByCategory_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fourcc");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("packetizer");

    QTest::newRow("video") << int(ES_KIND_VIDEO) << "h264" << 0 << "video";
    // Init reports -1 here but the packetizer exists all the same, so a caller cannot take failure
    // to mean a null pointer.
    QTest::newRow("video, unknown codec") << int(ES_KIND_VIDEO) << "none" << -1 << "video";
    QTest::newRow("audio") << int(ES_KIND_AUDIO) << "mp4a" << 0 << "audio";
    QTest::newRow("audio, failed initialisation keeps it") << int(ES_KIND_AUDIO) << "none" << -1 << "audio";
    QTest::newRow("unknown category") << int(ES_KIND_UNKNOWN) << "h264" << 0 << "";
    QTest::newRow("other category") << 3 << "h264" << 3 << "";
}

void tst_Mpeg4Stream::packetizerByCategory()
{
    QFETCH(int, kind);
    QFETCH(QString, fourcc);
    QFETCH(int, result);
    QFETCH(QString, packetizer);
    const QByteArray c = fourcc.toLatin1();
    Mpeg4Stream s;
    s.format.Init(kind);
    // Reads four characters, so each fourcc in the table needs at least that many.
    s.format.codec = VTRY_FOURCC(c[0], c[1], c[2], c[3]);
    QCOMPARE(s.Init(), result);
    // A dynamic_cast of a null pointer gives null, so the rows with an empty name pass only if
    // neither type was created.
    QCOMPARE(dynamic_cast<PacketizeMpeg4Video *>(s.packetizer) != nullptr, packetizer == "video");
    QCOMPARE(dynamic_cast<PacketizeMpeg4Audio *>(s.packetizer) != nullptr, packetizer == "audio");
    s.Free();
    QVERIFY(!s.packetizer);
}

void tst_Mpeg4Stream::initAgainReplacesThePacketizer()
{
    Mpeg4Stream s;
    s.format.Init(ES_KIND_AUDIO);
    s.format.codec = VTRY_FOURCC('a', 'l', 'a', 'w');
    QCOMPARE(s.Init(), 0);
    Block *b = new Block(3);
    b->pts = 100;
    // Packetize takes the address of the input pointer and may change it, so b keeps the block's
    // address for the comparison with held.
    Block *in = b;
    QVERIFY(!s.packetizer->Packetize(&s, &in));  // held by the copy type
    QCOMPARE(s.audio.held, b);
    // There is no Free in between: Init itself has to dispose of the old packetizer and the block
    // it holds. From then on b must not be used.
    s.format.Init(ES_KIND_VIDEO);
    s.format.codec = VTRY_FOURCC('h', 'e', 'v', 'c');
    QCOMPARE(s.Init(), 0);  // the held block went with the old packetizer
    QVERIFY(!s.audio.held);
    QVERIFY(dynamic_cast<PacketizeMpeg4Video *>(s.packetizer));
}

QTEST_APPLESS_MAIN(tst_Mpeg4Stream)
#include "tst_Mpeg4Stream.moc"
