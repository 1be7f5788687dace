// Closed captions from video user data: the four forms (ATSC A/53, DVD, ReplayTV, SCTE 20), their
// field numbering and reordering, the checks that refuse a malformed packet, and the buffer size.

#include <QtTest>

#include "BitWriter.h"
#include "media/packetizer/CCData.h"

namespace {

// Takes exactly data_len bytes, zeros included, so a comparison checks the amount written as well
// as the content.
QByteArray Data(const __tag_CC_DATA &cc)
{
    return QByteArray(reinterpret_cast<const char *>(cc.data), cc.data_len);
}

// Writes the flags in index order. In the rows below a triplet with field byte 00 sets the first
// two and one with 01 the last two, so "1100" means that only the first field was seen.
QString Present(const __tag_CC_DATA &cc)
{
    QString s;
    for (bool p : cc.present)
        s.append(p ? '1' : '0');
    return s;
}

// An SCTE 20 entry: field index, then the two bytes least significant bit first.
void Scte20Entry(BitWriter &w, int fieldIndex, quint8 b1, quint8 b2)
{
    // An entry is 2 + 2 + 5 + 16 + 1 = 26 bits long, so entries do not start on byte boundaries
    // and the caller aligns only after the last one.
    w.Bits(2, 0).Bits(2, static_cast<quint64>(fieldIndex)).Bits(5, 0x1F);
    for (quint8 b : {b1, b2}) {
        // The low bit goes first: 0x14 (00010100) is written as 00101000.
        for (int k = 0; k < 8; ++k)
            w.Bit((b >> k) & 1);
    }
    w.Bit(true);  // marker
}

}  // namespace

class tst_CCData : public QObject
{
    Q_OBJECT
private slots:
    void extract_data();
    void extract();
    void atscRespectsBufferSize();
    void flushKeepsPresence();
};

void tst_CCData::extract_data()
{
    QTest::addColumn<QByteArray>("userData");
    QTest::addColumn<QByteArray>("triplets");
    QTest::addColumn<QString>("present");
    QTest::addColumn<bool>("reorder");

    // The explicit lengths matter throughout the table: without one, QByteArray would stop at the
    // first zero byte, and "\x00\x14\x2C" would become empty.
    const QByteArray ga94("GA94\x03", 5);
    // The low five bits of 0x42 count two triplets and bit 0x40 is the process flag. The low two
    // bits of FC and FD give the field bytes 00 and 01 of the output.
    QTest::newRow("ATSC: both fields") << ga94 + QByteArray("\x42\xFF\xFC\x14\x2C\xFD\x80\x81\xFF", 9)
                                       << QByteArray("\x00\x14\x2C\x01\x80\x81", 6) << "1111" << true;
    QTest::newRow("ATSC: DTVCC triplets (bit 1 set) skipped")
        << ga94 + QByteArray("\x42\xFF\xFE\x01\x02\xFC\x14\x2C\xFF", 9) << QByteArray("\x00\x14\x2C", 3)
        << "1100" << true;
    // The one triplet is well formed, yet nothing of the packet is kept, not even the presence
    // flags.
    QTest::newRow("ATSC: marker after the triplets not FF")
        << ga94 + QByteArray("\x41\xFF\xFC\x14\x2C\x00", 6) << QByteArray() << "0000" << false;
    QTest::newRow("ATSC: process flag clear")
        << ga94 + QByteArray("\x01\xFF\xFC\x14\x2C\xFF", 6) << QByteArray() << "0000" << false;
    // The count says three triplets but only one is there. The packet is refused as a whole
    // instead of yielding the one that fits.
    QTest::newRow("ATSC: count beyond the packet")
        << ga94 + QByteArray("\x43\xFF\xFC\x14\x2C\xFF", 6) << QByteArray() << "0000" << false;
    QTest::newRow("ATSC: not cc_data")
        << QByteArray("GA94\x04\x41\xFF\xFC\x14\x2C\xFF", 11) << QByteArray() << "0000" << false;

    const QByteArray dvd("\x43\x43\x01\xF8", 4);
    // The top bit of 0x82 puts field 1 first, the bits below it count one pair, and the lowest bit
    // is set only when the last pair lacks its second half.
    QTest::newRow("DVD: field 1 first") << dvd + QByteArray("\x82\xFF\x11\x22\xFE\x33\x44", 7)
                                        << QByteArray("\x00\x11\x22\x01\x33\x44", 6) << "1111" << false;
    QTest::newRow("DVD: field 2 first") << dvd + QByteArray("\x02\xFF\x11\x22\xFE\x33\x44", 7)
                                        << QByteArray("\x01\x11\x22\x00\x33\x44", 6) << "1111" << false;
    // 0x85 announces two pairs with the last one cut, so three triplets. The second begins with FF
    // like its neighbours and still gets field byte 01: the position in the pair decides the
    // field.
    QTest::newRow("DVD: truncated last pair")
        << dvd + QByteArray("\x85\xFF\x11\x22\xFF\x33\x44\xFF\x55\x66", 10)
        << QByteArray("\x00\x11\x22\x01\x33\x44\x00\x55\x66", 9) << "1111" << false;
    // The skipped triplet still takes up its position, so the one after it remains field 01.
    QTest::newRow("DVD: invalid triplet skipped") << dvd + QByteArray("\x82\x00\x11\x22\xFE\x33\x44", 7)
                                                  << QByteArray("\x01\x33\x44", 3) << "0011" << false;
    QTest::newRow("DVD: too short for its pairs")
        << dvd + QByteArray("\x84\xFF\x11\x22\xFE\x33\x44", 7) << QByteArray() << "0000" << false;

    // The order is the reverse of the DVD default: the first pair of bytes becomes field 01 and
    // the second 00.
    QTest::newRow("ReplayTV 4") << QByteArray("\xBB\x02\x11\x22\xCC\x02\x33\x44", 8)
                                << QByteArray("\x01\x11\x22\x00\x33\x44", 6) << "1111" << false;
    QTest::newRow("ReplayTV 5") << QByteArray("\x99\x02\x11\x22\xAA\x02\x33\x44", 8)
                                << QByteArray("\x01\x11\x22\x00\x33\x44", 6) << "1111" << false;
    // BB goes with CC and 99 with AA. A mixed couple is refused, including its first pair.
    QTest::newRow("ReplayTV: second signature wrong")
        << QByteArray("\xBB\x02\x11\x22\xAA\x02\x33\x44", 8) << QByteArray() << "0000" << false;

    BitWriter scte;
    // The five bits after the signature count four entries. The two that are dropped below are
    // part of that count and have to be read past.
    scte.Bytes(QByteArray("\x03\x81", 2)).Bits(5, 4);
    Scte20Entry(scte, 1, 0x14, 0x2C);
    Scte20Entry(scte, 2, 0x80, 0x81);
    Scte20Entry(scte, 0, 0x01, 0x02);  // dropped
    Scte20Entry(scte, 3, 0x03, 0x04);  // dropped
    scte.Align();
    QTest::newRow("SCTE 20") << scte.Data() << QByteArray("\x00\x14\x2C\x01\x80\x81", 6) << "1111" << true;
    BitWriter old;
    old.Bytes(QByteArray("\x03\x01", 2)).Bits(5, 1);
    Scte20Entry(old, 2, 0x41, 0x42);
    old.Align();
    QTest::newRow("SCTE 20, older signature")
        << old.Data() << QByteArray("\x01\x41\x42", 3) << "0011" << true;

    QTest::newRow("too short") << QByteArray("GA9", 3) << QByteArray() << "0000" << false;
    QTest::newRow("unknown form") << QByteArray("ABCDEFGH", 8) << QByteArray() << "0000" << false;
}

void tst_CCData::extract()
{
    QFETCH(QByteArray, userData);
    QFETCH(QByteArray, triplets);
    QFETCH(QString, present);
    QFETCH(bool, reorder);
    // The record has to go through CCDataInit before use: the rows that are refused expect the
    // empty state it leaves, with no data, no flags and reorder false.
    __tag_CC_DATA cc;
    CCDataInit(&cc);
    CCDataExtract(&cc, reinterpret_cast<const uint8_t *>(userData.constData()), userData.size());
    QCOMPARE(Data(cc).toHex(' '), triplets.toHex(' '));
    QCOMPARE(Present(cc), present);
    QCOMPARE(cc.reorder, reorder);
}

void tst_CCData::atscRespectsBufferSize()
{
    const QByteArray packet = QByteArray("GA94\x03\x41\xFF\xFC\x14\x2C\xFF", 11);
    const uint8_t *p = reinterpret_cast<const uint8_t *>(packet.constData());
    __tag_CC_DATA cc;
    CCDataInit(&cc);
    // Setting the length by hand imitates a nearly full buffer, as extraction appends at data_len.
    // From 3597 a triplet ends exactly at 3600, while from 3598 it would end at 3601 and is left
    // out.
    cc.data_len = 3597;
    CCDataExtract(&cc, p, packet.size());
    QCOMPARE(cc.data_len, 3600);  // the last triplet that fits
    cc.data_len = 3598;
    CCDataExtract(&cc, p, packet.size());
    QCOMPARE(cc.data_len, 3598);

    const QByteArray replay("\xBB\x02\x11\x22\xCC\x02\x33\x44", 8);
    // One triplet would still fit here (3598), but the two together would reach 3601, so neither
    // is written. From 3594 both fit.
    cc.data_len = 3595;
    CCDataExtract(&cc, reinterpret_cast<const uint8_t *>(replay.constData()), replay.size());
    QCOMPARE(cc.data_len, 3595);  // needs room for both triplets
    cc.data_len = 3594;
    CCDataExtract(&cc, reinterpret_cast<const uint8_t *>(replay.constData()), replay.size());
    QCOMPARE(cc.data_len, 3600);
}

void tst_CCData::flushKeepsPresence()
{
    const QByteArray packet = QByteArray("GA94\x03\x41\xFF\xFD\x14\x2C\xFF", 11);
    __tag_CC_DATA cc;
    CCDataInit(&cc);
    CCDataExtract(&cc, reinterpret_cast<const uint8_t *>(packet.constData()), packet.size());
    // Flushing empties the data only. The presence flags and reorder describe the stream so far
    // and last until the next CCDataInit.
    CCDataFlush(&cc);
    QCOMPARE(cc.data_len, 0);
    QCOMPARE(Present(cc), QStringLiteral("0011"));
    QVERIFY(cc.reorder);
    CCDataInit(&cc);
    QCOMPARE(Present(cc), QStringLiteral("0000"));
    QVERIFY(!cc.reorder);
}

QTEST_APPLESS_MAIN(tst_CCData)
#include "tst_CCData.moc"
