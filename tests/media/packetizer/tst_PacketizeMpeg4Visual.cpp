// MPEG-4 Part 2 behind the video packetizer: the FourCCs of each video type, VOL parsing (size,
// time base, resolution 0), VOP typing and the interpolated presentation and decoding times,
// units before the first VOL, and VOPs with a broken marker.

#include <QtTest>

#include "BitWriter.h"
#include "PacketizerFeed.h"
#include "media/Block.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/Mpeg4VideoParser.h"
#include "media/packetizer/PacketizeMpeg4Video.h"

using PacketizerFeed::Out;

namespace {

// The length 3 is explicit because the literal begins with zero bytes, which a plain C string
// constructor would take as its end.
QByteArray StartCode(int value)
{
    return QByteArray("\x00\x00\x01", 3) + QByteArray(1, static_cast<char>(value));
}

// Builds a complete VOL unit with its start code. A fixedIncrement below 0 clears the fixed-rate
// flag and leaves the increment out, so a parser reading it has to treat the field as absent.
QByteArray Vol(int resolution, int width = 352, int height = 288, int fixedIncrement = -1)
{
    BitWriter w;
    // The flags chosen here keep optional fields out: no layer identifier, no control parameters
    // and a rectangular shape. The resolution therefore follows at a fixed bit position, between
    // two marker bits.
    w.Bit(false).Bits(8, 1).Bit(false).Bits(4, 1).Bit(false).Bits(2, 0);
    w.Bit(true).Bits(16, static_cast<quint64>(resolution)).Bit(true);
    w.Bit(fixedIncrement >= 0);
    if (fixedIncrement >= 0) {
        // The increment takes as many bits as are needed to count below the resolution, with a
        // minimum of one. Resolution 25 gives 5 bits (32 >= 25), 30000 gives 15, and 0 stays at 1.
        // A parser that picks another width misreads the marker and the size after it.
        int bits = 1;
        while ((1 << bits) < resolution)
            ++bits;
        w.Bits(bits, static_cast<quint64>(fixedIncrement));
    }
    w.Bit(true)
        .Bits(13, static_cast<quint64>(width))
        .Bit(true)
        .Bits(13, static_cast<quint64>(height))
        .Bit(true);
    w.Bit(false).Bit(true).Trailing();
    return StartCode(0x20) + w.Data();
}

// type 0 I, 1 P, 2 B, 3 S.
QByteArray Vop(int type, int seconds, int increment, int incrementBits, bool marker = true)
{
    // incrementBits has to match the resolution of the VOL in force, for example 5 for 25, because
    // a VOP does not carry the width itself.
    BitWriter w;
    w.Bits(2, static_cast<quint64>(type));
    // Whole seconds are coded in unary: one set bit for each second passed since the last time
    // base, ended by a zero bit. The marker bit comes next, and clearing it makes the VOP header
    // invalid.
    for (int i = 0; i < seconds; ++i)
        w.Bit(true);
    w.Bit(false).Bit(marker).Bits(incrementBits, static_cast<quint64>(increment)).Bit(true).Bit(true);
    w.Bits(8, 0x5A).Bits(8, 0x3C).Trailing();
    return StartCode(0xB6) + w.Data();
}

// Fills in the input format and has to run before Init(), which picks the packet type from the
// FourCC and reads any VOL found in extra. By default there is no extra data, so the VOL has to
// arrive as a unit.
void Setup(Mpeg4Stream &s, unsigned int fourcc = VTRY_FOURCC('m', 'p', '4', 'v'),
           const QByteArray &extra = {})
{
    s.format.Init(ES_KIND_VIDEO);
    s.format.codec = fourcc;
    s.format.SetExtra(reinterpret_cast<const unsigned char *>(extra.constData()), extra.size());
}

// Wraps one unit in a heap block. The tests pass it to ParseMPEGBlock() and do not delete it, but
// they do delete the picture that comes back.
Block *Unit(const QByteArray &bytes)
{
    return new Block(bytes.size(), reinterpret_cast<const unsigned char *>(bytes.constData()));
}

}  // namespace

// The tests reach the packetizer at three depths: Init() alone for FourCCs and configuration data,
// ParseMPEGBlock() with one ready-made unit at a time for the timing, and PacketizerFeed::Feed()
// with a run of units for grouping and dropping.
class tst_PacketizeMpeg4Visual : public QObject
{
    Q_OBJECT
private slots:
    void videoFourcc_data();
    void videoFourcc();
    void volFields_data();
    void volFields();
    void vopTiming();
    void lowResolutionUsesFrameRate();
    void unitsBeforeVolDropped();
    void brokenVopWaitsForTheNext();
};

void tst_PacketizeMpeg4Visual::videoFourcc_data()
{
    QTest::addColumn<QString>("fourcc");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("type");
    for (const char *code : {"3IV2", "DIVX", "DX50", "M4CC", "M4S2", "MP4S", "MP4V", "XVID", "XviD", "divx",
                             "dx50", "m4cc", "m4s2", "mp4s", "mp4v", "xvid"})
        QTest::newRow(code) << QString(code) << 0 << int(VIDEO_PACKET_MPEG4);
    for (const char *code : {"DAVC", "H264", "VSSH", "X264", "h264", "vssh", "x264"})
        QTest::newRow(code) << QString(code) << 0 << int(VIDEO_PACKET_H264);
    QTest::newRow("hevc") << QStringLiteral("hevc") << 0 << int(VIDEO_PACKET_HEVC_ANNEXB);
    // avc1 and hev1 fail here with no configuration data in the format; the expected type then
    // stays VIDEO_PACKET_NONE.
    QTest::newRow("avc1 without configuration") << QStringLiteral("avc1") << -1 << int(VIDEO_PACKET_NONE);
    QTest::newRow("MJPG") << QStringLiteral("MJPG") << -1 << int(VIDEO_PACKET_NONE);
    QTest::newRow("hev1") << QStringLiteral("hev1") << -1 << int(VIDEO_PACKET_NONE);
}

void tst_PacketizeMpeg4Visual::videoFourcc()
{
    QFETCH(QString, fourcc);
    QFETCH(int, result);
    QFETCH(int, type);
    const QByteArray c = fourcc.toLatin1();
    Mpeg4Stream s;
    Setup(s, VTRY_FOURCC(c[0], c[1], c[2], c[3]));
    QCOMPARE(s.Init(), result);
    // Type() is read on the failing rows too, so the packetizer object has to exist even when
    // Init() returns -1.
    QCOMPARE(int(static_cast<PacketizeMpeg4Video *>(s.packetizer)->Type()), type);

    // The 0x04000000 code counts as MPEG-4 Part 2 too.
    Mpeg4Stream raw;
    Setup(raw, 0x04000000u);
    QCOMPARE(raw.Init(), 0);
    QCOMPARE(static_cast<PacketizeMpeg4Video *>(raw.packetizer)->Type(), VIDEO_PACKET_MPEG4);
}

void tst_PacketizeMpeg4Visual::volFields_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("fixedIncrement");

    QTest::newRow("CIF at 30000") << Vol(30000, 352, 288) << 352 << 288 << 30000 << 0;
    QTest::newRow("fixed rate, 25") << Vol(25, 640, 360, 1) << 640 << 360 << 25 << 1;
    // The increment is written in a single bit. If the parser derived its width from the raw 0
    // differently, the 320x240 behind it would come out shifted.
    QTest::newRow("resolution 0 reads as 1: a 1-bit increment")
        << Vol(0, 320, 240, 1) << 320 << 240 << 1 << 1;
    // The VOL is not at offset 0 here, so the parser has to walk past two other start codes to
    // find it.
    QTest::newRow("VOL behind other headers")
        << StartCode(0xB0) + QByteArray("\x01", 1) + StartCode(0x00) + Vol(25, 176, 144) << 176 << 144 << 25
        << 0;
    // The zero marker sits just before the resolution. Init() still succeeds, but none of the four
    // fields is filled in.
    QTest::newRow("marker bit 0: no size")
        << QByteArray("\x00\x00\x01\x20\x00\x80\x10\x00", 8) << 0 << 0 << 0 << 0;
}

void tst_PacketizeMpeg4Visual::volFields()
{
    QFETCH(QByteArray, config);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, resolution);
    QFETCH(int, fixedIncrement);
    Mpeg4Stream s;
    Setup(s, VTRY_FOURCC('X', 'V', 'I', 'D'), config);
    // No unit is fed: all the values checked below come from the configuration data during Init().
    QCOMPARE(s.Init(), 0);
    QCOMPARE(s.format.video.width, width);
    QCOMPARE(s.format.video.height, height);
    QCOMPARE(s.video.vop_time_increment_resolution, resolution);
    QCOMPARE(s.video.fixed_vop_time_increment, fixedIncrement);
}

void tst_PacketizeMpeg4Visual::vopTiming()
{
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    // A VOL on its own yields no picture. It is held back and, as checked below, leads the first
    // picture's data.
    QVERIFY(!ParseMPEGBlock(&s, Unit(Vol(25))));
    struct Step
    {
        int type, seconds, increment;
        int flags;
        qint64 pts, dts;
    };
    // Decode order I P B B P I at 25 ticks a second, increments 1 4 2 3 7 and 0 of the next second.
    const Step steps[] = {
        {0, 0, 1, BLOCK_FLAG_TYPE_I, 40000, 40000},      {1, 0, 4, BLOCK_FLAG_TYPE_P, 160000, 160000},
        {2, 0, 2, BLOCK_FLAG_TYPE_B, 80000, 80000},      {2, 0, 3, BLOCK_FLAG_TYPE_B, 120000, 120000},
        {1, 0, 7, BLOCK_FLAG_TYPE_P, 280000, 120000},    {0, 1, 0, BLOCK_FLAG_TYPE_I, 1000000, 280000},
        {3, 0, 1, BLOCK_FLAG_TYPE_PB, 1040000, 1000000},
    };
    bool first = true;
    for (const Step &step : steps) {
        Block *picture = ParseMPEGBlock(&s, Unit(Vop(step.type, step.seconds, step.increment, 5)));
        QVERIFY(picture);
        QCOMPARE(picture->flags, step.flags);
        QCOMPARE(picture->pts, step.pts);
        QCOMPARE(picture->dts, step.dts);
        if (first)  // the VOL goes out with the first picture
            QVERIFY(QByteArray(reinterpret_cast<const char *>(picture->buffer), picture->size)
                        .startsWith(Vol(25)));
        first = false;
        delete picture;
    }

    // Times carried by the stream replace the interpolated ones.
    Block *vop = Unit(Vop(1, 0, 9, 5));
    // Increment 9 in the current second would interpolate to 1360000, so 5000000 can only come
    // from the block itself.
    vop->pts = 5000000;
    Block *picture = ParseMPEGBlock(&s, vop);
    QCOMPARE(picture->pts, qint64(5000000));
    delete picture;
}

void tst_PacketizeMpeg4Visual::lowResolutionUsesFrameRate()
{
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    // Resolution 0 reads as 1, which makes a tick a whole second. The times expected below advance
    // by 1 / 25 second instead, even though every VOP carries the same increment.
    s.format.video.frameRate = 25;
    s.format.video.frameRateBase = 1;
    QVERIFY(!ParseMPEGBlock(&s, Unit(Vol(0, 320, 240, 1))));
    for (int i = 1; i <= 3; ++i) {
        Block *picture = ParseMPEGBlock(&s, Unit(Vop(1, 0, 1, 1)));
        QVERIFY(picture);
        QCOMPARE(picture->pts, qint64(40000) * i);
        delete picture;
    }
}

void tst_PacketizeMpeg4Visual::unitsBeforeVolDropped()
{
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    const QByteArray vos = StartCode(0xB0) + QByteArray("\x01", 1);
    const QByteArray vo = StartCode(0xB5) + QByteArray("\x09", 1);
    const QByteArray vol = Vol(25, 640, 360);
    const QByteArray user = StartCode(0xB2) + QByteArray("Lavc", 4);
    const QByteArray i = Vop(0, 0, 0, 5);
    const QByteArray p = Vop(1, 0, 1, 5);
    // A VOP ahead of any VOL cannot be timed, since the width of its increment is unknown.
    const QByteArray stray = Vop(1, 0, 3, 5);
    const QList<QByteArray> pieces{stray, vos, vo, vol, user, i, p, StartCode(0xB1)};
    const QList<Out> outs = PacketizerFeed::Feed(s, pieces);
    QCOMPARE(outs.size(), 2);
    // The stray VOP and the 0xB5 unit are gone, while the 0xB0 header stays in front of the VOL.
    // User data between the VOL and the picture travels with that picture.
    QCOMPARE(outs[0].data.toHex(), (vos + vol + user + i).toHex());
    QCOMPARE(outs[0].flags, int(BLOCK_FLAG_TYPE_I));
    QCOMPARE(outs[1].data.toHex(), p.toHex());
    QCOMPARE(outs[1].flags, int(BLOCK_FLAG_TYPE_P));
    // The extra data becomes the VOL unit alone, without the header before it or the user data
    // after it.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(s.format.extra), s.format.extraSize).toHex(),
             vol.toHex());
    QCOMPARE(s.format.video.width, 640);
}

void tst_PacketizeMpeg4Visual::brokenVopWaitsForTheNext()
{
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    const QByteArray vol = Vol(25);
    const QByteArray i = Vop(0, 0, 0, 5);
    const QByteArray broken = Vop(1, 0, 1, 5, false);
    const QByteArray p = Vop(1, 0, 2, 5);
    const QList<Out> outs = PacketizerFeed::Feed(s, {vol, i, broken, p, StartCode(0xB1)});
    QCOMPARE(outs.size(), 2);
    QCOMPARE(outs[0].data.toHex(), (vol + i).toHex());
    // The VOP with the cleared marker is not output by itself and its bytes are not lost: they go
    // out in front of the next valid VOP, in the same block.
    QCOMPARE(outs[1].data.toHex(), (broken + p).toHex());
    QCOMPARE(outs[1].flags, int(BLOCK_FLAG_TYPE_P));
}

QTEST_APPLESS_MAIN(tst_PacketizeMpeg4Visual)
#include "tst_PacketizeMpeg4Visual.moc"
