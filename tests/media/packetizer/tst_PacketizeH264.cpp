// The H.264 side of the video packetizer: slices grouped into pictures (7.4.1.2.4 and the zero-POC
// rule), parameter sets in front of I pictures only, pictures before the first usable I picture
// dropped, oversized parameter-set ids, 4-byte start codes only, configuration priming, time
// stamps, corrupted input, captions and the sequence-header fields.

#include <QtTest>

#include <optional>

#include "BitWriter.h"
#include "PacketizerFeed.h"
#include "media/Block.h"
#include "media/packetizer/BlockChain.h"
#include "media/packetizer/H264Nal.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/PacketizeMpeg4Video.h"

using PacketizerFeed::Out;

namespace {

// The defaults describe a progressive 320x240 picture: 20 and 15 macroblocks of 16 pixels. A test
// changes only the fields it is about.
struct SpsParams
{
    int id = 0;
    int profile = 66;
    int widthMbs = 20;
    int heightMapUnits = 15;
    bool frameMbsOnly = true;
    // A value of 0 or more writes a VUI with this aspect_ratio_idc, and 255 also writes sarWidth
    // and sarHeight.
    int sarIdc = -1;  // no VUI
    int sarWidth = 0;
    int sarHeight = 0;
    // With a value, the first scaling list is present and begins with this delta_scale; the
    // rest of it keeps the scale (-8 makes the next scale 0, which ends the list at once).
    std::optional<qint32> scalingDelta;
    // Written for profile 100 only. A value of 3 would call for one more flag in the syntax, which
    // Sps() does not write.
    quint32 chromaFormat = 1;
    quint32 pocType = 0;
};

QByteArray Sps(const SpsParams &p)
{
    BitWriter w;
    // Profile, constraint flags and level 30. With the default profile these are the bytes 42 00
    // 1E, which the avcC records below repeat in their header.
    w.Bits(8, static_cast<quint64>(p.profile)).Bits(8, 0).Bits(8, 30).Ue(static_cast<quint32>(p.id));
    if (p.profile == 100) {
        w.Ue(p.chromaFormat).Ue(0).Ue(0).Bit(false);
        w.Bit(p.scalingDelta.has_value());
        if (p.scalingDelta) {
            w.Bit(true).Se(*p.scalingDelta);
            // Tells whether more deltas follow, by the standard's rule for the next scale. For -8
            // it is (8 - 8 + 256) % 256 = 0 and the list ends; for 127 it is 135 and 15 further
            // deltas are needed. The sum is 64-bit because 8 + 0x7FFFFFFF does not fit an int.
            if ((8 + qint64(*p.scalingDelta) + 256) % 256 != 0) {
                for (int j = 1; j < 16; ++j)
                    w.Se(0);
            }
            // The remaining seven of the eight lists are marked absent. Without these flags the
            // parser would take the following fields for scaling data.
            for (int i = 1; i < 8; ++i)
                w.Bit(false);
        }
    }
    w.Ue(0);  // log2_max_frame_num_minus4: 4-bit frame_num
    w.Ue(p.pocType);
    // Type 0 alone has its extra field written. Type 1 would need several more, so it cannot be
    // asked for here; type 3 is used only as an invalid value.
    if (p.pocType == 0)
        w.Ue(0);  // 4-bit lsb
    w.Ue(1).Bit(false);
    w.Ue(static_cast<quint32>(p.widthMbs - 1)).Ue(static_cast<quint32>(p.heightMapUnits - 1));
    w.Bit(p.frameMbsOnly);
    // mb_adaptive_frame_field_flag exists only when frame_mbs_only_flag is 0.
    if (!p.frameMbsOnly)
        w.Bit(false);
    w.Bit(true).Bit(false);  // direct_8x8_inference, no cropping
    w.Bit(p.sarIdc >= 0);
    if (p.sarIdc >= 0) {
        w.Bit(true).Bits(8, static_cast<quint64>(p.sarIdc));
        if (p.sarIdc == 255)
            w.Bits(16, static_cast<quint64>(p.sarWidth)).Bits(16, static_cast<quint64>(p.sarHeight));
        // Eight zero bits, one for each of the other presence flags in the VUI.
        w.Bits(8, 0);  // no other VUI parts
    }
    w.Trailing();
    return AnnexBUnit(QByteArray("\x67", 1), w.Data());
}

QByteArray Sps(int id)
{
    SpsParams p;
    p.id = id;
    return Sps(p);
}

// The second flag, bottom_field_pic_order_in_frame_present, stays 0. That is why Slice() can end
// its order count at pic_order_cnt_lsb.
QByteArray Pps(int id, int spsId)
{
    BitWriter w;
    w.Ue(static_cast<quint32>(id)).Ue(static_cast<quint32>(spsId)).Bit(false).Bit(false);
    w.Ue(0).Ue(0).Ue(0).Bit(false).Bits(2, 0).Se(0).Se(0).Se(0).Bit(true).Bit(false).Bit(false).Trailing();
    return AnnexBUnit(QByteArray("\x68", 1), w.Data());
}

struct SliceParams
{
    int nalType = 1;
    int refIdc = 2;
    int sliceType = 0;  // P
    int ppsId = 0;
    int frameNum = 1;
    int pocLsb = 2;
    int idrPicId = 0;
    int firstMb = 0;
};

// Writes the slice header only as far as the fields that tell pictures apart. The layout suits the
// sets made above with their defaults: an SPS with frameMbsOnly false would require a
// field_pic_flag after frame_num.
QByteArray Slice(const SliceParams &p)
{
    BitWriter w;
    w.Ue(static_cast<quint32>(p.firstMb))
        .Ue(static_cast<quint32>(p.sliceType))
        .Ue(static_cast<quint32>(p.ppsId));
    // Four bits, matching the sizes that Sps() announces, so frameNum and pocLsb have to stay
    // within 0 to 15.
    w.Bits(4, static_cast<quint64>(p.frameNum));
    if (p.nalType == 5)
        w.Ue(static_cast<quint32>(p.idrPicId));
    w.Bits(4, static_cast<quint64>(p.pocLsb));
    static int serial = 0;  // slice data stand-in, different in every unit made
    // Two calls with equal parameters thus give different bytes, which lets Describe() tell the
    // units apart. A test must therefore build a slice once and reuse it, because a second call
    // would not match. The value repeats after 256 slices.
    w.Bits(8, static_cast<quint64>(++serial & 0xFF));
    for (int i = 0; i < 5; ++i)
        w.Bits(8, 0xA5);
    w.Trailing();
    // An IDR slice with nal_ref_idc 3 gets (3 << 5) | 5 = 0x65, and a P slice with 2 gets 0x41.
    const char header = static_cast<char>((p.refIdc << 5) | p.nalType);
    return AnnexBUnit(QByteArray(1, header), w.Data());
}

QByteArray Idr(int frameNum = 0, int poc = 0, int idrPicId = 0, int firstMb = 0, int ppsId = 0)
{
    SliceParams p;
    p.nalType = 5;
    p.refIdc = 3;
    // Slice types 5 to 9 mean the same as 0 to 4 and add that the whole picture is of that type; 7
    // is I.
    p.sliceType = 7;
    p.frameNum = frameNum;
    p.pocLsb = poc;
    p.idrPicId = idrPicId;
    p.firstMb = firstMb;
    p.ppsId = ppsId;
    return Slice(p);
}

QByteArray Coded(char type, int frameNum, int poc, int firstMb = 0, int refIdc = 2)
{
    SliceParams p;
    p.sliceType = type == 'P' ? 5 : type == 'B' ? 6 : 7;
    p.frameNum = frameNum;
    p.pocLsb = poc;
    p.firstMb = firstMb;
    // A B slice is always made a non-reference one, whatever refIdc the caller passes.
    p.refIdc = type == 'B' ? 0 : refIdc;
    return Slice(p);
}

// Tests feed it twice at the end. The last slice is cut when the first delimiter arrives, and that
// delimiter is itself cut, ending the picture, only when the second arrives.
const QByteArray kAud("\x00\x00\x00\x01\x09\xF0", 6);

// Access unit delimiters told apart by their primary_pic_type.
QByteArray Aud(int n)
{
    // The type takes the top three bits and 0x10 is the stop bit, so n ranges from 0 to 7: Aud(1)
    // ends in 0x30 and Aud(2) in 0x50. kAud equals Aud(7).
    return QByteArray("\x00\x00\x00\x01\x09", 5) + QByteArray(1, static_cast<char>((n << 5) | 0x10));
}

QByteArray CaptionSei()
{
    const QByteArray t35("\xB5\x00\x31GA94\x03\x42\xFF\xFC\x14\x2C\xFD\x80\x81\xFF", 18);
    QByteArray rbsp;
    // Payload type 4 is registered user data. A single size byte is enough as long as the payload
    // stays below 255 bytes; 0x80 is the stop bit.
    rbsp.append('\x04').append(static_cast<char>(t35.size())).append(t35).append('\x80');
    return AnnexBUnit(QByteArray("\x06", 1), rbsp);
}

// A holder with an H.264 video packetizer.
void Setup(Mpeg4Stream &s, bool zeroPoc = false, unsigned int fourcc = VTRY_FOURCC('h', '2', '6', '4'),
           const QByteArray &extra = QByteArray())
{
    // Fills in the format but does not start anything: the test still has to call s.Init(), which
    // reads the codec and the extra data set here.
    s.format.Init(ES_KIND_VIDEO);
    s.format.codec = fourcc;
    s.format.SetExtra(reinterpret_cast<const unsigned char *>(extra.constData()), extra.size());
    s.zero_poc_rule = zeroPoc;
}

// "I:1,0,2" -> type I and the concatenation of units 1, 0 and 2.
QStringList Describe(const QList<Out> &outs, const QList<QByteArray> &units)
{
    QStringList described;
    for (const Out &o : outs) {
        QString type = QStringLiteral("-");
        // The letter comes from the flags of the output block and the numbers from its bytes, so a
        // wrong picture type and a wrong grouping show up separately.
        switch (o.flags & BLOCK_FLAG_TYPE_MASK) {
            case BLOCK_FLAG_TYPE_I:
                type = QStringLiteral("I");
                break;
            case BLOCK_FLAG_TYPE_P:
                type = QStringLiteral("P");
                break;
            case BLOCK_FLAG_TYPE_B:
                type = QStringLiteral("B");
                break;
            default:
                break;
        }
        // Find the units the output is made of, in order.
        QStringList parts;
        int pos = 0;
        while (pos < o.data.size()) {
            int found = -1;
            // The first unit that matches at this position wins, so units in one list should
            // differ. Empty ones are passed over because they would match everywhere and pos would
            // never advance.
            for (int i = 0; i < units.size() && found < 0; ++i) {
                // The packetizer cuts trailing zeros off units; the writers never end in zero.
                if (!units.at(i).isEmpty() && o.data.mid(pos, units.at(i).size()) == units.at(i))
                    found = i;
            }
            // Bytes that belong to no listed unit end the search, and the first eight appear in
            // hex in the failure message.
            if (found < 0) {
                parts << QStringLiteral("?") + o.data.mid(pos, 8).toHex();
                break;
            }
            parts << QString::number(found);
            pos += units.at(found).size();
        }
        described << type + ':' + parts.join(',');
    }
    return described;
}

// One parameter-set array of an avcC record: the count byte, then the unit (an Annex B unit with
// a 4-byte start code) behind its 16-bit length.
QByteArray AvcCArray(char countByte, const QByteArray &unit)
{
    QByteArray array(1, countByte);
    // The high byte of the length is fixed at 0, so the unit may have at most 255 bytes behind its
    // start code.
    return array.append(char(0)).append(static_cast<char>(unit.size() - 4)).append(unit.mid(4));
}

}  // namespace

// Lets QVariant carry the struct, which a column of a test table requires.
Q_DECLARE_METATYPE(SpsParams)

class tst_PacketizeH264 : public QObject
{
    Q_OBJECT
private slots:
    void pictures_data();
    void pictures();
    void piecesGiveTheSamePictures();
    void configurationPrimesParameterSets_data();
    void configurationPrimesParameterSets();
    void avcCRecord_data();
    void avcCRecord();
    void unsupportedFourcc();
    void outputsCarryInputTimestamp();
    void corruptedInputDropsPicture();
    void shortUnitsAreDropped();
    void captionsFollowTheirPicture();
    void sequenceHeaderFields_data();
    void sequenceHeaderFields();
    void outOfRangeSpsKeepsTheStoredOne_data();
    void outOfRangeSpsKeepsTheStoredOne();
};

// Each expected string names units by their index in the row's list. Most of the early rows change
// a single header field between two slices, so that a failure points at one comparison.
void tst_PacketizeH264::pictures_data()
{
    QTest::addColumn<QList<QByteArray>>("units");
    QTest::addColumn<bool>("zeroPoc");
    QTest::addColumn<QStringList>("expected");

    const QByteArray s0 = Sps(0);
    const QByteArray p0 = Pps(0, 0);
    // firstMb 20 is the start of the second macroblock row in a picture 20 wide. The equal header
    // numbers keep the slices together, not their position.
    QTest::newRow("slices of one picture") << QList<QByteArray>{s0,
                                                                p0,
                                                                Idr(0, 0, 0, 0),
                                                                Idr(0, 0, 0, 20),
                                                                Coded('P', 1, 2, 0),
                                                                Coded('P', 1, 2, 20)}
                                           << false << QStringList{"I:0,1,2,3", "P:4,5"};
    QTest::newRow("frame_num differs")
        << QList<QByteArray>{s0, p0, Idr(0, 0), Coded('P', 1, 2), Coded('P', 2, 2)} << false
        << QStringList{"I:0,1,2", "P:3", "P:4"};
    QTest::newRow("pic_order_cnt_lsb differs")
        << QList<QByteArray>{s0, p0, Idr(0, 0), Coded('P', 1, 2), Coded('P', 1, 4)} << false
        << QStringList{"I:0,1,2", "P:3", "P:4"};
    QTest::newRow("nal_ref_idc differs")
        << QList<QByteArray>{s0, p0, Idr(0, 0), Coded('P', 1, 2, 0, 2), Coded('P', 1, 2, 0, 0)} << false
        << QStringList{"I:0,1,2", "P:3", "P:4"};
    // Both pictures carry both PPS, though each uses only one: all stored sets are put in front,
    // not just those referred to.
    QTest::newRow("pic_parameter_set_id differs")
        << QList<QByteArray>{s0, p0, Pps(1, 0), Idr(0, 0, 0, 0, 0), Idr(0, 0, 0, 0, 1)} << false
        << QStringList{"I:0,1,2,3", "I:0,1,2,4"};
    QTest::newRow("idr_pic_id differs") << QList<QByteArray>{s0, p0, Idr(0, 0, 0), Idr(0, 0, 1)} << false
                                        << QStringList{"I:0,1,2", "I:0,1,3"};
    QTest::newRow("IDR then a non-IDR slice with the same numbers")
        << QList<QByteArray>{s0, p0, Idr(0, 0), Coded('I', 0, 0, 0, 3)} << false
        << QStringList{"I:0,1,2", "I:0,1,3"};
    QTest::newRow("zero POC, rule off: one picture")
        << QList<QByteArray>{s0, p0, Idr(0, 0, 0, 0), Idr(0, 0, 0, 20)} << false << QStringList{"I:0,1,2,3"};
    // The same input as the row before, with only the rule switched: two slices whose order count
    // is 0 now count as two pictures.
    QTest::newRow("zero POC, rule on: two pictures")
        << QList<QByteArray>{s0, p0, Idr(0, 0, 0, 0), Idr(0, 0, 0, 20)} << true
        << QStringList{"I:0,1,2", "I:0,1,3"};
    QTest::newRow("zero-POC rule leaves other POCs alone")
        << QList<QByteArray>{s0, p0, Idr(0, 0), Coded('P', 1, 6, 0), Coded('P', 1, 6, 20)} << true
        << QStringList{"I:0,1,2", "P:3,4"};
    QTest::newRow("pictures before the first I dropped")
        << QList<QByteArray>{s0, p0, Coded('P', 1, 2), Coded('B', 2, 4), Idr(0, 0), Coded('P', 1, 2)} << false
        << QStringList{"I:0,1,4", "P:5"};
    // The first IDR slice cannot be used, because the sets it refers to have not arrived yet. The
    // output starts with the IDR that follows them.
    QTest::newRow("slices before the parameter sets dropped")
        << QList<QByteArray>{Idr(0, 0), Coded('P', 1, 2), s0, p0, Idr(0, 0, 1), Coded('P', 1, 2)} << false
        << QStringList{"I:2,3,4", "P:5"};
    // Units 0 to 3 arrive as SPS 1, SPS 0, PPS 3, PPS 0 and go out as 1,0,3,2: each kind sorted by
    // id, SPS first. The sets are repeated for unit 7 although they came only once.
    QTest::newRow("every set in id order in front of I pictures only")
        << QList<QByteArray>{Sps(1),           s0,
                             Pps(3, 1),        p0,
                             Idr(0, 0),        Coded('P', 1, 2),
                             Coded('B', 2, 1), Coded('I', 3, 8)}
        << false << QStringList{"I:1,0,3,2,4", "P:5", "B:6", "I:1,0,3,2,7"};
    // Both SPS have id 0, so unit 3 takes the place of unit 0 in front of the second picture while
    // the PPS stays in use.
    QTest::newRow("a new SPS ends the picture and replaces the stored one")
        << QList<QByteArray>{s0, p0, Idr(0, 0), Sps([] {
                                 SpsParams p;
                                 p.widthMbs = 40;
                                 return p;
                             }()),
                             Idr(0, 0, 1)}
        << false << QStringList{"I:0,1,2", "I:3,1,4"};
    // The valid ids are 0 to 31 for an SPS. With 32 refused, the PPS points to an SPS that was
    // never stored, and neither IDR can come out.
    QTest::newRow("oversized SPS id dropped")
        << QList<QByteArray>{Sps(32), p0, Idr(0, 0), Idr(0, 0, 1)} << false << QStringList{};
    // Here the SPS is fine, but one PPS has an id above 255 and the other names SPS 32, so the
    // slices have no PPS to use.
    QTest::newRow("oversized PPS ids dropped")
        << QList<QByteArray>{s0, Pps(256, 0), Pps(0, 32), Idr(0, 0), Idr(0, 0, 1)} << false << QStringList{};
    // Unit 0 does not appear in the output, while the later delimiters open the pictures they
    // precede. The SEI likewise belongs to the slice after it.
    QTest::newRow("delimiters and SEI end pictures")
        << QList<QByteArray>{Aud(0),           s0,     p0,           Idr(0, 0),       Aud(1),
                             Coded('P', 1, 2), Aud(2), CaptionSei(), Coded('P', 2, 4)}
        << false << QStringList{"I:1,2,3", "P:4,5", "P:6,7,8"};
}

void tst_PacketizeH264::pictures()
{
    QFETCH(QList<QByteArray>, units);
    QFETCH(bool, zeroPoc);
    QFETCH(QStringList, expected);
    Mpeg4Stream s;
    Setup(s, zeroPoc);
    QCOMPARE(s.Init(), 0);
    QList<QByteArray> fed = units;
    // The delimiters go into the copy only. Should one turn up in an output, Describe() would not
    // know it and would show "?".
    fed << kAud << kAud;  // the next access unit ends the last picture
    const QList<Out> outs = PacketizerFeed::Feed(s, fed);
    QCOMPARE(Describe(outs, units), expected);
}

void tst_PacketizeH264::piecesGiveTheSamePictures()
{
    // The same units in one buffer cut at every size from 1 byte, and with 3-byte start codes.
    const QList<QByteArray> units{Sps(0),           Pps(0, 0),        Idr(0, 0, 0, 0),
                                  Idr(0, 0, 0, 20), Coded('P', 1, 2), Coded('B', 2, 1)};
    QByteArray all;
    for (const QByteArray &u : units)
        all += u;
    all += kAud + kAud;
    const QStringList expected{"I:0,1,2,3", "P:4", "B:5"};
    // Small sizes split the start codes themselves across blocks, so the search has to carry its
    // state from one block to the next. Each size gets a new holder, since the old one still has a
    // unit pending.
    for (int size = 1; size <= 40; ++size) {
        Mpeg4Stream s;
        Setup(s);
        QCOMPARE(s.Init(), 0);
        QCOMPARE(Describe(PacketizerFeed::Feed(s, PacketizerFeed::Cut(all, size)), units), expected);
    }

    QByteArray threeByte;
    // Dropping the first zero leaves 00 00 01. No unit ends in zero, so joining them does not make
    // a 4-byte code by accident, and nothing must come out.
    for (const QByteArray &u : units)
        threeByte += u.mid(1);
    threeByte += kAud.mid(1) + kAud.mid(1);
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    QVERIFY(PacketizerFeed::Feed(s, {threeByte}).isEmpty());
}

void tst_PacketizeH264::configurationPrimesParameterSets_data()
{
    QTest::addColumn<unsigned int>("fourcc");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QByteArray>("extraAfter");

    const QByteArray sps = Sps(0);
    const QByteArray pps = Pps(0, 0);
    // The low two bits of FF give a length size of 3 + 1 = 4, and the low five bits of E1 a count
    // of one SPS. The PPS count 01 is a plain number.
    const QByteArray avcc =
        QByteArray("\x01\x42\x00\x1E\xFF", 5) + AvcCArray('\xE1', sps) + AvcCArray('\x01', pps);
    QTest::newRow("avc1 with an avcC record") << VTRY_FOURCC('a', 'v', 'c', '1') << avcc << sps + pps;
    QTest::newRow("H264 with Annex B sets") << VTRY_FOURCC('H', '2', '6', '4') << sps + pps << sps + pps;
}

void tst_PacketizeH264::configurationPrimesParameterSets()
{
    QFETCH(unsigned int, fourcc);
    QFETCH(QByteArray, extra);
    QFETCH(QByteArray, extraAfter);
    Mpeg4Stream s;
    Setup(s, false, fourcc, extra);
    QCOMPARE(s.Init(), 0);
    // Both spellings end up as the same codec value, and the extra data is in Annex B form
    // afterwards, whichever form it came in.
    QCOMPARE(s.format.codec, VTRY_FOURCC('h', '2', '6', '4'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(s.format.extra), s.format.extraSize).toHex(),
             extraAfter.toHex());
    // The size is known from the configuration alone, before any input has been fed.
    QCOMPARE(s.format.video.width, 320);
    // No parameter sets in the stream itself: the first IDR still comes out with them.
    const QList<QByteArray> units{Sps(0), Pps(0, 0), Idr(0, 0), Coded('P', 1, 2), kAud, kAud};
    // The sets are left out of the input but stay in units, so that Describe() can recognise the
    // primed copies as 0 and 1. This works because Sps() and Pps() give the same bytes on each
    // call.
    const QList<Out> outs = PacketizerFeed::Feed(s, units.mid(2));
    QCOMPARE(Describe(outs, units), (QStringList{"I:0,1,2", "P:3"}));
}

void tst_PacketizeH264::avcCRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("annexB");
    QTest::addColumn<int>("lengthSize");

    const QByteArray sps = Sps(0);
    const QByteArray pps = Pps(0, 0);
    const QByteArray spsArray = AvcCArray('\xE1', sps);
    const QByteArray ppsArray = AvcCArray('\x01', pps);
    const QByteArray head("\x01\x42\x00\x1E\xFF", 5);
    const QByteArray good = head + spsArray + ppsArray;
    QTest::newRow("SPS and PPS") << good << sps + pps << 4;
    // FD gives 1 + 1 = 2. That describes the samples of the stream; the lengths inside the record
    // remain 16 bits wide, so the sets convert as before.
    QTest::newRow("two-byte lengths")
        << QByteArray("\x01\x42\x00\x1E\xFD", 5) + spsArray + ppsArray << sps + pps << 2;
    // A record that stops after its SPS is accepted and yields the SPS alone.
    QTest::newRow("no PPS count") << head + spsArray << sps << 4;
    // One byte short in the PPS makes the whole conversion fail, and the complete SPS is not
    // returned either.
    QTest::newRow("NAL running past the end") << good.left(good.size() - 1) << QByteArray() << 4;
    // Two SPS announced: the first whole, the second's length one byte short.
    const QByteArray shortSecond = QByteArray::fromHex("e200046162636400");
    QTest::newRow("second length cut short") << head + shortSecond << QByteArray() << 4;
    // The five filler bytes bring the record to 12, so it is refused for having no sets and not
    // for being short.
    QTest::newRow("no sets") << head + QByteArray("\xE0\x00", 2) + QByteArray(5, char(0)) << QByteArray()
                             << 4;
    QTest::newRow("shorter than 12 bytes") << good.left(11) << QByteArray() << 4;
}

void tst_PacketizeH264::avcCRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, annexB);
    QFETCH(int, lengthSize);
    // Starts at -1 to show that a failure also writes the size, as 0. The length size is checked
    // only when a buffer is returned.
    int size = -1;
    int length = 0;
    uint8_t *out = h264_avcC_to_AnnexB_NAL(reinterpret_cast<const uint8_t *>(record.constData()),
                                           record.size(), &size, &length);
    QCOMPARE(out == nullptr, annexB.isEmpty());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), out ? size : 0).toHex(), annexB.toHex());
    QCOMPARE(size, out ? annexB.size() : 0);
    if (out)
        QCOMPARE(length, lengthSize);
    // The caller owns the returned buffer and releases it with free, which accepts the null
    // pointer of a failed conversion.
    free(out);
}

void tst_PacketizeH264::unsupportedFourcc()
{
    Mpeg4Stream s;
    Setup(s, false, VTRY_FOURCC('a', 'v', 'c', '1'), QByteArray("\x01\x42\x00\x1E\xFF\xE1", 6));
    QCOMPARE(s.Init(), -1);  // avcC shorter than 7 bytes
    Setup(s, false, VTRY_FOURCC('w', 'x', 'y', 'z'));
    QCOMPARE(s.Init(), -1);
    // After a failed Init the packetizer is still there, with no type chosen, and it must swallow
    // input without producing anything.
    auto *video = static_cast<PacketizeMpeg4Video *>(s.packetizer);
    QCOMPARE(video->Type(), VIDEO_PACKET_NONE);
    QVERIFY(PacketizerFeed::Feed(s, {Sps(0), Pps(0, 0), Idr(0, 0), kAud, kAud}).isEmpty());
}

void tst_PacketizeH264::outputsCarryInputTimestamp()
{
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    const QList<QByteArray> units{Sps(0), Pps(0, 0), Idr(0, 0), Coded('P', 1, 2), kAud, kAud};
    // Each block gets its own time, so the value found on an output tells which block was arriving
    // when it was made.
    const QList<Out> outs = PacketizerFeed::Feed(s, units, [](Block *b, int i) {
        b->timestamp = 90000000 + i * 40001;  // no pts: the units get the wall clock
    });
    QCOMPARE(outs.size(), 2);
    // The I picture comes out when the P slice (unit 3) is cut, at the arrival of unit 4.
    QCOMPARE(outs[0].timestamp, qint64(90000000 + 4 * 40001));
    QCOMPARE(outs[0].pts, outs[0].timestamp);
    QCOMPARE(outs[0].dts, outs[0].timestamp);
    // 90160004 microseconds become 90160 milliseconds; the remainder is cut off.
    QCOMPARE(outs[0].ptsMs, outs[0].timestamp / 1000);
    // The P picture ends with the first delimiter (unit 4), which is cut only when unit 5 arrives,
    // so it bears the time of unit 5.
    QCOMPARE(outs[1].timestamp, qint64(90000000 + 5 * 40001));

    // A remainder left behind in the input pointer is stamped too.
    Mpeg4Stream r;
    Setup(r);
    QCOMPARE(r.Init(), 0);
    QByteArray joined;
    for (const QByteArray &u : units)
        joined += u;
    Block *in = new Block(joined.size(), reinterpret_cast<const unsigned char *>(joined.constData()));
    in->timestamp = 5000;
    // A pts unlike the timestamp, so that the check below shows it being overwritten with 5000.
    in->pts = 1;
    Block *out = r.packetizer->Packetize(&r, &in);
    QVERIFY(out);
    // A call returns one picture at most and leaves the unread rest in the input pointer; the
    // caller calls again with it.
    QVERIFY(in);
    QCOMPARE(in->pts, qint64(5000));
    QCOMPARE(in->timestamp, qint64(5000));
    QCOMPARE(out->pts_ms, qint64(5));
    delete out;
    // Drains the rest of the input until null comes back. What is returned belongs to the caller
    // and has to be released.
    while (Block *more = r.packetizer->Packetize(&r, &in))
        BlockChainRelease(more);
}

void tst_PacketizeH264::corruptedInputDropsPicture()
{
    const QList<QByteArray> units{Sps(0),           Pps(0, 0),    Idr(0, 0),
                                  Coded('P', 1, 2), Idr(0, 0, 1), Coded('P', 1, 2)};
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    QList<Out> outs = PacketizerFeed::Feed(s, units.mid(0, 4));
    QVERIFY(outs.isEmpty());  // the I picture is still pending, the P slice not cut yet
    Block *broken = new Block(4);
    broken->flags = BLOCK_FLAG_CORRUPTED;
    QVERIFY(PacketizerFeed::FeedBlock(s, broken).isEmpty());
    outs = PacketizerFeed::Feed(s, QList<QByteArray>{units[4], units[5], kAud, kAud});
    QCOMPARE(Describe(outs, units), (QStringList{"I:0,1,4", "P:5"}));

    // A discontinuity keeps what was received.
    Mpeg4Stream d;
    Setup(d);
    QCOMPARE(d.Init(), 0);
    QVERIFY(PacketizerFeed::Feed(d, units.mid(0, 4)).isEmpty());
    Block *gap = new Block(4);
    // Only the flag differs from the first half, and here both pending pictures come out complete.
    gap->flags = BLOCK_FLAG_DISCONTINUITY;
    QVERIFY(PacketizerFeed::FeedBlock(d, gap).isEmpty());
    outs = PacketizerFeed::Feed(d, QList<QByteArray>{kAud, kAud});
    QCOMPARE(Describe(outs, units), (QStringList{"I:0,1,2", "P:3"}));
}

void tst_PacketizeH264::shortUnitsAreDropped()
{
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    const QList<QByteArray> units{Sps(0), Pps(0, 0), Idr(0, 0), Coded('P', 1, 2)};
    // Inserts one start code with nothing behind it, then two in a row. They must neither reach
    // the output nor end or disturb the pictures around them.
    QByteArray stream = units[0] + units[1] + QByteArray("\x00\x00\x00\x01", 4) + units[2] +
                        QByteArray("\x00\x00\x00\x01\x00\x00\x00\x01", 8) + units[3] + kAud + kAud;
    QCOMPARE(Describe(PacketizerFeed::Feed(s, {stream}), units), (QStringList{"I:0,1,2", "P:3"}));
}

void tst_PacketizeH264::captionsFollowTheirPicture()
{
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    auto *video = static_cast<PacketizeMpeg4Video *>(s.packetizer);
    const QList<QByteArray> units{Sps(0), Pps(0, 0), CaptionSei(), Idr(0, 0), Coded('P', 1, 2), kAud, kAud};
    bool present[4] = {};
    QList<Out> outs = PacketizerFeed::Feed(s, units.mid(0, 6), [](Block *b, int i) {
        b->timestamp = (i + 1) * 40000;
        b->pts = b->timestamp;
    });
    QCOMPARE(outs.size(), 1);  // the I picture
    Block *cc = video->GetCc(&s, present);
    QVERIFY(cc);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(cc->buffer), cc->size).toHex(' '),
             QByteArray("\x00\x14\x2C\x01\x80\x81", 6).toHex(' '));
    QCOMPARE(cc->pts, qint64(40000));  // the I picture's own time (reordered captions)
    QCOMPARE(cc->dts, qint64(40000));
    QCOMPARE(cc->flags, int(BLOCK_FLAG_TYPE_I));
    // The SEI holds a triplet for each field, hence all four flags.
    for (bool p : present)
        QVERIFY(p);
    delete cc;
    // Fetching hands the captions over once; a second call before the next picture gives null.
    QVERIFY(!video->GetCc(&s, present));  // flushed
    outs = PacketizerFeed::Feed(s, units.mid(6));
    QCOMPARE(outs.size(), 1);
    QVERIFY(!video->GetCc(&s, present));  // the P picture had none
}

void tst_PacketizeH264::sequenceHeaderFields_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("frameMbsOnly");
    QTest::addColumn<int>("sarIdc");
    QTest::addColumn<int>("sarWidth");
    QTest::addColumn<int>("sarHeight");
    QTest::addColumn<int>("scalingDelta");  // 0: no scaling matrix
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("aspect");

    // The aspect is 432000 * width * sarWidth / (height * sarHeight), rounded down, and 0 when
    // there is no VUI. Square samples at 320x240 give 576000, and 12:11 gives 628363.6, stored as
    // 628363.
    QTest::newRow("no VUI") << 66 << true << -1 << 0 << 0 << 0 << 320 << 240 << 0;
    QTest::newRow("square samples") << 66 << true << 1 << 0 << 0 << 0 << 320 << 240 << 576000;
    QTest::newRow("table 12:11") << 66 << true << 2 << 0 << 0 << 0 << 320 << 240 << 628363;
    QTest::newRow("extended 4:3") << 66 << true << 255 << 4 << 3 << 0 << 320 << 240 << 768000;
    // With a zero, unspecified or reserved ratio the result is the bare 432000, whatever the
    // picture size.
    QTest::newRow("extended with zero height") << 66 << true << 255 << 4 << 0 << 0 << 320 << 240 << 432000;
    QTest::newRow("unspecified") << 66 << true << 0 << 0 << 0 << 0 << 320 << 240 << 432000;
    QTest::newRow("reserved idc") << 66 << true << 17 << 0 << 0 << 0 << 320 << 240 << 432000;
    // The 15 map units count double here: 15 * 2 * 16 = 480 lines, which also halves the aspect to
    // 288000.
    QTest::newRow("field-coded: map units are field rows")
        << 66 << false << 1 << 0 << 0 << 0 << 320 << 480 << 288000;
    // The size and the VUI come after the scaling lists, so correct values show that the parser
    // consumed the right number of deltas.
    QTest::newRow("high profile, scaling list ended early")
        << 100 << true << 1 << 0 << 0 << -8 << 320 << 240 << 576000;
    QTest::newRow("high profile, largest delta_scale")
        << 100 << true << 1 << 0 << 0 << 127 << 320 << 240 << 576000;
}

void tst_PacketizeH264::sequenceHeaderFields()
{
    QFETCH(int, profile);
    QFETCH(bool, frameMbsOnly);
    QFETCH(int, sarIdc);
    QFETCH(int, sarWidth);
    QFETCH(int, sarHeight);
    QFETCH(int, scalingDelta);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, aspect);
    SpsParams p;
    p.profile = profile;
    p.frameMbsOnly = frameMbsOnly;
    p.sarIdc = sarIdc;
    p.sarWidth = sarWidth;
    p.sarHeight = sarHeight;
    // Zero leaves the optional empty, so this table cannot ask for a list that begins with a delta
    // of 0.
    if (scalingDelta != 0)
        p.scalingDelta = scalingDelta;
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    // The PPS is needed to end the SPS: a unit is read once the next start code is seen. No slice
    // is required for the format to be filled in.
    PacketizerFeed::Feed(s, {Sps(p), Pps(0, 0)});
    QCOMPARE(s.format.video.width, width);
    QCOMPARE(s.format.video.height, height);
    QCOMPARE(s.format.video.aspect, aspect);
}

void tst_PacketizeH264::outOfRangeSpsKeepsTheStoredOne_data()
{
    QTest::addColumn<SpsParams>("sps");
    // Each set would make the picture 640 pixels wide were it taken.
    SpsParams p;
    p.widthMbs = 40;
    p.profile = 100;
    p.scalingDelta = 0x7FFFFFFF;  // the longest code: last + delta overflowed an int
    QTest::newRow("delta_scale 2^31 - 1") << p;
    // Just below the permitted range of -128 to 127.
    p.scalingDelta = -129;
    QTest::newRow("delta_scale -129") << p;
    // Each row is to have a single fault, so the bad delta is removed first. The profile stays 100
    // because chroma_format_idc is written only there.
    p.scalingDelta.reset();
    p.chromaFormat = 4;
    QTest::newRow("chroma_format_idc 4") << p;
    p = SpsParams();
    p.widthMbs = 40;
    p.pocType = 3;
    QTest::newRow("pic_order_cnt_type 3") << p;
    p.pocType = 0;
    // The largest level allows 139264 macroblocks and a width of at most the square root of eight
    // times that, 1055, so 1056 is the first value beyond it.
    p.widthMbs = 1056;
    QTest::newRow("wider than the highest level allows") << p;
}

void tst_PacketizeH264::outOfRangeSpsKeepsTheStoredOne()
{
    QFETCH(SpsParams, sps);
    const QByteArray s0 = Sps(0);
    const QByteArray p0 = Pps(0, 0);
    // The bad set has id 0 like the stored one and would replace it if accepted. The two IDR
    // pictures differ in idr_pic_id, so they stay separate whatever happens to the set between
    // them.
    const QList<QByteArray> units{s0, p0, Idr(0, 0), Sps(sps), Idr(0, 0, 1)};
    Mpeg4Stream s;
    Setup(s);
    QCOMPARE(s.Init(), 0);
    const QList<Out> outs = PacketizerFeed::Feed(s, units + QList<QByteArray>{kAud, kAud});
    // The second picture still carries the first set, and the format keeps its size.
    QCOMPARE(Describe(outs, units), (QStringList{"I:0,1,2", "I:0,1,4"}));
    QCOMPARE(s.format.video.width, 320);
    QCOMPARE(s.format.video.height, 240);
}

QTEST_APPLESS_MAIN(tst_PacketizeH264)
#include "tst_PacketizeH264.moc"
