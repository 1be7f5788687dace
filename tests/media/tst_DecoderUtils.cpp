// Key-frame tests per codec (Annex B with 3- and 4-byte start codes, length-prefixed units,
// MPEG-4 Part 2) and the FourCC table of the decoders.
#include <QtTest>

#include "media/DecoderUtils.h"
#include "media/ESFormat.h"
#include "media/FFMpegCodec.h"

namespace tst_DecoderUtils_ {
QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
}  // namespace tst_DecoderUtils_

using tst_DecoderUtils_::Hex;

class tst_DecoderUtils : public QObject
{
    Q_OBJECT
private slots:
    void keyFrame_data();
    void keyFrame();
    void iframeFunc_data();
    void iframeFunc();
    void fourccTable_data();
    void fourccTable();
    void tableShape();
    void transferToAnnexB();
    void sampleFormat();
};

void tst_DecoderUtils::keyFrame_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("key");

    // H.264: SPS, PPS, IDR behind 4-byte start codes.
    QTest::newRow("h264 4-byte IDR") << "h264" << Hex("00000001 6742 00000001 68ce 00000001 6588 84") << true;
    // Encoders put the slice after the parameter sets behind a 3-byte start code.
    QTest::newRow("h264 IDR behind 3-byte code")
        << "h264" << Hex("00000001 6742 00000001 68ce 000001 6588 84") << true;
    QTest::newRow("h264 all 3-byte codes") << "h264" << Hex("000001 6742 000001 68ce 000001 6588 84") << true;
    QTest::newRow("h264 non-IDR slice") << "h264" << Hex("00000001 0910 00000001 419a 22") << false;
    QTest::newRow("h264 SEI then non-IDR 3-byte") << "h264" << Hex("00000001 0605 000001 419a") << false;
    QTest::newRow("h264 parameter sets only") << "h264" << Hex("00000001 6742 00000001 68ce") << false;
    // Length-prefixed (avc1 samples): the first slice decides.
    QTest::newRow("h264 length-prefixed IDR") << "h264" << Hex("00000002 0605 00000003 658884") << true;
    QTest::newRow("h264 length-prefixed type 1 before type 5")
        << "h264" << Hex("00000002 419a 00000002 6588") << false;
    // A first length between 256 and 511 reads 00 00 01 xx; it must not be taken for a start code.
    QByteArray longSlice = Hex("0000012c 41") + QByteArray(299, '\x11');
    QTest::newRow("h264 length-prefixed 300-byte P slice") << "h264" << longSlice << false;
    QByteArray longIdr = Hex("0000012c 65") + QByteArray(299, '\x11');
    QTest::newRow("h264 length-prefixed 300-byte IDR") << "h264" << longIdr << true;
    QTest::newRow("h264 too short") << "h264" << Hex("000001") << false;

    // H.265: VPS, SPS, PPS, CRA (21); IDR_W_RADL (19) behind 3-byte code; TRAIL_R (1) undecided.
    QTest::newRow("hevc CRA") << "hevc" << Hex("00000001 4001 00000001 4201 00000001 4401 00000001 2a01 af")
                              << true;
    QTest::newRow("hevc IDR behind 3-byte code") << "hevc" << Hex("00000001 4001 000001 2601 af") << true;
    QTest::newRow("hevc TRAIL_R alone") << "hevc" << Hex("00000001 0201 d0") << false;
    QTest::newRow("hevc TRAIL_N decides") << "hevc" << Hex("00000001 0001 d0 00000001 2601") << false;
    QTest::newRow("hevc length-prefixed IDR") << "hevc" << Hex("00000003 2601af") << true;

    // MPEG-4 Part 2: vop_coding_type in the top two bits after 00 00 01 B6.
    QTest::newRow("mp4v I-VOP") << "mp4v" << Hex("000001b0 f5 000001b6 3f") << true;
    QTest::newRow("mp4v P-VOP") << "mp4v" << Hex("000001b6 40") << false;
    QTest::newRow("mp4v no VOP") << "mp4v" << Hex("000001b0 f5 000001b5") << false;
    QTest::newRow("mp4v code at end") << "mp4v" << Hex("00 000001b6") << false;
}

void tst_DecoderUtils::keyFrame()
{
    QFETCH(QString, codec);
    QFETCH(QByteArray, data);
    QFETCH(bool, key);
    const QByteArray c = codec.toLatin1().leftJustified(4, ' ');
    const IFrameFunc test = DecoderUtils::GetIFrameFunc(VTRY_FOURCC(c[0], c[1], c[2], c[3]));
    QCOMPARE(test(reinterpret_cast<const unsigned char *>(data.constData()),
                  static_cast<unsigned int>(data.size())),
             key);
}

void tst_DecoderUtils::iframeFunc_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("dummy");
    QTest::newRow("avc1") << "avc1" << false;
    QTest::newRow("h264") << "h264" << false;
    QTest::newRow("hevc") << "hevc" << false;
    QTest::newRow("mp4v") << "mp4v" << false;
    QTest::newRow("hvc1") << "hvc1" << true;
    QTest::newRow("H264") << "H264" << true;
    QTest::newRow("MJPG") << "MJPG" << true;
}

void tst_DecoderUtils::iframeFunc()
{
    QFETCH(QString, codec);
    QFETCH(bool, dummy);
    const QByteArray c = codec.toLatin1();
    const IFrameFunc test = DecoderUtils::GetIFrameFunc(VTRY_FOURCC(c[0], c[1], c[2], c[3]));
    QCOMPARE(test == &DecoderUtils::DummyFunc, dummy);
    // A non-key H.264 slice: only the dummy test accepts it.
    const QByteArray p = Hex("00000001 419a");
    QCOMPARE(test(reinterpret_cast<const unsigned char *>(p.constData()), 6), dummy);
}

void tst_DecoderUtils::fourccTable_data()
{
    QTest::addColumn<QByteArray>("fourcc");
    QTest::addColumn<int>("codecId");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("h264") << QByteArray("h264") << int(AV_CODEC_ID_H264) << 1
                          << "H264 - MPEG-4 AVC (part 10)";
    QTest::newRow("davc") << QByteArray("davc") << int(AV_CODEC_ID_H264) << 1
                          << "Dicas MPEGable H.264/MPEG-4 AVC";
    QTest::newRow("hvc1") << QByteArray("hvc1") << int(AV_CODEC_ID_HEVC) << 1 << "H265 - HVC1";
    QTest::newRow("col0") << QByteArray("col0") << int(AV_CODEC_ID_MSMPEG4V3) << 1 << "MS MPEG-4 Video v3";
    QTest::newRow("ILVR") << QByteArray("ILVR") << int(AV_CODEC_ID_H263P) << 1 << "ITU H263+";
    QTest::newRow("aac ") << QByteArray("aac ") << int(AV_CODEC_ID_AAC) << 2 << "MPEG AAC Audio";
    QTest::newRow("u8  ") << QByteArray("u8  ") << int(AV_CODEC_ID_PCM_U8) << 2 << "PCM U8";
    QTest::newRow("twos") << QByteArray("twos") << int(AV_CODEC_ID_PCM_S16BE) << 2 << "PCM S16 BE";
    QTest::newRow("daud") << QByteArray("daud") << int(AV_CODEC_ID_PCM_S24DAUD) << 2 << "PCM ULAW";
    QTest::newRow("IMA ADPCM of WAVE") << QByteArray("ms\x00\x11", 4) << int(AV_CODEC_ID_ADPCM_IMA_WAV) << 2
                                       << "IMA WAV ADPCM Audio";
    QTest::newRow("unknown") << QByteArray("zzzz") << int(AV_CODEC_ID_NONE) << 0 << QString();
}

void tst_DecoderUtils::fourccTable()
{
    QFETCH(QByteArray, fourcc);
    QFETCH(int, codecId);
    QFETCH(int, kind);
    QFETCH(QString, name);
    const FFMpegCodec *entry = GetFfmpegCodec(VTRY_FOURCC(fourcc[0], fourcc[1], fourcc[2], fourcc[3]));
    if (codecId == AV_CODEC_ID_NONE) {
        QVERIFY(!entry);
        return;
    }
    QVERIFY(entry);
    QCOMPARE(int(entry->codecId), codecId);
    QCOMPARE(entry->kind, kind);
    QCOMPARE(QString::fromLatin1(entry->name), name);
}

void tst_DecoderUtils::tableShape()
{
    QCOMPARE(GetFfmpegCodecCount(), 93);
    for (int i = 0; i < 93; ++i) {
        const FFMpegCodec *entry = GetFfmpegCodecAt(i);
        QVERIFY(entry);
        QCOMPARE(entry->kind, i < 65 ? 1 : 2);
        QVERIFY(strlen(entry->name) <= 35);
    }
}

void tst_DecoderUtils::transferToAnnexB()
{
    QByteArray data = Hex("00000002 6742 00000003 658884");
    DecoderUtils::TransferToAnnexB(reinterpret_cast<unsigned char *>(data.data()),
                                   static_cast<unsigned int>(data.size()));
    QCOMPARE(data, Hex("00000001 6742 00000001 658884"));
    QVERIFY(
        DecoderUtils::IsAnnexBNal(reinterpret_cast<const unsigned char *>(data.constData()), data.size()));
}

void tst_DecoderUtils::sampleFormat()
{
    QCOMPARE(GetFfmpegSampleFormat(8), int(AV_SAMPLE_FMT_U8));
    QCOMPARE(GetFfmpegSampleFormat(16), int(AV_SAMPLE_FMT_S16));
    QCOMPARE(GetFfmpegSampleFormat(32), int(AV_SAMPLE_FMT_S32));
    QCOMPARE(GetFfmpegSampleFormat(24), -1);
}

QTEST_GUILESS_MAIN(tst_DecoderUtils)
#include "tst_DecoderUtils.moc"
