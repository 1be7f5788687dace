// The audio packetizer: raw AAC access units with their AudioSpecificConfig, ADTS framing with
// resynchronisation, LOAS/LATM framing with the StreamMuxConfig, end dates that carry their
// remainder, the copy type and its FourCC normalisation.

#include <QtTest>

#include "BitWriter.h"
#include "PacketizerFeed.h"
#include "media/Block.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/PacketizeMpeg4Audio.h"
#include "tests/common/JournalCapture.h"

using PacketizerFeed::Out;

namespace {

// The size must be at least 1, since the first byte is overwritten. Sizes below 128 give distinct
// first bytes, while larger ones wrap: 300 gives 44. The mask keeps this byte below 0x80, so it
// can never pass for the 0xFF that starts an ADTS sync word.
QByteArray Payload(int size, char fill)
{
    QByteArray p(size, fill);
    p[0] = static_cast<char>(size & 0x7F);  // tells frames apart
    return p;
}

// Describes one ADTS frame. The defaults are what the packetizer accepts; adtsRefusedHeaders()
// spoils one field at a time. The profile is the audio object type minus one, so 1 corresponds to
// object type 2 in an AudioSpecificConfig.
struct AdtsParams
{
    int payload = 100;
    int index = 4;  // 44100
    int channels = 2;
    bool crc = false;
    int rawBlocks = 0;
    int profile = 1;  // AAC LC
    char fill = 0x21;
};

QByteArray Adts(const AdtsParams &p)
{
    // The length field counts the header too: 100 payload bytes give 107, or 109 with a CRC. The
    // packetizer uses it to find the next sync word.
    const int header = p.crc ? 9 : 7;
    const int length = header + p.payload;
    BitWriter w;
    // The last bit means that protection is absent, hence the inversion of the crc flag.
    w.Bits(12, 0xFFF).Bit(false).Bits(2, 0).Bit(!p.crc);
    w.Bits(2, static_cast<quint64>(p.profile)).Bits(4, static_cast<quint64>(p.index)).Bit(false);
    w.Bits(3, static_cast<quint64>(p.channels)).Bit(false).Bit(false).Bit(false).Bit(false);
    w.Bits(13, static_cast<quint64>(length)).Bits(11, 0x7FF).Bits(2, static_cast<quint64>(p.rawBlocks));
    // A fixed value that is not computed from the frame. The CRC row of adtsFrames() therefore
    // passes only while the packetizer skips these two bytes without checking them.
    if (p.crc)
        w.Bits(16, 0xBEEF);
    return w.Data() + Payload(p.payload, p.fill);
}

QByteArray Adts(int payload)
{
    AdtsParams p;
    p.payload = payload;
    return Adts(p);
}

// An AudioMuxElement (with a StreamMuxConfig for AAC LC 44100 Hz stereo unless `sameMux`) in
// a LOAS frame.
QByteArray Loas(const QList<QByteArray> &payloads, bool sameMux, bool sameTimeFraming = true)
{
    BitWriter w;
    // A set bit tells the reader to reuse the last configuration, so such a frame has no meaning
    // until one with a configuration has been seen.
    w.Bit(sameMux);
    if (!sameMux) {
        // Version 0, the time framing flag, the sub-frame count minus one, and one program with
        // one layer, both coded as 0.
        w.Bit(false)
            .Bit(sameTimeFraming)
            .Bits(6, static_cast<quint64>(payloads.size() - 1))
            .Bits(4, 0)
            .Bits(3, 0);
        // These 16 bits are 0x12 0x10: object type 2, rate index 4, two channels and three clear
        // flags. The tests expect the same two bytes as the extra data. They start on a byte
        // boundary here, because the fields before them add up to 16 bits.
        w.Bits(5, 2).Bits(4, 4).Bits(4, 2).Bit(false).Bit(false).Bit(false);  // AudioSpecificConfig
        w.Bits(3, 0).Bits(8, 0xFF);  // frameLengthType 0, latmBufferFullness
        w.Bit(false).Bit(false);     // no other data, no CRC
    }
    for (const QByteArray &payload : payloads) {
        if (!sameTimeFraming) {
            w.Bits(4, 0);  // no chunks
            continue;
        }
        int n = payload.size();
        // The length is a run of bytes that ends with one below 255. A size that is an exact
        // multiple needs a closing 0: 255 is written as 255, 0.
        while (n >= 255) {
            w.Bits(8, 255);
            n -= 255;
        }
        w.Bits(8, static_cast<quint64>(n));
        // The payload does not start on a byte boundary. With a reused configuration, one flag bit
        // and the length bytes come first, so each payload byte is spread over two bytes and the
        // reader must shift it back.
        w.Bytes(payload);
    }
    w.Align();
    const QByteArray element = w.Data();
    // The 11-bit sync word 0x2B7 fills 0x56 and the top three bits of 0xE0, and the 13-bit element
    // size takes the rest. A reused configuration with 600 payload bytes makes 1 + 24 + 4800 bits,
    // padded to 604 bytes, so the frame starts 56 E2 5C.
    QByteArray frame("\x56", 1);
    frame.append(static_cast<char>(0xE0 | (element.size() >> 8)))
        .append(static_cast<char>(element.size() & 0xFF));
    return frame + element;
}

// Must run before Init(), which chooses the packet type from the codec and the extra bytes. The
// bits per sample matter for the codes whose sample format depends on the width, such as araw or
// twos.
void Setup(Mpeg4Stream &s, unsigned int fourcc, const QByteArray &extra = {}, int bits = 0)
{
    s.format.Init(ES_KIND_AUDIO);
    s.format.codec = fourcc;
    s.format.audio.bitsPerSample = bits;
    s.format.SetExtra(reinterpret_cast<const unsigned char *>(extra.constData()), extra.size());
}

// One code serves the three AAC forms. A usable AudioSpecificConfig selects raw units; without it
// the packetizer looks for ADTS or LOAS framing in the data.
const unsigned int kMp4a = VTRY_FOURCC('m', 'p', '4', 'a');

QByteArray Extra(const Mpeg4Stream &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.format.extra), s.format.extraSize);
}

// The text must have four characters. Short names are padded with blanks, as in "s8  ".
unsigned int Fourcc(const QString &text)
{
    const QByteArray c = text.toLatin1();
    return VTRY_FOURCC(c[0], c[1], c[2], c[3]);
}

}  // namespace

class tst_PacketizeMpeg4Audio : public QObject
{
    Q_OBJECT
private slots:
    void rawConfiguration_data();
    void rawConfiguration();
    void rawDatesNeverDrift();
    void rawWaitsForFirstTimeStamp();
    void adtsFrames_data();
    void adtsFrames();
    void adtsResynchronises();
    void adtsRefusedHeaders_data();
    void adtsRefusedHeaders();
    void adtsDiscontinuity();
    void loasFrames();
    void loasUnsupportedLayouts();
    void copyType();
    void fourccNormalisation_data();
    void fourccNormalisation();
};

void tst_PacketizeMpeg4Audio::rawConfiguration_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("samples");

    QTest::newRow("AAC LC 44100 stereo") << QByteArray("\x12\x10", 2) << 1 << 44100 << 2 << 1024;
    // 0x118C splits into object type 2, rate index 3 for 48000, one channel and a set frame length
    // flag, which stands for 960 samples instead of 1024.
    QTest::newRow("960-sample frames") << QByteArray("\x11\x8C", 2) << 1 << 48000 << 1 << 960;
    BitWriter explicitRate;
    // Rate index 15 announces a 24-bit rate written out in full. The whole configuration is 40
    // bits long.
    explicitRate.Bits(5, 2).Bits(4, 15).Bits(24, 37800).Bits(4, 6).Bit(true).Bits(2, 0);
    QTest::newRow("explicit rate") << explicitRate.Data() << 1 << 37800 << 6 << 960;
    // Four bytes hold 32 bits, but the rate ends at bit 33. The configuration is given up as a
    // whole: type 2, stream framing, with no rate, channels or frame length taken from it, and
    // Init() still succeeds.
    QTest::newRow("explicit rate cut short") << explicitRate.Data().left(4) << 2 << 0 << 0 << 0;
    QTest::newRow("none: stream framing") << QByteArray() << 2 << 0 << 0 << 0;
}

void tst_PacketizeMpeg4Audio::rawConfiguration()
{
    QFETCH(QByteArray, config);
    QFETCH(int, type);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, samples);
    Mpeg4Stream s;
    Setup(s, kMp4a, config);
    QCOMPARE(s.Init(), 0);
    QCOMPARE(int(static_cast<PacketizeMpeg4Audio *>(s.packetizer)->PacketType()), type);
    QCOMPARE(s.format.kind, int(ES_KIND_AUDIO));
    QCOMPARE(s.format.audio.rate, rate);
    QCOMPARE(int(s.format.audio.channels), channels);
    QCOMPARE(s.format.audio.frameLength, samples);
}

// One frame lasts 1024 / 44100 s = 23219.95 microseconds. Cutting that to 23219 for each frame
// would lose about 4.8 ms over 5000 frames, so the remainder has to be carried along.
void tst_PacketizeMpeg4Audio::rawDatesNeverDrift()
{
    Mpeg4Stream s;
    Setup(s, kMp4a, QByteArray("\x12\x10", 2));
    QCOMPARE(s.Init(), 0);
    const int frames = 5000;  // about two minutes
    constexpr qint64 start = 1000000;
    QList<QByteArray> units;
    for (int i = 0; i < frames; ++i)
        units << Payload(200, 0x42);
    const QList<Out> outs = PacketizerFeed::Feed(s, units, [](Block *b, int i) {
        b->timestamp = 777000 + i;
        // A pts of 0 means no time stamp. After the first block, the dates come from counting
        // samples.
        b->pts = i == 0 ? start : 0;
    });
    QCOMPARE(outs.size(), frames);
    for (int k = 0; k < frames; ++k) {
        // Multiplying before dividing gives the exact date, rounded down once: frame 1 starts
        // 23219 after the first and frame 2 starts 46439 after it. Lengths therefore alternate
        // between 23219 and 23220.
        const qint64 exact = start + qint64(k) * 1024 * 1000000 / 44100;
        QCOMPARE(outs[k].pts, exact);
        QVERIFY2(outs[k].length == 23219 || outs[k].length == 23220,
                 qPrintable(QString::number(outs[k].length)));
        QCOMPARE(outs[k].dts, qint64(777000 + k));  // dts and timestamp follow the input
        QCOMPARE(outs[k].timestamp, qint64(777000 + k));
    }
    QCOMPARE(outs.last().pts + outs.last().length, start + qint64(frames) * 1024 * 1000000 / 44100);

    // A time stamp that differs from the end date moves it.
    Block *b = new Block(10);
    // The running end date is near 117 seconds at this point, so this stamp also shows that a date
    // may move backwards.
    b->pts = 9000000;
    const QList<Out> moved = PacketizerFeed::FeedBlock(s, b);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved[0].pts, qint64(9000000));
}

void tst_PacketizeMpeg4Audio::rawWaitsForFirstTimeStamp()
{
    Mpeg4Stream s;
    Setup(s, kMp4a, QByteArray("\x12\x10", 2));
    QCOMPARE(s.Init(), 0);
    const QList<QByteArray> units{Payload(10, 1), Payload(11, 1), Payload(12, 1), Payload(13, 1)};
    // The two units before the first stamp are dropped and not held back for later, so two of four
    // remain. The sizes differ so that the data shows which unit came out first.
    QList<Out> outs = PacketizerFeed::Feed(s, units, [](Block *b, int i) { b->pts = i == 2 ? 500000 : 0; });
    QCOMPARE(outs.size(), 2);
    QCOMPARE(outs[0].data, units[2]);
    QCOMPARE(outs[0].pts, qint64(500000));

    // A discontinuity starts the wait again.
    Block *gap = new Block(4);
    // The flagged block returns nothing and clears the running date. Without that, unit 0 of the
    // next round would be dated from the earlier stream and four blocks would come out.
    gap->flags = BLOCK_FLAG_DISCONTINUITY;
    QVERIFY(PacketizerFeed::FeedBlock(s, gap).isEmpty());
    outs = PacketizerFeed::Feed(s, units, [](Block *b, int i) { b->pts = i == 1 ? 900000 : 0; });
    QCOMPARE(outs.size(), 3);
    QCOMPARE(outs[0].pts, qint64(900000));
}

// A piece size of 0 passes the stream as one block. Pieces of 2 and 5 bytes are shorter than a
// header, so the header itself has to be collected over several calls.
void tst_PacketizeMpeg4Audio::adtsFrames_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<bool>("crc");
    QTest::newRow("one block") << 0 << false;
    QTest::newRow("7-byte pieces") << 7 << false;
    QTest::newRow("2-byte pieces") << 2 << false;
    QTest::newRow("with CRC, 5-byte pieces") << 5 << true;
}

void tst_PacketizeMpeg4Audio::adtsFrames()
{
    QFETCH(int, pieceSize);
    QFETCH(bool, crc);
    QList<QByteArray> frames;
    QByteArray stream;
    // The size of 1 gives the shortest frame in the list, 8 bytes without a CRC. The 300 makes the
    // length field reach beyond its low eight bits.
    for (int size : {100, 37, 300, 1, 64}) {
        AdtsParams p;
        p.payload = size;
        p.crc = crc;
        frames << Payload(size, 0x21);
        stream += Adts(p);
    }
    stream += QByteArray("\xFF\xF1", 2);  // the next frame's sync word ends the last one
    Mpeg4Stream s;
    Setup(s, kMp4a);
    QCOMPARE(s.Init(), 0);
    const QList<QByteArray> pieces =
        pieceSize ? PacketizerFeed::Cut(stream, pieceSize) : QList<QByteArray>{stream};
    // Only the first piece is stamped, so the dates of later frames must come from the sample
    // count, whatever piece they arrive in.
    const QList<Out> outs = PacketizerFeed::Feed(s, pieces, [](Block *b, int i) {
        b->timestamp = 1000 + i;
        b->pts = i == 0 ? 2000000 : 0;
    });
    QCOMPARE(outs.size(), frames.size());
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(outs[i].data.toHex(), frames[i].toHex());
        QCOMPARE(outs[i].pts, 2000000 + qint64(i) * 1024 * 1000000 / 44100);
    }
    QCOMPARE(s.format.audio.rate, 44100);
    QCOMPARE(int(s.format.audio.channels), 2);
    QCOMPARE(s.format.audio.frameLength, 1024);
    // This is the payload of the last frame, 64 bytes, with its header left out.
    QCOMPARE(s.format.audio.bytesPerFrame, 64);
    // The configuration is built from the ADTS header: profile 1 + 1 = 2, index 4 and two channels
    // give 0x1210.
    QCOMPARE(Extra(s).toHex(), QByteArray("1210"));
}

void tst_PacketizeMpeg4Audio::adtsResynchronises()
{
    // A header whose length does not lead to the next sync word: the search resumes one byte
    // after it and finds the real frames.
    AdtsParams fake;
    // Its length field says 17, and the bytes found there are 33 44 and not a sync word.
    fake.payload = 10;
    const QByteArray stream =
        Adts(fake) + QByteArray("\x33\x44", 2) + Adts(50) + Adts(60) + QByteArray("\xFF\xF1", 2);
    Mpeg4Stream s;
    Setup(s, kMp4a);
    QCOMPARE(s.Init(), 0);
    const QList<Out> outs = PacketizerFeed::Feed(s, {stream});
    QCOMPARE(outs.size(), 2);
    QCOMPARE(outs[0].data, Payload(50, 0x21));
    QCOMPARE(outs[1].data, Payload(60, 0x21));
}

// The rows are numbered, and the test turns the number into the field to spoil. A raw block value
// of 1 means two blocks in one frame, index 13 has no rate, and channel configuration 0 leaves the
// layout to the payload.
void tst_PacketizeMpeg4Audio::adtsRefusedHeaders_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("raw data blocks 1") << 0;
    QTest::newRow("reserved sample rate index") << 1;
    QTest::newRow("channel configuration 0") << 2;
    QTest::newRow("frame shorter than its header") << 3;
}

void tst_PacketizeMpeg4Audio::adtsRefusedHeaders()
{
    QFETCH(int, field);
    AdtsParams bad;
    bad.payload = 20;
    if (field == 0)
        bad.rawBlocks = 1;
    else if (field == 1)
        bad.index = 13;
    else if (field == 2)
        bad.channels = 0;
    QByteArray refused = Adts(bad);
    // The builder adds the header size itself and cannot produce this length, so the finished
    // bytes are patched. The 13-bit field covers the low two bits of byte 3, byte 4 and the top
    // three bits of byte 5. For length 5 the last part becomes 5 << 5 = 0xA0, and the low five
    // bits there belong to the buffer fullness.
    if (field == 3) {  // frame_length 5
        refused[3] = static_cast<char>(refused[3] & 0xFC);
        refused[4] = 0;
        refused[5] = static_cast<char>((5 << 5) | (refused[5] & 0x1F));
    }
    Mpeg4Stream s;
    Setup(s, kMp4a);
    QCOMPARE(s.Init(), 0);
    // The good frame directly behind the refused one must still be found, so a refusal costs one
    // frame and not the stream.
    const QList<Out> outs = PacketizerFeed::Feed(s, {refused + Adts(30) + QByteArray("\xFF\xF1", 2)});
    QCOMPARE(outs.size(), 1);
    QCOMPARE(outs[0].data, Payload(30, 0x21));
}

void tst_PacketizeMpeg4Audio::adtsDiscontinuity()
{
    Mpeg4Stream s;
    Setup(s, kMp4a);
    QCOMPARE(s.Init(), 0);
    // The frame is 47 bytes long, and 30 of them are now waiting inside the packetizer.
    QCOMPARE(PacketizerFeed::Feed(s, {Adts(40).left(30)}).size(), 0);  // an incomplete frame
    Block *broken = new Block(3);
    broken->flags = BLOCK_FLAG_CORRUPTED;
    QVERIFY(PacketizerFeed::FeedBlock(s, broken).isEmpty());
    // The held bytes are gone and the stream waits for a time stamp again.
    QList<Out> outs = PacketizerFeed::Feed(s, {Adts(42) + Adts(43) + QByteArray("\xFF\xF1", 2)},
                                           [](Block *b, int) { b->pts = 0; });
    QVERIFY(outs.isEmpty());
    // The sizes 44 and 45 show that neither the cut frame nor the two undated frames turn up
    // later.
    outs = PacketizerFeed::Feed(s, {Adts(44) + Adts(45) + QByteArray("\xFF\xF1", 2)},
                                [](Block *b, int) { b->pts = 3000000; });
    QCOMPARE(outs.size(), 2);
    QCOMPARE(outs[0].data, Payload(44, 0x21));
    QCOMPARE(outs[0].pts, qint64(3000000));
}

void tst_PacketizeMpeg4Audio::loasFrames()
{
    const QByteArray big = Payload(600, 0x17);  // a length written as 255 + 255 + 90
    const QByteArray stream = Loas({Payload(30, 0x11)}, true) + Loas({Payload(20, 0x12)}, false) +
                              Loas({Payload(25, 0x13)}, true) + Loas({big}, true) + QByteArray("\x56\xE0", 2);
    Mpeg4Stream s;
    Setup(s, kMp4a);
    QCOMPARE(s.Init(), 0);
    // The run with 3-byte pieces splits sync words, lengths and the configuration between blocks.
    // A stream of its own is set up for each run, as a configuration learned in the first would
    // make the leading frame decodable in the second.
    for (int pieceSize : {0, 3}) {
        Mpeg4Stream stream2;
        Setup(stream2, kMp4a);
        QCOMPARE(stream2.Init(), 0);
        const QList<QByteArray> pieces =
            pieceSize ? PacketizerFeed::Cut(stream, pieceSize) : QList<QByteArray>{stream};
        const QList<Out> outs =
            PacketizerFeed::Feed(stream2, pieces, [](Block *b, int i) { b->pts = i == 0 ? 1000000 : 0; });
        // The frame before the first StreamMuxConfig yields nothing.
        QCOMPARE(outs.size(), 3);
        QCOMPARE(outs[0].data, Payload(20, 0x12));
        QCOMPARE(outs[1].data, Payload(25, 0x13));
        QCOMPARE(outs[2].data, big);
        // One frame of 1024 samples at 44100 Hz, rounded down.
        QCOMPARE(outs[1].pts - outs[0].pts, qint64(23219));
        QCOMPARE(Extra(stream2).toHex(), QByteArray("1210"));
        QCOMPARE(stream2.format.audio.rate, 44100);
        QCOMPARE(int(stream2.format.audio.channels), 2);
        QCOMPARE(stream2.format.audio.frameLength, 1024);
    }
}

void tst_PacketizeMpeg4Audio::loasUnsupportedLayouts()
{
    JournalCapture journal;
    Mpeg4Stream s;
    Setup(s, kMp4a);
    QCOMPARE(s.Init(), 0);
    // The first element holds two sub-frames and the second clears the time framing flag. The two
    // bytes at the end are another sync word, which lets the second element be recognised as
    // finished.
    const QByteArray stream = Loas({Payload(10, 0x31), Payload(12, 0x32)}, false) +
                              Loas({Payload(10, 0x33)}, false, false) + QByteArray("\x56\xE0", 2);
    const QList<Out> outs = PacketizerFeed::Feed(s, {stream});
    // Two sub-frames: their program 0, layer 0 payloads one after the other.
    QCOMPARE(outs.size(), 1);
    // The second element adds no output, just its journal message.
    QCOMPARE(outs[0].data, Payload(10, 0x31) + Payload(12, 0x32));
    QVERIFY(journal.Contains(QStringLiteral("latm sub frames not yet supported, please send a sample")));
    QVERIFY(journal.Contains(
        QStringLiteral("latm without same time frameing not yet supported, please send a sample")));
}

void tst_PacketizeMpeg4Audio::copyType()
{
    Mpeg4Stream s;
    Setup(s, VTRY_FOURCC('u', 'l', 'a', 'w'));
    QCOMPARE(s.Init(), 0);
    QCOMPARE(static_cast<PacketizeMpeg4Audio *>(s.packetizer)->PacketType(), PacketizeMpeg4Audio::TYPE_COPY);
    const QList<QByteArray> units{"aaa", "bbb", "ccc", "ddd", "eee"};
    // The copy type holds one block back until the next usable one arrives, because the length is
    // the distance between their time stamps. With stamps 1000, 2000, none, 4000 and 5000, "aaa"
    // lasts 1000 and "bbb" lasts 5000 - 2000 = 3000. "eee" is still held at the end.
    const QList<Out> outs = PacketizerFeed::Feed(s, units, [](Block *b, int i) {
        b->timestamp = 50 + i;
        b->pts = i == 2 ? 0 : 1000 * (i + 1);
        b->dts = 0;
        if (i == 3)
            b->flags = BLOCK_FLAG_CORRUPTED;
    });
    // "ccc" has no time and "ddd" is corrupted: both go; "eee" releases "bbb".
    QCOMPARE(outs.size(), 2);
    QCOMPARE(outs[0].data, QByteArray("aaa"));
    QCOMPARE(outs[0].length, qint64(1000));
    // The released block carries the input stamp of the block that released it: 51 belongs to
    // "bbb", and 54 below belongs to "eee".
    QCOMPARE(outs[0].timestamp, qint64(51));
    QCOMPARE(outs[1].data, QByteArray("bbb"));
    QCOMPARE(outs[1].length, qint64(3000));
    QCOMPARE(outs[1].dts, qint64(54));
}

// The aliases are mapped to one code for each format. Codes that are already in their final form,
// like ulaw, pass through with success, while a code the packetizer cannot place stays as it was
// and Init() returns -1.
void tst_PacketizeMpeg4Audio::fourccNormalisation_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("result");

    for (const char *c :
         {"3IV2", "DIVX", "DX50", "M4S2", "MP4S", "XVID", "XviD", "divx", "m4s2", "mp4s", "xvid"})
        QTest::newRow(c) << QString(c) << 0 << "mp4v" << 0;
    for (const char *c :
         {"AP41", "DIV4", "DIV5", "DIV6", "MP43", "MPG3", "div3", "div4", "div5", "div6", "mp43", "mpg3"})
        QTest::newRow(c) << QString(c) << 0 << "DIV3" << 0;
    for (const char *c : {"DVSD", "dvhd", "dvsd"})
        QTest::newRow(c) << QString(c) << 0 << "dvsl" << 0;
    for (const char *c : {"JFIF", "JPEG", "jpeg", "mjpa", "mjpg"})
        QTest::newRow(c) << QString(c) << 0 << "MJPG" << 0;
    for (const char *c : {"MP42", "div2", "mp42"})
        QTest::newRow(c) << QString(c) << 0 << "DIV2" << 0;
    for (const char *c : {"MPG4", "div1", "mpg4"})
        QTest::newRow(c) << QString(c) << 0 << "DIV1" << 0;
    for (const char *c : {"U263", "h263", "u263"})
        QTest::newRow(c) << QString(c) << 0 << "H263" << 0;
    QTest::newRow("i263") << "i263" << 0 << "I263" << 0;
    for (const char *c : {"mp1v", "mp2v", "mpg1", "mpg2"})
        QTest::newRow(c) << QString(c) << 0 << "mpgv" << 0;
    for (const char *c : {"alaw", "ulaw", "g726"})
        QTest::newRow(c) << QString(c) << 0 << QString(c) << 0;
    QTest::newRow("araw 8") << "araw" << 8 << "u8  " << 0;
    // Widths between two sizes are rounded up to the next one, so 12 bits need a 16-bit format.
    QTest::newRow("araw 12") << "araw" << 12 << "s16l" << 0;
    QTest::newRow("araw 24") << "araw" << 24 << "s24l" << 0;
    QTest::newRow("sowt 8") << "sowt" << 8 << "s8  " << 0;
    QTest::newRow("sowt 32") << "sowt" << 32 << "s32l" << 0;
    QTest::newRow("twos 16") << "twos" << 16 << "s16b" << 0;
    QTest::newRow("twos 24") << "twos" << 24 << "s24b" << 0;
    // Widths without a format, here 40 and in the next row 0, leave the code unchanged and report
    // failure.
    QTest::newRow("twos 40") << "twos" << 40 << "twos" << -1;
    QTest::newRow("araw 0") << "araw" << 0 << "araw" << -1;
    QTest::newRow("unknown") << "abcd" << 0 << "abcd" << -1;
}

void tst_PacketizeMpeg4Audio::fourccNormalisation()
{
    QFETCH(QString, in);
    QFETCH(int, bits);
    QFETCH(QString, out);
    QFETCH(int, result);
    Mpeg4Stream s;
    Setup(s, Fourcc(in), {}, bits);
    QCOMPARE(s.Init(), result);
    QCOMPARE(s.format.codec, Fourcc(out));
    QVERIFY(s.packetizer);  // kept even when it failed: the copy type
    QCOMPARE(static_cast<PacketizeMpeg4Audio *>(s.packetizer)->PacketType(), PacketizeMpeg4Audio::TYPE_COPY);
}

QTEST_GUILESS_MAIN(tst_PacketizeMpeg4Audio)
#include "tst_PacketizeMpeg4Audio.moc"
