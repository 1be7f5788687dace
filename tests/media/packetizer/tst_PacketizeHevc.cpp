// The H.265 side of the video packetizer: pictures from first_slice_segment_in_pic_flag, picture
// types from NAL types and slice headers (through the PPS and SPS tables), non-VCL units handed
// out behind the pending picture, the decoder configuration from the first VPS, SPS and PPS,
// frame rate and colour mapping, hvcC records and the length-prefixed path, and broken units.

#include <QtTest>

#include "BitWriter.h"
#include "PacketizerFeed.h"
#include "media/Block.h"
#include "media/packetizer/HevcParser.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/PacketizeMpeg4Video.h"
#include "tests/common/JournalCapture.h"

using PacketizerFeed::Out;

namespace {

// Builds the two-byte H.265 NAL header in front of the payload. The mask 0x7E keeps the forbidden
// zero bit clear, and the closing 1 is the temporal id plus one, which may not be 0. Type 19 in
// layer 0 gives 0x26 0x01. HvcC() and Sample() cut four bytes off a finished unit, so they rely on
// a four-byte start code standing in front of this header.
QByteArray Nal(int type, const QByteArray &rbsp, int layerId = 0)
{
    const char header[2] = {static_cast<char>(((type << 1) & 0x7E) | (layerId >> 5)),
                            static_cast<char>(((layerId & 0x1F) << 3) | 1)};
    return AnnexBUnit(QByteArray(header, 2), rbsp);
}

// Writes the 96 bits that the VPS and SPS share. Both announce one temporal sub-layer, so no
// sub-layer flags or levels follow the general part.
void ProfileTierLevel(BitWriter &w)
{
    w.Bits(2, 0).Bit(false).Bits(5, 1).Bits(32, 0x60000000).Bit(true).Bit(false).Bit(false).Bit(true);
    // The level is coded as thirty times its number, so 93 means level 3.1.
    w.Bits(43, 0).Bit(false).Bits(8, 93);
}

// Writes a VPS whose optional timing describes scale / units pictures per second, so the defaults
// of 1 and 30 mean 30 pictures a second. Switching the timing on also changes the bytes of the
// unit, which lets Describe() tell two VPS units with the same id apart.
QByteArray Vps(int id, bool timing = false, quint32 units = 1, quint32 scale = 30)
{
    BitWriter w;
    w.Bits(4, static_cast<quint64>(id)).Bit(true).Bit(true).Bits(6, 0).Bits(3, 0).Bit(true).Bits(16, 0xFFFF);
    ProfileTierLevel(w);
    // Sub-layer ordering info: decoded picture buffer size minus one, reorder depth and latency,
    // written once for the single sub-layer. Sps() repeats the same three values.
    w.Bit(true).Ue(4).Ue(2).Ue(0);
    w.Bits(6, 0).Ue(0);
    w.Bit(timing);
    // The rate fields exist in the bitstream only behind a set flag. After them come the
    // POC-proportional flag and a count of zero HRD parameter sets.
    if (timing)
        w.Bits(32, units).Bits(32, scale).Bit(false).Ue(0);
    w.Bit(false).Trailing();
    return Nal(HEVC_NAL_VPS, w.Data());
}

// Choices for the SPS writer. Slice() depends on the default geometry: 320x240 in 16x16 blocks is
// 20 x 15 = 300 blocks, which fixes the width of its segment address. Changing the size or
// log2CtbDiff for a stream that holds non-first segments needs a matching change there. The colour
// fields reach the bitstream only when vui, signalType and, for the three codes, colourDescription
// are set.
struct SpsParams
{
    int vpsId = 0;
    int id = 0;
    int width = 320;
    int height = 240;
    bool vui = false;
    bool vuiTiming = false;
    quint32 units = 1;
    quint32 scale = 25;
    bool signalType = true;
    bool colourDescription = true;
    int primaries = 1;
    int transfer = 1;
    int matrix = 1;
    bool fullRange = false;
    int shortTermSets = 1;  // above 65 the set is malformed
    quint32 log2PocLsbMinus4 = 4;
    quint32 log2CtbDiff = 1;  // above the 8x8 minimum coding block
};

// Emits the SPS fields in bitstream order, since each reader position depends on the fields before
// it. The id comes early, ahead of the values that the tests push out of range, so a failed decode
// can still name the set.
QByteArray Sps(const SpsParams &p)
{
    BitWriter w;
    w.Bits(4, static_cast<quint64>(p.vpsId)).Bits(3, 0).Bit(true);
    ProfileTierLevel(w);
    w.Ue(static_cast<quint32>(p.id))
        .Ue(1)
        .Ue(static_cast<quint32>(p.width))
        .Ue(static_cast<quint32>(p.height));
    w.Bit(false).Ue(0).Ue(0).Ue(p.log2PocLsbMinus4);
    w.Bit(true).Ue(4).Ue(2).Ue(0);
    w.Ue(0).Ue(p.log2CtbDiff);  // 8x8 minimum coding blocks, 16x16 CTBs by default
    w.Ue(0).Ue(3).Ue(0).Ue(0);
    w.Bit(false).Bit(false).Bit(false).Bit(false);  // scaling lists, amp, sao, pcm
    w.Ue(static_cast<quint32>(p.shortTermSets));
    // A count above 65 ends the unit at once, because the decoder is expected to give up on the
    // count itself. The body below describes exactly one set, so a count from 2 to 65 would
    // announce sets that are not written.
    if (p.shortTermSets > 65)
        return Nal(HEVC_NAL_SPS, w.Trailing().Data());
    // Set 0 carries no inter-set prediction flag, so it starts directly with its numbers of
    // negative and positive pictures, here 1 and 0.
    w.Ue(1).Ue(0).Ue(0).Bit(true);       // one negative picture
    w.Bit(false).Bit(false).Bit(false);  // long-term, temporal mvp, strong intra smoothing
    w.Bit(p.vui);
    if (p.vui) {
        // No aspect ratio and no overscan info, so the colour part follows at once. Its first
        // three bits hold video format 5, which means unspecified.
        w.Bit(false).Bit(false).Bit(p.signalType);
        if (p.signalType) {
            w.Bits(3, 5).Bit(p.fullRange).Bit(p.colourDescription);
            if (p.colourDescription)
                w.Bits(8, static_cast<quint64>(p.primaries))
                    .Bits(8, static_cast<quint64>(p.transfer))
                    .Bits(8, static_cast<quint64>(p.matrix));
        }
        // Chroma location, neutral chroma, field sequence, frame field info and default display
        // window are off. They must still be written, as the timing flag comes right behind them.
        w.Bit(false).Bit(false).Bit(false).Bit(false).Bit(false);
        w.Bit(p.vuiTiming);
        if (p.vuiTiming)
            w.Bits(32, p.units).Bits(32, p.scale).Bit(false).Bit(false);
        w.Bit(false);
    }
    w.Bit(false).Trailing();
    return Nal(HEVC_NAL_SPS, w.Data());
}

QByteArray Sps(int vpsId, int id)
{
    SpsParams p;
    p.vpsId = vpsId;
    p.id = id;
    return Sps(p);
}

// The output flag and the number of extra bits change the layout of every slice header that refers
// to this PPS, so Slice() must be given the same two values. Dependent slice segments are switched
// off, which is why Slice() writes no dependency flag for a later segment.
QByteArray Pps(int id, int spsId, bool outputFlag = false, int extraBits = 0)
{
    BitWriter w;
    w.Ue(static_cast<quint32>(id)).Ue(static_cast<quint32>(spsId)).Bit(false).Bit(outputFlag);
    w.Bits(3, static_cast<quint64>(extraBits));
    w.Bit(false).Bit(false).Ue(0).Ue(0).Se(0).Bit(false).Bit(false).Bit(false).Se(0).Se(0);
    w.Bit(false).Bit(false).Bit(false).Bit(false).Bit(false).Bit(false);
    w.Bit(false).Bit(false).Bit(false).Bit(false).Ue(0).Bit(false).Bit(false).Trailing();
    return Nal(HEVC_NAL_PPS, w.Data());
}

// A slice segment; with `first` the header names `ppsId` and `sliceType`.
QByteArray Slice(int nalType, bool first, int ppsId = 0, int sliceType = 1, int extraBits = 0,
                 bool outputFlag = false)
{
    BitWriter w;
    w.Bit(first);
    // NAL types 16 to 23 are the random-access range, and their slice headers have one more flag,
    // no_output_of_prior_pics_flag, ahead of the PPS id.
    if (nalType >= 16 && nalType <= 23)
        w.Bit(false);
    w.Ue(static_cast<quint32>(ppsId));
    // The address takes as many bits as are needed to number the blocks of the picture: 300 lies
    // between 256 and 512, hence 9. A first segment has no address.
    if (!first)
        w.Bits(9, 3);  // slice_segment_address (300 CTBs)
    // The extra bits stand between the address and the slice type, so a reader must know their
    // number from the PPS to find the type. Slice types are 0 for B, 1 for P and 2 for I.
    w.Bits(extraBits, 0).Ue(static_cast<quint32>(sliceType));
    if (outputFlag)
        w.Bit(true);
    // Describe() looks units up by their bytes. Without the counter, two slices with equal headers
    // would be equal byte for byte and both be reported under the index of the first. The low
    // eight bits are used, so values repeat after 256 slices.
    static int serial = 0;  // slice data stand-in, different in every unit made
    w.Bits(8, static_cast<quint64>(++serial & 0xFF)).Bits(8, 0xC3).Trailing();
    return Nal(nalType, w.Data());
}

const int kTrailR = 1;
const int kIdrWRadl = 19;
const int kCra = 21;
const int kAudType = 35;

QByteArray Aud()
{
    // 0x50 is picture type 2 in three bits, then the stop bit and zero padding.
    return Nal(kAudType, QByteArray("\x50", 1));
}

// Prepares the input format and has to run before Init(). The extra bytes decide the path: an hvcC
// record selects length-prefixed input, while empty or start-code bytes leave the Annex B
// packetizer.
void Setup(Mpeg4Stream &s, const QByteArray &extra = QByteArray())
{
    s.format.Init(ES_KIND_VIDEO);
    s.format.codec = VTRY_FOURCC('h', 'e', 'v', 'c');
    s.format.SetExtra(reinterpret_cast<const unsigned char *>(extra.constData()), extra.size());
}

// Turns blocks into short strings that can be compared: a letter for the picture type and the
// indices of the units found inside. A picture made of units 3, 4 and 5 with the P flag becomes
// "P:3,4,5". A block without a picture type gets "-".
QStringList Describe(const QList<Out> &outs, const QList<QByteArray> &units)
{
    QStringList described;
    for (const Out &o : outs) {
        const int type = o.flags & BLOCK_FLAG_TYPE_MASK;
        QString d = type == BLOCK_FLAG_TYPE_I   ? "I:"
                    : type == BLOCK_FLAG_TYPE_P ? "P:"
                    : type == BLOCK_FLAG_TYPE_B ? "B:"
                                                : "-:";
        QStringList parts;
        int pos = 0;
        while (pos < o.data.size()) {
            int found = -1;
            // The first equal unit wins, so the second of two identical Aud() units would be
            // reported under the index of the first.
            for (int i = 0; i < units.size() && found < 0; ++i) {
                if (o.data.mid(pos, units.at(i).size()) == units.at(i))
                    found = i;
            }
            // Bytes that match no unit cannot be stepped over, as their length is unknown. The
            // walk stops and leaves the next eight bytes in hex, which then shows up in the failed
            // comparison.
            if (found < 0) {
                parts << "?" + o.data.mid(pos, 8).toHex();
                break;
            }
            parts << QString::number(found);
            pos += units.at(found).size();
        }
        described << d + parts.join(',');
    }
    return described;
}

QByteArray Extra(const Mpeg4Stream &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.format.extra), s.format.extraSize);
}

// An hvcC record holding the units (without start codes) as arrays by NAL type.
QByteArray HvcC(const QList<QByteArray> &units, int lengthSizeMinusOne = 3)
{
    // The fixed part of the record is 23 bytes. Bytes 13 and 15 to 18 have reserved bits that must
    // be ones, and IsHevcHvcC() is tested against that. Byte 16 adds chroma format 1, and byte 21
    // holds one temporal layer, the nesting flag and the length size in its two lowest bits.
    QByteArray r(23, '\0');
    r[0] = 1;
    r[13] = static_cast<char>(0xF0);
    r[15] = static_cast<char>(0xFC);
    r[16] = static_cast<char>(0xFD);
    r[17] = static_cast<char>(0xF8);
    r[18] = static_cast<char>(0xF8);
    r[21] = static_cast<char>(0x0C | lengthSizeMinusOne);
    r[22] = static_cast<char>(units.size());
    for (const QByteArray &u : units) {
        // Each unit becomes an array of its own: the type byte, a 16-bit count of 1 and a 16-bit
        // length. A VPS header byte of 0x40 gives type 32.
        const QByteArray nal = u.mid(4);
        r.append(static_cast<char>((nal[0] >> 1) & 0x3F)).append('\0').append('\x01');
        r.append(static_cast<char>(nal.size() >> 8)).append(static_cast<char>(nal.size() & 0xFF)).append(nal);
    }
    return r;
}

// Units as one length-prefixed sample (4-byte lengths).
QByteArray Sample(const QList<QByteArray> &units)
{
    QByteArray s;
    for (const QByteArray &u : units) {
        // The start code is replaced by a big-endian length that does not count itself: a NAL of
        // 300 bytes is preceded by 00 00 01 2C.
        const QByteArray nal = u.mid(4);
        const quint32 n = static_cast<quint32>(nal.size());
        s.append(static_cast<char>(n >> 24))
            .append(static_cast<char>(n >> 16))
            .append(static_cast<char>(n >> 8));
        s.append(static_cast<char>(n)).append(nal);
    }
    return s;
}

}  // namespace

// QtTest pairs a slot with the slot of the same name ending in _data and runs the test once per
// row, so every row starts with a new stream.
class tst_PacketizeHevc : public QObject
{
    Q_OBJECT
private slots:
    void pictures_data();
    void pictures();
    void configurationFromFirstSets();
    void frameRateAndColour_data();
    void frameRateAndColour();
    void brokenUnitsAreJournalled();
    void outOfRangeSpsIsNotStored_data();
    void outOfRangeSpsIsNotStored();
    void hvcCRecord_data();
    void hvcCRecord();
    void lengthPrefixedSamples();
};

// The lists end with two Aud() units because an Annex B unit is complete when the next start code
// arrives. The first one ends the last slice, the second ends the first, and the second itself
// stays in the packetizer, so one access unit delimiter is expected.
void tst_PacketizeHevc::pictures_data()
{
    QTest::addColumn<QList<QByteArray>>("units");
    QTest::addColumn<QStringList>("expected");

    const QByteArray vps = Vps(0);
    const QByteArray sps = Sps(0, 0);
    const QByteArray pps = Pps(0, 0);
    QTest::newRow("SPS id 1 under VPS 0, PPS naming SPS 1")
        << QList<QByteArray>{vps,
                             Sps(0, 1),
                             Pps(0, 1),
                             Slice(kTrailR, true, 0, 1),
                             Slice(kTrailR, true, 0, 0),
                             Aud(),
                             Aud()}
        << QStringList{"-:0", "-:1", "-:2", "P:3", "B:4", "-:5"};
    // The payload would make no sense as a header. Behind the two leading flags, six zeros, a one
    // and six ones read as PPS id 63 + 63 = 126, which no table entry has. The NAL type alone must
    // give I.
    QTest::newRow("random-access picture is I without its header read")
        << QList<QByteArray>{vps,   sps,  pps, Nal(kCra, QByteArray("\x80\xFF\xFF", 3)), Slice(kTrailR, true),
                             Aud(), Aud()}
        << QStringList{"-:0", "-:1", "-:2", "I:3", "P:4", "-:5"};
    QTest::newRow("IDR") << QList<QByteArray>{vps, sps, pps, Slice(kIdrWRadl, true, 0, 2), Aud(), Aud()}
                         << QStringList{"-:0", "-:1", "-:2", "I:3", "-:4"};
    QTest::newRow("intra slices outside random access are I")
        << QList<QByteArray>{vps, sps, pps, Slice(kTrailR, true, 0, 2), Aud(), Aud()}
        << QStringList{"-:0", "-:1", "-:2", "I:3", "-:4"};
    // B is the result when the slice type cannot be found, as in the next two rows as well. The
    // picture is still delivered.
    QTest::newRow("slice naming a missing PPS is B")
        << QList<QByteArray>{vps, sps, pps, Slice(kTrailR, true, 5, 1), Aud(), Aud()}
        << QStringList{"-:0", "-:1", "-:2", "B:3", "-:4"};
    QTest::newRow("slice before any parameter set is B")
        << QList<QByteArray>{Slice(kTrailR, true), Aud(), Aud()} << QStringList{"B:0", "-:1"};
    QTest::newRow("slice_type beyond 2 is B")
        << QList<QByteArray>{vps, sps, pps, Slice(kTrailR, true, 0, 3), Aud(), Aud()}
        << QStringList{"-:0", "-:1", "-:2", "B:3", "-:4"};
    QTest::newRow("segments join the picture of their first segment")
        << QList<QByteArray>{vps,
                             sps,
                             pps,
                             Slice(kTrailR, true),
                             Slice(kTrailR, false),
                             Slice(kTrailR, false),
                             Slice(kTrailR, true, 0, 0),
                             Aud(),
                             Aud()}
        << QStringList{"-:0", "-:1", "-:2", "P:3,4,5", "B:6", "-:7"};
    // This VPS has timing so that its bytes differ from the first one. It would otherwise be
    // described as unit 0.
    QTest::newRow("a VPS while a picture is pending comes behind it")
        << QList<QByteArray>{vps,          sps,
                             pps,          Slice(kIdrWRadl, true, 0, 2),
                             Vps(0, true), Slice(kTrailR, true),
                             Aud(),        Aud()}
        << QStringList{"-:0", "-:1", "-:2", "I:3", "-:4", "P:5", "-:6"};
    // Skipping the two extra bits matters for the P slice: its type is coded 010, and read with
    // the two zeros in front it becomes 00010, a value of 7 or more, which would end as B.
    QTest::newRow("extra slice header bits and output flag")
        << QList<QByteArray>{vps,
                             sps,
                             Pps(0, 0, true, 2),
                             Slice(kTrailR, true, 0, 1, 2, true),
                             Slice(kTrailR, true, 0, 0, 2, true),
                             Aud(),
                             Aud()}
        << QStringList{"-:0", "-:1", "-:2", "P:3", "B:4", "-:5"};
    // Header byte 0x82 has the forbidden bit set. Neither this unit nor picture 3 waiting in front
    // of it is delivered, and the next slice starts afresh.
    QTest::newRow("corrupted NAL header drops the pending picture")
        << QList<QByteArray>{vps,
                             sps,
                             pps,
                             Slice(kTrailR, true),
                             QByteArray("\x00\x00\x00\x01\x82\x01\x55", 7),
                             Slice(kTrailR, true, 0, 0),
                             Aud(),
                             Aud()}
        << QStringList{"-:0", "-:1", "-:2", "B:5", "-:6"};
}

void tst_PacketizeHevc::pictures()
{
    QFETCH(QList<QByteArray>, units);
    QFETCH(QStringList, expected);
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    QCOMPARE(static_cast<PacketizeMpeg4Video *>(s.packetizer)->Type(), VIDEO_PACKET_HEVC_ANNEXB);
    QCOMPARE(Describe(PacketizerFeed::Feed(s, units), units), expected);

    // The same stream in odd pieces.
    QByteArray all;
    // Joining the units and cutting them into sevens splits start codes and headers across blocks.
    // A second stream is used so that nothing pending from the first run leaks into this one.
    for (const QByteArray &u : units)
        all += u;
    Mpeg4Stream pieces;
    Setup(pieces);
    QCOMPARE(pieces.Init(), 0);
    QCOMPARE(Describe(PacketizerFeed::Feed(pieces, PacketizerFeed::Cut(all, 7)), units), expected);
}

void tst_PacketizeHevc::configurationFromFirstSets()
{
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    const QByteArray vps = Vps(0);
    const QByteArray sps = Sps(0, 0);
    const QByteArray pps = Pps(0, 0);
    SpsParams wider;
    wider.width = 640;
    // Same id 0 as the first SPS but other bytes, so the table entry and the stored configuration
    // can be told apart: the table follows the newest set, the configuration keeps the first.
    const QByteArray sps2 = Sps(wider);
    PacketizerFeed::Feed(s, {vps, sps, Vps(1), pps, sps2, Pps(1, 0), Aud(), Aud()});
    QCOMPARE(Extra(s).toHex(), (vps + sps + pps).toHex());
    const PacketizerVideoState &v = s.video;
    QVERIFY(v.hevc_vps[0] && v.hevc_vps[1]);
    QVERIFY(v.hevc_sps[0]);
    QCOMPARE(v.hevc_sps[0]->pic_width_in_luma_samples, 640u);  // the decoded entry is replaced
    QVERIFY(v.hevc_pps[0] && v.hevc_pps[1]);
    QVERIFY(!v.hevc_sps[1]);

    // Configuration bytes given with the format stay as they were; their sets are decoded.
    Mpeg4Stream primed;
    Setup(primed, vps + sps + pps);
    QCOMPARE(primed.Init(), 0);
    QCOMPARE(Extra(primed).toHex(), (vps + sps + pps).toHex());
    QVERIFY(primed.video.hevc_vps[0] && primed.video.hevc_sps[0] && primed.video.hevc_pps[0]);
    // No parameter sets are in this input. P for unit 1 is possible only through the PPS and SPS
    // taken from the extra bytes; without them the result would be B.
    const QList<QByteArray> units{Slice(kIdrWRadl, true, 0, 2), Slice(kTrailR, true), Aud(), Aud()};
    QCOMPARE(Describe(PacketizerFeed::Feed(primed, units), units), (QStringList{"I:0", "P:1", "-:2"}));
}

void tst_PacketizeHevc::frameRateAndColour_data()
{
    QTest::addColumn<bool>("vui");
    QTest::addColumn<bool>("vuiTiming");
    QTest::addColumn<bool>("vpsTiming");
    QTest::addColumn<bool>("signalType");
    QTest::addColumn<bool>("colourDescription");
    QTest::addColumn<QList<int>>("colour");    // primaries, transfer, matrix, full range
    QTest::addColumn<QList<int>>("expected");  // rate, base, primaries, transfer, space, full range

    // Both sources have timing here, 25 in the VUI and 30 in the VPS. The expected 25 shows that
    // the VUI comes first.
    QTest::newRow("VUI timing, BT.709")
        << true << true << true << true << true << QList<int>{1, 1, 1, 0} << QList<int>{25, 1, 3, 3, 2, 0};
    QTest::newRow("VPS timing when the VUI has none, BT.601 full range")
        << true << false << true << true << true << QList<int>{5, 6, 5, 1} << QList<int>{30, 1, 2, 3, 1, 1};
    QTest::newRow("BT.2020, linear transfer")
        << true << true << false << true << true << QList<int>{9, 8, 9, 0} << QList<int>{25, 1, 4, 1, 3, 0};
    QTest::newRow("transfer 4 and others")
        << true << true << false << true << true << QList<int>{2, 4, 10, 0} << QList<int>{25, 1, 0, 2, 3, 0};
    QTest::newRow("transfer 14 and 15 count as BT.709")
        << true << true << false << true << true << QList<int>{7, 14, 6, 0} << QList<int>{25, 1, 2, 3, 1, 0};
    QTest::newRow("out of table") << true << true << false << true << true << QList<int>{12, 16, 11, 0}
                                  << QList<int>{25, 1, 0, 0, 0, 0};
    QTest::newRow("no colour description reads as unspecified")
        << true << true << false << true << false << QList<int>{} << QList<int>{25, 1, 0, 0, 0, 0};
    QTest::newRow("no video signal type")
        << true << false << false << false << false << QList<int>{} << QList<int>{0, 0, 0, 0, 0, 0};
    // The colour values and the full range flag are requested, but Sps() drops them with the VUI,
    // so zeros are expected.
    QTest::newRow("no VUI: VPS timing, colour untouched")
        << false << false << true << true << true << QList<int>{1, 1, 1, 1} << QList<int>{30, 1, 0, 0, 0, 0};
}

void tst_PacketizeHevc::frameRateAndColour()
{
    QFETCH(bool, vui);
    QFETCH(bool, vuiTiming);
    QFETCH(bool, vpsTiming);
    QFETCH(bool, signalType);
    QFETCH(bool, colourDescription);
    QFETCH(QList<int>, colour);
    QFETCH(QList<int>, expected);
    SpsParams p;
    p.vui = vui;
    p.vuiTiming = vuiTiming;
    p.signalType = signalType;
    p.colourDescription = colourDescription;
    // An empty list leaves the BT.709 defaults in place. That does no harm in those rows, as their
    // flags keep the codes out of the bitstream.
    if (!colour.isEmpty()) {
        p.primaries = colour[0];
        p.transfer = colour[1];
        p.matrix = colour[2];
        p.fullRange = colour[3];
    }
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    // No Aud() follows, so the PPS is still open when the checks run. The start code of the PPS
    // has ended the SPS, and that is enough for the format fields.
    PacketizerFeed::Feed(s, {Vps(0, vpsTiming, 1, 30), Sps(p), Pps(0, 0)});
    const ESVideoFormat &vf = s.format.video;
    QCOMPARE((QList<int>{vf.frameRate, vf.frameRateBase, vf.colourPrimaries, vf.transfer, vf.colourSpace,
                         int(vf.fullRange)}),
             expected);
}

void tst_PacketizeHevc::brokenUnitsAreJournalled()
{
    JournalCapture journal;
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    SpsParams broken;
    broken.id = 3;
    broken.shortTermSets = 66;
    PacketizerFeed::Feed(s, {Vps(0), Sps(broken), Pps(0, 0), Aud()});
    QVERIFY(!s.video.hevc_sps[3]);
    QVERIFY(journal.Contains(QStringLiteral("Failed decoding SPS id 3")));
    PacketizerFeed::Feed(s, {QByteArray("\x00\x00\x00\x01\x82\x01\x55", 7), Aud()});
    QVERIFY(journal.Contains(QStringLiteral("Forbidden zero bit not null, corrupted NAL")));

    // Starts as true so that the check below proves the parser wrote to it. Four bytes hold a
    // start code but no NAL header, so no block comes back.
    bool usedTs = true;
    QVERIFY(!ParseNALBlockHEVC(&s, &usedTs, new Block(4)));
    QVERIFY(!usedTs);
    QVERIFY(journal.Contains(QStringLiteral("4 NAL too small")));
}

void tst_PacketizeHevc::outOfRangeSpsIsNotStored_data()
{
    QTest::addColumn<quint32>("log2PocLsbMinus4");
    QTest::addColumn<quint32>("log2CtbDiff");
    QTest::addColumn<bool>("stored");
    // Both values sit on their limits: 12 + 4 = 16 bits of picture order count, and 8 << 3 = 64
    // for the block size. One step more in either field must be refused.
    QTest::newRow("in range") << 12u << 3u << true;
    QTest::newRow("log2_max_pic_order_cnt_lsb_minus4 13") << 13u << 1u << false;
    QTest::newRow("128x128 coding tree blocks") << 4u << 4u << false;
    // 0xFFFFFFFE is the largest value a 32-bit Exp-Golomb code can hold, so adding 4 to it in 32
    // bits would wrap to a small number.
    QTest::newRow("largest code") << 0xFFFFFFFEu << 1u << false;
}

void tst_PacketizeHevc::outOfRangeSpsIsNotStored()
{
    QFETCH(quint32, log2PocLsbMinus4);
    QFETCH(quint32, log2CtbDiff);
    QFETCH(bool, stored);
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    SpsParams p;
    p.log2PocLsbMinus4 = log2PocLsbMinus4;
    p.log2CtbDiff = log2CtbDiff;
    PacketizerFeed::Feed(s, {Vps(0), Sps(p), Pps(0, 0), Aud()});
    QCOMPARE(s.video.hevc_sps[0] != nullptr, stored);
}

// The detection and the conversion are separate checks. A record can be refused by the first and
// still be converted by the second, as with version 0, clear reserved bits or three-byte lengths.
void tst_PacketizeHevc::hvcCRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("isHvcC");
    QTest::addColumn<QByteArray>("annexB");
    QTest::addColumn<int>("lengthSize");

    const QList<QByteArray> sets{Vps(0), Sps(0, 0), Pps(0, 0)};
    const QByteArray good = HvcC(sets);
    QTest::newRow("three arrays") << good << true << sets[0] + sets[1] + sets[2] << 4;
    QTest::newRow("two-byte lengths") << HvcC(sets, 1) << true << sets[0] + sets[1] + sets[2] << 2;
    QTest::newRow("lengthSizeMinusOne 2 refused")
        << HvcC(sets, 2) << false << sets[0] + sets[1] + sets[2] << 3;
    // The VPS and SPS still fit, but a unit that overruns the record discards the whole output
    // instead of returning the part already converted.
    QTest::newRow("NAL running past the end") << good.left(good.size() - 1) << true << QByteArray() << 4;
    // 24 bytes are the fixed part plus the type byte of the first array, with its count and length
    // missing.
    QTest::newRow("array header cut short") << good.left(24) << true << QByteArray() << 4;
    QTest::newRow("no arrays") << HvcC({}) << true << QByteArray() << 4;
    QByteArray wrongVersion = good;
    wrongVersion[0] = 0;
    QTest::newRow("version 0") << wrongVersion << false << sets[0] + sets[1] + sets[2] << 4;
    QByteArray reserved = good;
    reserved[17] = 0x00;
    QTest::newRow("reserved bits clear") << reserved << false << sets[0] + sets[1] + sets[2] << 4;
}

void tst_PacketizeHevc::hvcCRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, isHvcC);
    QFETCH(QByteArray, annexB);
    QFETCH(int, lengthSize);
    const uint8_t *r = reinterpret_cast<const uint8_t *>(record.constData());
    QCOMPARE(IsHevcHvcC(r, record.size()), isHvcC);
    // Preset to values that the expected results do not contain, so a converter that leaves them
    // untouched is noticed when there is output.
    int size = -1;
    int length = 0;
    uint8_t *out = hevc_hvcC_to_AnnexB_NAL(r, record.size(), &size, &length);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), size).toHex(), annexB.toHex());
    QCOMPARE(out == nullptr, annexB.isEmpty());
    if (out)
        QCOMPARE(length, lengthSize);
    // The caller owns the returned buffer, which is released with free(). A null result is allowed
    // there.
    free(out);
}

void tst_PacketizeHevc::lengthPrefixedSamples()
{
    const QByteArray vps = Vps(0);
    const QByteArray sps = Sps(0, 0);
    const QByteArray pps = Pps(0, 0);
    Mpeg4Stream s;
    Setup(s, HvcC({vps, sps, pps}));
    QCOMPARE(s.Init(), 0);
    QCOMPARE(static_cast<PacketizeMpeg4Video *>(s.packetizer)->Type(), VIDEO_PACKET_HEVC_HVCC);
    // The record has been rewritten with start codes inside the format, so later readers see Annex
    // B bytes and not the hvcC layout.
    QCOMPARE(Extra(s).toHex(), (vps + sps + pps).toHex());
    QVERIFY(s.video.hevc_pps[0]);

    const QList<QByteArray> units{Slice(kIdrWRadl, true, 0, 2), Slice(kTrailR, true), Slice(kTrailR, false),
                                  Slice(kTrailR, true, 0, 0), Aud()};
    // Two segments of one picture share the second sample. The expected strings match units with
    // their start codes, which shows that the lengths were replaced on the way out. Unlike the
    // Annex B path, the last unit comes out with nothing behind it, since the sample's end is
    // known.
    const QList<QByteArray> samples{Sample({units[0]}), Sample({units[1], units[2]}), Sample({units[3]}),
                                    Sample({units[4]})};
    QList<Out> outs =
        PacketizerFeed::Feed(s, samples, [](Block *b, int i) { b->timestamp = 1000 * (i + 1); });
    QCOMPARE(Describe(outs, units), (QStringList{"I:0", "P:1,2", "B:3", "-:4"}));
    for (const Out &o : outs)  // every block of a returned chain carries the input's time stamp
        QCOMPARE(o.pts, o.timestamp);
    QCOMPARE(outs.last().timestamp, qint64(4000));

    // The walk stops at a length running past the sample, or a zero length.
    QByteArray broken = Sample({units[1]});
    // The length reads 0x1000 = 4096 with a single byte left. The unit in front of it is kept.
    broken.append(QByteArray("\x00\x00\x10\x00\x26", 5));
    // A zero length ends the walk, so units[1] behind it must not appear in the result.
    QByteArray zero = Sample({units[3]}) + QByteArray(4, '\0') + Sample({units[1]});
    outs = PacketizerFeed::Feed(s, {broken, zero, Sample({Aud()})});
    QCOMPARE(Describe(outs, units), (QStringList{"P:1", "B:3", "-:4"}));
}

QTEST_GUILESS_MAIN(tst_PacketizeHevc)
#include "tst_PacketizeHevc.moc"
