// The packetizers' bit-level helpers: the bit reader (reads, skips and alignment at the range
// end, Exp-Golomb codes, the emulation-prevention hook), the Annex B start-code scanner at every
// alignment and range end, and the bit writer.

#include <QtTest>
#include <vector>

#include "BitWriter.h"
#include "media/packetizer/BitStream.h"
#include "media/packetizer/BitsBuffer.h"
#include "media/packetizer/StartCode.h"

namespace {

// The pointer is good only while the array lives and is not modified, so the tests keep the data
// in a named variable for as long as a reader uses it.
const uint8_t *Bytes(const QByteArray &b)
{
    return reinterpret_cast<const uint8_t *>(b.constData());
}

}  // namespace

// Most reader tests check three things together: the value returned, the position in bits, and
// where the reader stops at the end of its range. Readers set up with BitStreamInitRbsp() also
// take a history word owned by the caller, which has to outlive the reader.
class tst_PacketizerBitStream : public QObject
{
    Q_OBJECT
private slots:
    void readSequence_data();
    void readSequence();
    void readNothingLeavesReader();
    void skipBeyondEndStopsAtEnd();
    void expGolomb_data();
    void expGolomb();
    void expGolombLongestCode();
    void emulationPrevention_data();
    void emulationPrevention();
    void emulationPreventionSkip();
    void startCode_data();
    void startCode();
    void startCodeEveryAlignment();
    void bitWriter();
};

// Each step is "rN" (read N bits), "sN" (skip N bits) or "a" (align), with the expected value of
// the read and the position after the step.
void tst_PacketizerBitStream::readSequence_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<quint32>>("values");
    QTest::addColumn<QList<int>>("positions");

    // The second read takes the low half of AB and the high half of CD, giving BC, so a read need
    // not start or end on a byte border.
    QTest::newRow("nibbles and a byte across a border")
        << QByteArray("\xAB\xCD\xEF", 3) << QStringList{"r4", "r8", "r4", "r8"}
        << QList<quint32>{0xA, 0xBC, 0xD, 0xEF} << QList<int>{4, 12, 16, 24};
    QTest::newRow("32 bits at once") << QByteArray("\x12\x34\x56\x78\x9A", 5) << QStringList{"r32", "r8"}
                                     << QList<quint32>{0x12345678, 0x9A} << QList<int>{32, 40};
    // Only four bits are left for the second r8. They come back right-aligned as 0xF, not padded
    // to 0xF0, and the position stops at 16.
    QTest::newRow("read running out returns what it gathered")
        << QByteArray("\xF0\x0F", 2) << QStringList{"r12", "r8"} << QList<quint32>{0xF00, 0xF}
        << QList<int>{12, 16};
    QTest::newRow("reads at the end are zero") << QByteArray("\xFF", 1) << QStringList{"r8", "r1", "r5"}
                                               << QList<quint32>{0xFF, 0, 0} << QList<int>{8, 8, 8};
    // After s3 the reader is at bit 11. The six bits there are 00010 from 0x42 and the leading 1
    // of 0xFF, which makes 000101 = 5.
    QTest::newRow("skips inside and across bytes")
        << QByteArray("\x81\x42\xFF", 3) << QStringList{"s1", "r7", "s3", "r6", "r2"}
        << QList<quint32>{0, 0x01, 0, 0x05, 0x3} << QList<int>{1, 8, 11, 17, 19};
    // The first align, at position 0, does not move. After three bits the next one goes to 8, and
    // after bit 9 the last goes to 16.
    QTest::newRow("align steps to the next byte only when inside one")
        << QByteArray("\xFF\x80\x01", 3) << QStringList{"a", "r3", "a", "r1", "a", "r8"}
        << QList<quint32>{0, 0x7, 0, 1, 0, 0x01} << QList<int>{0, 3, 8, 9, 16, 24};
}

void tst_PacketizerBitStream::readSequence()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, steps);
    QFETCH(QList<quint32>, values);
    QFETCH(QList<int>, positions);
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, Bytes(data), static_cast<size_t>(data.size()));
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps.at(i);
        // Skip and align steps return nothing, so their rows list 0 as the value.
        quint32 value = 0;
        if (step.startsWith('r'))
            value = BitStreamRead(&bs, step.mid(1).toInt());
        else if (step.startsWith('s'))
            BitStreamSkip(&bs, static_cast<size_t>(step.mid(1).toInt()));
        else
            BitStreamAlign(&bs);
        QCOMPARE(value, values.at(i));
        QCOMPARE(static_cast<int>(BitStreamPos(&bs)), positions.at(i));
        // Position and remainder have to add up to the whole range after every step, including
        // reads that ran out.
        QCOMPARE(static_cast<int>(BitStreamRemain(&bs)), data.size() * 8 - positions.at(i));
    }
}

void tst_PacketizerBitStream::readNothingLeavesReader()
{
    const QByteArray data("\xA5\x5A", 2);
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, Bytes(data), 2);
    BitStreamRead(&bs, 3);
    // A count of zero or less returns 0 and consumes nothing. The last read proves it: the five
    // bits left in 0xA5 (101 00101) are still there and give 5.
    QCOMPARE(BitStreamRead(&bs, 0), 0u);
    QCOMPARE(BitStreamRead(&bs, -4), 0u);
    QCOMPARE(BitStreamPos(&bs), size_t(3));
    QCOMPARE(BitStreamRead(&bs, 5), 0x05u);
}

void tst_PacketizerBitStream::skipBeyondEndStopsAtEnd()
{
    const QByteArray data("\x01\x02\x03", 3);
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, Bytes(data), 3);
    BitStreamSkip(&bs, 5);
    BitStreamSkip(&bs, size_t(1) << 40);  // a length read from a broken unit
    QVERIFY(bs.cur == bs.end);
    // The range has only 24 bits, so the reader has to limit the skip to the end rather than move
    // by the requested amount. Every later read then gives 0, the Exp-Golomb one included, because
    // no zero bit is counted and 2^0 - 1 = 0.
    QCOMPARE(BitStreamRemain(&bs), size_t(0));
    QCOMPARE(BitStreamRead(&bs, 8), 0u);
    QCOMPARE(bs_read_ue(&bs), 0u);
    QVERIFY(bs.cur == bs.end);

    // Through the emulation hook too.
    unsigned history = 0;
    BitStreamInitRbsp(&bs, Bytes(data), 3, &history);
    BitStreamSkip(&bs, 1000);
    QVERIFY(bs.cur == bs.end);
    QCOMPARE(BitStreamRead1(&bs), 0u);
}

void tst_PacketizerBitStream::expGolomb_data()
{
    QTest::addColumn<QList<quint32>>("values");
    QTest::newRow("small") << QList<quint32>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // These sit around changes in code length. 254 is written as 255, eight bits behind 7 zeros;
    // 255 is written as 256, nine bits behind 8 zeros.
    QTest::newRow("byte-sized and larger") << QList<quint32>{254, 255, 256, 65535, 1000000};
    // The code holds 0x7FFFFFFF, 31 bits behind 30 zeros. The 0 after it is a one-bit code that
    // reads correctly only if the long code ended on the exact bit.
    QTest::newRow("largest 31-bit run") << QList<quint32>{0x7FFFFFFEu, 0};
}

void tst_PacketizerBitStream::expGolomb()
{
    QFETCH(QList<quint32>, values);
    BitWriter w;
    // Both runs go into one buffer, so the signed reads below start where the unsigned ones
    // stopped. An error in one length breaks everything after it.
    for (quint32 v : values)
        w.Ue(v);
    // The same values as signed codes: v maps to (v + 1) / 2 for odd v, -(v / 2) for even.
    for (quint32 v : values)
        w.Ue(v);
    w.Trailing();
    const QByteArray data = w.Data();
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, Bytes(data), static_cast<size_t>(data.size()));
    for (quint32 v : values)
        QCOMPARE(bs_read_ue(&bs), v);
    for (quint32 v : values) {
        // For example 3 becomes 2 and 4 becomes -2. The arithmetic is done in 64 bits so that the
        // expected value cannot overflow.
        const qint64 expected = (v & 1) ? (qint64(v) + 1) / 2 : -qint64(v / 2);
        QCOMPARE(qint64(bs_read_se(&bs)), expected);
    }
}

void tst_PacketizerBitStream::expGolombLongestCode()
{
    // 32 zero bits end the run at 31: the value is 2^31 - 1 plus the next 31 bits.
    BitWriter w;
    w.Bits(32, 0).Bits(31, 5).Bits(8, 0xFF);
    QByteArray data = w.Data();
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, Bytes(data), static_cast<size_t>(data.size()));
    QCOMPARE(bs_read_ue(&bs), 0x7FFFFFFFu + 5);
    // 31 zeros are counted, the 32nd bit is consumed as the separator although it is zero, and 31
    // value bits follow: 31 + 1 + 31 = 63.
    QCOMPARE(BitStreamPos(&bs), size_t(63));

    // As a signed code 2^31 - 1 is held at 2^30 - 1.
    BitWriter s;
    s.Bits(32, 0).Bits(31, 0).Bits(8, 0xFF);
    data = s.Data();
    // Assigning to data may replace its storage, so the reader has to be set up again before it is
    // used.
    BitStreamInit(&bs, Bytes(data), static_cast<size_t>(data.size()));
    // The odd-value mapping would give (2^31 - 1 + 1) / 2 = 1073741824; the reader returns one
    // less, its limit.
    QCOMPARE(bs_read_se(&bs), 1073741823);

    // A run that reaches the end of the range stops there, counted so far.
    data = QByteArray(3, '\0');
    BitStreamInit(&bs, Bytes(data), 3);
    // Of the 24 zero bits the last is consumed without being counted, which leaves a run of 23.
    // The value bits are missing and read as 0, so the result is 2^23 - 1.
    QCOMPARE(bs_read_ue(&bs), (1u << 23) - 1);
    QVERIFY(bs.cur == bs.end);
}

void tst_PacketizerBitStream::emulationPrevention_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("00 00 03 01 at the start")
        << QByteArray("\x00\x00\x03\x01", 4) << QByteArray("\x00\x00\x01", 3);
    QTest::newRow("inside") << QByteArray("\x40\x00\x00\x03\x00\x07", 6)
                            << QByteArray("\x40\x00\x00\x00\x07", 5);
    // A 03 is dropped only when another byte follows it in the range.
    QTest::newRow("03 as the last byte is kept")
        << QByteArray("\x40\x00\x00\x03", 4) << QByteArray("\x40\x00\x00\x03", 4);
    // Dropping the first 03 restarts the count of zeros, and the two zeros behind it then make the
    // second 03 removable as well.
    QTest::newRow("two in a row") << QByteArray("\x41\x00\x00\x03\x00\x00\x03\x02\x55", 9)
                                  << QByteArray("\x41\x00\x00\x00\x00\x02\x55", 7);
    QTest::newRow("a single zero before 03 is data")
        << QByteArray("\x41\x11\x00\x03\x02", 5) << QByteArray("\x41\x11\x00\x03\x02", 5);
    // Only one zero stands between the dropped 03 and the next 03, so the second one is data.
    // Counting the zeros from before the dropped byte would wrongly remove it.
    QTest::newRow("the byte after a dropped 03 starts a new run")
        << QByteArray("\x41\x00\x00\x03\x00\x03\x05", 7) << QByteArray("\x41\x00\x00\x00\x03\x05", 6);
}

void tst_PacketizerBitStream::emulationPrevention()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, expected);
    __tag_BITS_STREAN bs;
    unsigned history = 0;
    BitStreamInitRbsp(&bs, Bytes(raw), static_cast<size_t>(raw.size()), &history);
    QByteArray read;
    // The loop is driven by the remaining bits, not by the expected length, so a byte too many or
    // too few shows up in the comparison.
    while (BitStreamRemain(&bs) > 0)
        read.append(static_cast<char>(BitStreamRead(&bs, 8)));
    QCOMPARE(read.toHex(' '), expected.toHex(' '));

    // Odd-sized reads cross the dropped bytes the same way as over the payload itself.
    __tag_BITS_STREAN plain;
    BitStreamInit(&plain, Bytes(expected), static_cast<size_t>(expected.size()));
    BitStreamInitRbsp(&bs, Bytes(raw), static_cast<size_t>(raw.size()), &history);
    // Three does not divide eight, so these reads straddle byte borders, including those where a
    // 03 was dropped. Five payload bytes give 40 / 3 = 13 reads, and the odd bit left over is not
    // checked.
    for (int i = 0; i < expected.size() * 8 / 3; ++i)
        QCOMPARE(BitStreamRead(&bs, 3), BitStreamRead(&plain, 3));
}

void tst_PacketizerBitStream::emulationPreventionSkip()
{
    const QByteArray raw("\x41\x00\x00\x03\x01\x02\x03\x04", 8);
    __tag_BITS_STREAN bs;
    unsigned history = 0;
    BitStreamInitRbsp(&bs, Bytes(raw), static_cast<size_t>(raw.size()), &history);
    BitStreamSkip(&bs, 24);  // 41 00 00, then the 03 is stepped over
    QCOMPARE(BitStreamRead(&bs, 8), 0x01u);
    BitStreamInitRbsp(&bs, Bytes(raw), static_cast<size_t>(raw.size()), &history);
    // Skips count payload bits, not raw ones. Bit 20 is in the middle of the third byte, so the
    // 12-bit read takes its low four zeros, steps over the 03 and adds the 01, giving 0x001.
    BitStreamSkip(&bs, 20);
    QCOMPARE(BitStreamRead(&bs, 12), 0x001u);
    QCOMPARE(BitStreamRead(&bs, 8), 0x02u);
}

void tst_PacketizerBitStream::startCode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("expected");  // -1 none
    QTest::newRow("at the start") << QByteArray("\x00\x00\x01\x65", 4) << 0;
    // The scanner looks for 00 00 01, so the extra leading zero is left in front of the reported
    // position.
    QTest::newRow("four-byte code reports its last three bytes")
        << QByteArray("\x00\x00\x00\x01\x67", 5) << 1;
    // A code counts only if at least one byte follows it inside the range; the next row adds that
    // byte and the code is found at 2.
    QTest::newRow("at the very end, nothing after") << QByteArray("\x11\x22\x00\x00\x01", 5) << -1;
    QTest::newRow("one byte after it") << QByteArray("\x11\x22\x00\x00\x01\x40", 6) << 2;
    QTest::newRow("00 00 02 is no code") << QByteArray("\x00\x00\x02\x00\x00\x00\x02\x11", 8) << -1;
    QTest::newRow("too short") << QByteArray("\x00\x00\x01", 3) << -1;
    // The lone zero at 17 must not be taken for a code, and the real one at 30 to 32 crosses a
    // four-byte border counted from the start of the array.
    QByteArray longer(40, '\x55');
    longer[17] = 0;
    longer[30] = 0;
    longer[31] = 0;
    longer[32] = 1;
    QTest::newRow("after words with lone zeros") << longer << 30;
    // The code takes bytes 19 to 21 of 23, the last place where one byte still follows it.
    QByteArray tail(23, '\x7F');
    tail[19] = 0;
    tail[20] = 0;
    tail[21] = 1;
    QTest::newRow("in the byte tail") << tail << 19;
}

void tst_PacketizerBitStream::startCode()
{
    QFETCH(QByteArray, data);
    QFETCH(int, expected);
    const uint8_t *found = startcode_FindAnnexB(Bytes(data), Bytes(data) + data.size());
    QCOMPARE(found ? static_cast<int>(found - Bytes(data)) : -1, expected);
}

void tst_PacketizerBitStream::startCodeEveryAlignment()
{
    // Every position of a code and every alignment of the range against a plain byte search.
    std::vector<uint8_t> storage(64 + 8);
    // Together the four offsets cover each alignment within a 32-bit word, whatever address the
    // vector starts at.
    for (int align = 0; align < 4; ++align) {
        for (int len = 4; len <= 24; ++len) {
            for (int pos = 0; pos + 3 <= len; ++pos) {
                uint8_t *p = storage.data() + align;
                // The filler runs from 0x10 to 0x27 at most, with no 0 or 1, so the planted code
                // is the only possible match. Refilling on each pass also wipes the code of the
                // previous position.
                for (int i = 0; i < len; ++i)
                    p[i] = static_cast<uint8_t>(0x10 + (i & 0x3F));
                p[pos] = 0;
                p[pos + 1] = 0;
                p[pos + 2] = 1;
                const uint8_t *found = startcode_FindAnnexB(p, p + len);
                // With len 4, a code at 0 is found, but one at 1 ends on the last byte and is not.
                const int expected = pos + 3 < len ? pos : -1;
                QCOMPARE(found ? static_cast<int>(found - p) : -1, expected);
            }
        }
    }
}

void tst_PacketizerBitStream::bitWriter()
{
    // Starting from 0xFF shows which bits the writer clears. The fourth byte lies outside the size
    // of 3 given below and acts as a guard.
    uint8_t buffer[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    __tag_BITS_BUFFER bw;
    BitsInitwrite(&bw, 3, buffer);
    BitsWrite(&bw, 3, 0x5);  // 101, the rest of the byte cleared
    BitsAlign(&bw);
    BitsAlign(&bw);  // already on a border: stays
    // 0xABC fills the second byte with AB and the top half of the third with C. The next write has
    // room for just four of its ones, which makes CF.
    BitsWrite(&bw, 12, 0xABC);
    BitsWrite(&bw, 8, 0xFF);  // the last 4 bits do not fit
    BitsAlign(&bw);
    QCOMPARE(buffer[0], uint8_t(0xA0));
    QCOMPARE(buffer[1], uint8_t(0xAB));
    QCOMPARE(buffer[2], uint8_t(0xCF));
    QCOMPARE(buffer[3], uint8_t(0xFF));  // beyond the size: never touched
    QCOMPARE(bw.index, 3);

    __tag_BITS_BUFFER own;
    // With a null buffer the writer allocates its own storage. The caller owns it and releases it
    // with free() at the end.
    BitsInitwrite(&own, 2, nullptr);
    QVERIFY(own.data);
    // Only 16 of the 64 bits fit. Bits go out from the highest down, so the buffer gets 80 00 and
    // the low 1 is dropped.
    BitsWrite(&own, 64, 0x8000000000000001ull);
    QCOMPARE(own.data[0], uint8_t(0x80));
    QCOMPARE(own.data[1], uint8_t(0x00));
    free(own.data);
}

QTEST_APPLESS_MAIN(tst_PacketizerBitStream)
#include "tst_PacketizerBitStream.moc"
