// Stream setup from codec names: the codec text split into video and audio names, and the
// video and audio formats each name gives, with the configuration bytes taken apart
// (channels "|" sample rate "|" codec configuration, each field optional).
#include <QtTest>

#include "media/ESFormat.h"
#include "media/demux/CodecNameSetup.h"

namespace tst_CodecNameSetup_ {

QString FourCC(unsigned int codec)
{
    if (codec == 0)
        return QStringLiteral("0");
    const char text[4] = {char(codec >> 24), char(codec >> 16), char(codec >> 8), char(codec)};
    return QString::fromLatin1(text, 4);
}

const unsigned char *Bytes(const QByteArray &bytes)
{
    return bytes.isEmpty() ? nullptr : reinterpret_cast<const unsigned char *>(bytes.constData());
}

}  // namespace tst_CodecNameSetup_

using namespace tst_CodecNameSetup_;

class tst_CodecNameSetup : public QObject
{
    Q_OBJECT
private slots:
    void codecNames_data();
    void codecNames();
    void videoFormat_data();
    void videoFormat();
    void audioFormat_data();
    void audioFormat();
};

void tst_CodecNameSetup::codecNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::newRow("video only") << "JPEG"
                                << "JPEG"
                                << "";
    QTest::newRow("video and audio, lower case") << "h264;pcmu"
                                                 << "H264"
                                                 << "PCMU";
    QTest::newRow("only the first semicolon splits") << "H264;G726;32"
                                                     << "H264"
                                                     << "G726;32";
    QTest::newRow("audio without video") << ";mpeg4-generic"
                                         << ""
                                         << "MPEG4-GENERIC";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void tst_CodecNameSetup::codecNames()
{
    QFETCH(QString, text);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QCOMPARE(CodecNameSetup::VideoCodecName(text), video);
    QCOMPARE(CodecNameSetup::AudioCodecName(text), audio);
}

void tst_CodecNameSetup::videoFormat_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("fourcc");
    QTest::addColumn<int>("packetized");
    QTest::addColumn<bool>("keepsConfig");
    QTest::newRow("H264") << "H264"
                          << "h264" << 0 << true;
    QTest::newRow("AVC1") << "AVC1"
                          << "avc1" << 0 << true;
    QTest::newRow("H265") << "H265"
                          << "hevc" << 0 << true;
    QTest::newRow("MP4V-ES") << "MP4V-ES"
                             << "mp4v" << 1 << true;
    QTest::newRow("JPEG") << "JPEG"
                          << "MJPG" << 1 << false;
    QTest::newRow("MXPEG is not JPEG") << "MXPEG"
                                       << "MXPG" << 1 << false;
    QTest::newRow("MPV") << "MPV"
                         << "mpgv" << 1 << false;
    QTest::newRow("H263-2000") << "H263-2000"
                               << "H263" << 1 << false;
    QTest::newRow("H261") << "H261"
                          << "H261" << 1 << false;
    QTest::newRow("unknown") << "VP8"
                             << "0" << 1 << false;
}

void tst_CodecNameSetup::videoFormat()
{
    QFETCH(QString, codec);
    QFETCH(QString, fourcc);
    QFETCH(int, packetized);
    QFETCH(bool, keepsConfig);
    const QByteArray config("\0\0\0\1\x67\x42\0\0\0\1\x68", 11);
    ESFormat format;
    format.Init(ES_KIND_AUDIO);
    format.bitrate = 7;
    CodecNameSetup::FillVideoFormat(codec, Bytes(config), config.size(), format);
    QCOMPARE(format.kind, int(ES_KIND_VIDEO));
    QCOMPARE(FourCC(format.codec), fourcc);
    QCOMPARE(int(format.packetized), packetized);
    QCOMPARE(format.bitrate, 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(format.extra), format.extraSize),
             keepsConfig ? config : QByteArray());
}

void tst_CodecNameSetup::audioFormat_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("fourcc");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bitsPerSample");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QByteArray>("extra");
    const QByteArray none;
    QTest::newRow("PCMU without configuration") << "PCMU" << none << "ulaw" << 0 << 0 << 0 << 0 << none;
    QTest::newRow("PCMA with channels and rate")
        << "PCMA" << QByteArray("1|8000|") << "alaw" << 1 << 8000 << 0 << 0 << none;
    QTest::newRow("PCM alone") << "PCM" << none << "twos" << 0 << 0 << 16 << 0 << none;
    QTest::newRow("L16") << "L16" << QByteArray("2|44100|") << "twos" << 2 << 44100 << 16 << 0 << none;
    QTest::newRow("L8") << "L8" << none << "araw" << 0 << 0 << 8 << 0 << none;
    QTest::newRow("MPEG4-GENERIC") << "MPEG4-GENERIC" << QByteArray("2|16000|\x14\x08") << "mp4a" << 2
                                   << 16000 << 0 << 0 << QByteArray("\x14\x08");
    QTest::newRow("AAC configuration with a NUL byte")
        << "MPEG4-GENERIC" << QByteArray("1|48000|\x00\x10", 10) << "mp4a" << 1 << 48000 << 0 << 0
        << QByteArray("\x00\x10", 2);
    QTest::newRow("configuration without a bar is not consumed")
        << "MP4A-LATM" << QByteArray("\x12\x10") << "mp4a" << 0 << 0 << 0 << 0 << QByteArray("\x12\x10");
    QTest::newRow("one bar: channels only") << "MPEG4-GENERIC" << QByteArray("2|\x11\x90") << "mp4a" << 2 << 0
                                            << 0 << 0 << QByteArray("\x11\x90");
    QTest::newRow("G726-32") << "G726-32" << QByteArray("1|8000|32") << "g726" << 1 << 8000 << 4 << 32000
                             << none;
    QTest::newRow("G726-40") << "G726-40" << QByteArray("2|16000|40") << "g726" << 1 << 8000 << 5 << 40000
                             << none;
    QTest::newRow("G726-24") << "G726" << QByteArray("24") << "g726" << 1 << 8000 << 3 << 24000 << none;
    QTest::newRow("G726-16") << "G726" << QByteArray("1|8000|16") << "g726" << 1 << 8000 << 2 << 16000
                             << none;
    QTest::newRow("G726, other rate text")
        << "G726" << QByteArray("1|8000|64") << "g726" << 1 << 8000 << 0 << 0 << none;
    QTest::newRow("MPA-ROBUST drops the rate")
        << "MPA-ROBUST" << QByteArray("2|44100|") << "mpga" << 2 << 0 << 0 << 0 << none;
    QTest::newRow("X-MP3-DRAFT-00") << "X-MP3-DRAFT-00" << none << "mpga" << 0 << 0 << 0 << 0 << none;
    QTest::newRow("AC3") << "AC3" << QByteArray("6|48000|") << "a52 " << 6 << 0 << 0 << 0 << none;
    QTest::newRow("AMR") << "AMR" << none << "samr" << 0 << 0 << 0 << 0 << none;
    QTest::newRow("AMR-WB") << "AMR-WB" << none << "sawb" << 0 << 0 << 0 << 0 << none;
    QTest::newRow("SPEEX rate from the rest")
        << "SPEEX" << QByteArray("1|8000|16000") << "spxr" << 1 << 16000 << 0 << 0 << none;
    QTest::newRow("SPEEX without rest keeps the rate")
        << "SPEEX" << QByteArray("1|8000|") << "spxr" << 1 << 8000 << 0 << 0 << none;
    QTest::newRow("unknown") << "OPUS" << QByteArray("2|48000|") << "0" << 2 << 48000 << 0 << 0 << none;
}

void tst_CodecNameSetup::audioFormat()
{
    QFETCH(QString, codec);
    QFETCH(QByteArray, config);
    QFETCH(QString, fourcc);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bitsPerSample);
    QFETCH(int, bitrate);
    QFETCH(QByteArray, extra);
    ESFormat format;
    format.Init(ES_KIND_VIDEO);
    format.audio.rate = 99;
    CodecNameSetup::FillAudioFormat(codec, Bytes(config), config.size(), format);
    QCOMPARE(format.kind, int(ES_KIND_AUDIO));
    QCOMPARE(FourCC(format.codec), fourcc);
    QCOMPARE(int(format.audio.channels), channels);
    QCOMPARE(format.audio.rate, rate);
    QCOMPARE(format.audio.bitsPerSample, bitsPerSample);
    QCOMPARE(format.bitrate, bitrate);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(format.extra), format.extraSize), extra);
}

QTEST_GUILESS_MAIN(tst_CodecNameSetup)
#include "tst_CodecNameSetup.moc"
