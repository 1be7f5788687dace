// RTSP stream formats and frame blocks: payload names as a camera's SDP gives them, read by
// libavformat's SDP parser (the one its RTSP client uses), to engine formats; the codec-id table
// for what an SDP cannot say; frame blocks and their times.
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libavformat/avformat.h>
}

#include "media/Block.h"
#include "media/ESFormat.h"
#include "media/MediaUtils.h"
#include "media/rtsp/RtspSession.h"
#include "media/rtsp/RtspStreamFormat.h"

namespace {

// Reads exactly four characters, so shorter names need padding, as in "a52 " with its trailing
// space. An empty codec column must not get here: the callers turn it into 0 themselves, since
// text[1] would lie behind the end of an empty string.
unsigned Fourcc(const char *text)
{
    return VTRY_FOURCC(text[0], text[1], text[2], text[3]);
}

// The streams libavformat reads from `sdp` (a session description of one medium).
QVector<RtspStreamInfo> ReadSdp(const QByteArray &sdp, QString *error)
{
    // Goes away with the file in it when the function returns, by which time the demuxer has been
    // closed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("camera.sdp"));
    QFile file(path);
    // A short write counts as a failure too, because a cut description could still parse and give
    // misleading streams.
    if (!file.open(QIODevice::WriteOnly) || file.write(sdp) != sdp.size()) {
        *error = QStringLiteral("cannot write the description");
        return {};
    }
    // libavformat opens the path by itself, so the bytes still in QFile's buffer must be on disk
    // before that.
    file.close();
    AVFormatContext *context = nullptr;
    AVDictionary *options = nullptr;
    // An input opened from a local file may by default open just a few file-like protocols. The
    // SDP demuxer opens RTP over UDP for the medium, so both have to be listed or the open fails.
    av_dict_set(&options, "protocol_whitelist", "file,udp,rtp", 0);
    const int opened =
        avformat_open_input(&context, path.toUtf8().constData(), av_find_input_format("sdp"), &options);
    // avformat_open_input leaves the entries it did not use in the dictionary, so it is freed
    // before the result is looked at, on success and on failure alike.
    av_dict_free(&options);
    QVector<RtspStreamInfo> out;
    // A failed open has already freed the context, so there is nothing to close on this path.
    if (opened < 0) {
        *error = QStringLiteral("libavformat refused the description (%1)").arg(opened);
        return out;
    }
    // No stream probing comes before this loop: codecpar holds what the description alone says.
    // Probing would wait for packets that no camera sends here.
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters *par = context->streams[i]->codecpar;
        // A stream that is not video is described as audio, which is enough for descriptions with
        // one audio or video medium.
        out << RtspSession::DescribeStream(
            par, par->codec_type == AVMEDIA_TYPE_VIDEO ? ES_KIND_VIDEO : ES_KIND_AUDIO);
    }
    // Frees the streams and their codecpar, while the caller goes on reading the returned infos.
    // Those must therefore not depend on the context's memory.
    avformat_close_input(&context);
    return out;
}

// `medium` is what follows "m=", without a line end; `attributes` are whole lines that bring their
// own "\r\n", or nothing. Payload types with a fixed meaning, such as 0 for PCMU or 26 for JPEG,
// need no rtpmap line and so pass empty attributes.
QByteArray Sdp(const QByteArray &medium, const QByteArray &attributes)
{
    return "v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=camera\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\nm=" + medium +
           "\r\n" + attributes;
}

}  // namespace

// Qt Test pairs a test with the slot of the same name ending in _data and runs it once per row, so
// names and column types must match on both sides. The tests follow a stream in two steps:
// FillFormat turns a stream description into an ESFormat, taken from a real SDP or filled in by
// hand, and GetBlock turns a frame into a Block under such a format.
class tst_RtspStreamFormat : public QObject
{
    Q_OBJECT
private slots:
    void payloadNames_data();
    void payloadNames();
    void codecIds_data();
    void codecIds();
    void frameBlocks_data();
    void frameBlocks();
    void wallClockForUntimedFrames();
};

// Each row gives an SDP medium and the format expected from it. An empty codec stands for FourCC
// 0, and a 0 in the number columns means that the format leaves the value unset.
void tst_RtspStreamFormat::payloadNames_data()
{
    QTest::addColumn<QByteArray>("medium");
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<bool>("packetized");
    // A "*" asks just for some extra data, without comparing the bytes.
    QTest::addColumn<QByteArray>("extra");  // hex

    // Two parameter sets, separated by a comma. The expected extra data holds them one after the
    // other, each behind the start code 00000001; the spaces in that hex text are for reading and
    // are removed, since toHex writes none.
    const QByteArray h264Sets = "Z0IAHpWoKA9k,aM48gA==";
    QTest::newRow("H264")
        << QByteArray("video 0 RTP/AVP 96")
        << "a=rtpmap:96 H264/90000\r\na=fmtp:96 packetization-mode=1;sprop-parameter-sets=" + h264Sets +
               "\r\n"
        << "h264" << 0 << 0 << 0 << 0 << true
        << QByteArray("00000001674200 1e95a8280f64 00000001 68ce3c80").replace(" ", "");
    // The three parameter sets come in separate attributes here. The row checks that they lead to
    // extra data at all, not how they are joined.
    QTest::newRow("H265")
        << QByteArray("video 0 RTP/AVP 96")
        << QByteArray(
               "a=rtpmap:96 H265/90000\r\na=fmtp:96 sprop-vps=QAEMAf//AWAAAAMAkAAAAwAAAwA8lZgJ;"
               "sprop-sps=QgEBAWAAAAMAkAAAAwAAAwA8oAoIBaFlZZJMqwEAAAMAAQAAAwAZCA==;"
               "sprop-pps=RAHBcrRiQA==\r\n")
        << "hevc" << 0 << 0 << 0 << 0 << true << QByteArray("*");
    // The one row that expects packetized to be false.
    QTest::newRow("JPEG") << QByteArray("video 0 RTP/AVP 26") << QByteArray() << "MJPG" << 0 << 0 << 0 << 0
                          << false << QByteArray();
    // The config bytes are expected unchanged as extra data; the two texts differ just in case,
    // because toHex writes lower-case digits.
    QTest::newRow("MP4V-ES")
        << QByteArray("video 0 RTP/AVP 96")
        << QByteArray(
               "a=rtpmap:96 MP4V-ES/90000\r\na=fmtp:96 profile-level-id=1;"
               "config="
               "000001B001000001B58913000001000000012000C48D8800CD0A041E1443000001B24C61766335392E33372E31303"
               "0\r\n")
        << "mp4v" << 0 << 0 << 0 << 0 << true
        << QByteArray(
               "000001b001000001b58913000001000000012000c48d8800cd0a041e1443000001b24c61766335"
               "392e33372e313030");
    QTest::newRow("MPV") << QByteArray("video 0 RTP/AVP 32") << QByteArray() << "mpgv" << 0 << 0 << 0 << 0
                         << true << QByteArray();
    QTest::newRow("H263-1998") << QByteArray("video 0 RTP/AVP 96")
                               << QByteArray("a=rtpmap:96 H263-1998/90000\r\n") << "H263" << 0 << 0 << 0 << 0
                               << true << QByteArray();
    QTest::newRow("H261") << QByteArray("video 0 RTP/AVP 31") << QByteArray() << "H261" << 0 << 0 << 0 << 0
                          << true << QByteArray();
    // An unknown payload name gives no codec, but the stream still counts as video and as
    // packetized.
    QTest::newRow("unknown video") << QByteArray("video 0 RTP/AVP 96")
                                   << QByteArray("a=rtpmap:96 VP77/90000\r\n") << QString() << 0 << 0 << 0
                                   << 0 << true << QByteArray();
    // Rate and channel count come from the fixed payload type, as there is no rtpmap line to give
    // them.
    QTest::newRow("PCMU") << QByteArray("audio 0 RTP/AVP 0") << QByteArray() << "ulaw" << 8000 << 1 << 0 << 0
                          << true << QByteArray();
    QTest::newRow("PCMA") << QByteArray("audio 0 RTP/AVP 8") << QByteArray() << "alaw" << 8000 << 1 << 0 << 0
                          << true << QByteArray();
    // L16 samples travel in network byte order, hence the big-endian "twos". The rate and the two
    // channels are read from "16000/2".
    QTest::newRow("L16 stereo") << QByteArray("audio 0 RTP/AVP 96")
                                << QByteArray("a=rtpmap:96 L16/16000/2\r\n") << "twos" << 16000 << 2 << 16
                                << 0 << true << QByteArray();
    // libavformat reads no L8 streams: they play without sound.
    QTest::newRow("L8") << QByteArray("audio 0 RTP/AVP 96") << QByteArray("a=rtpmap:96 L8/8000\r\n")
                        << QString() << 8000 << 1 << 0 << 0 << true << QByteArray();
    // The bits per sample follow from the name and the clock: 32000 / 8000 = 4. The G726-16 row
    // gives 16000 / 8000 = 2 in the same way.
    QTest::newRow("G726-32") << QByteArray("audio 0 RTP/AVP 96") << QByteArray("a=rtpmap:96 G726-32/8000\r\n")
                             << "g726" << 8000 << 1 << 4 << 32000 << true << QByteArray();
    QTest::newRow("G726-16") << QByteArray("audio 0 RTP/AVP 96") << QByteArray("a=rtpmap:96 G726-16/8000\r\n")
                             << "g726" << 8000 << 1 << 2 << 16000 << true << QByteArray();
    QTest::newRow("AMR") << QByteArray("audio 0 RTP/AVP 96")
                         << QByteArray("a=rtpmap:96 AMR/8000\r\na=fmtp:96 octet-align=1\r\n") << "samr"
                         << 8000 << 1 << 0 << 0 << true << QByteArray();
    QTest::newRow("AMR-WB") << QByteArray("audio 0 RTP/AVP 96")
                            << QByteArray("a=rtpmap:96 AMR-WB/16000\r\na=fmtp:96 octet-align=1\r\n") << "sawb"
                            << 16000 << 1 << 0 << 0 << true << QByteArray();
    // The config value is already the AAC decoder configuration, so it becomes the extra data as
    // it is.
    QTest::newRow("MPEG4-GENERIC") << QByteArray("audio 0 RTP/AVP 97")
                                   << QByteArray(
                                          "a=rtpmap:97 MPEG4-GENERIC/16000/1\r\na=fmtp:97 streamtype=5;"
                                          "profile-level-id=2;mode=AAC-hbr;config=1408;sizelength=13;"
                                          "indexlength=3;indexdeltalength=3\r\n")
                                   << "mp4a" << 16000 << 1 << 0 << 0 << true << QByteArray("1408");
    // Here config wraps the AAC configuration in a LATM header of 15 bits. Dropping those from
    // 400028103fc0 leaves 33 bits that start with 1408; filled up with zero bits to five bytes
    // they give 14081fe000.
    QTest::newRow("MP4A-LATM")
        << QByteArray("audio 0 RTP/AVP 97")
        << QByteArray("a=rtpmap:97 MP4A-LATM/16000/1\r\na=fmtp:97 cpresent=0;config=400028103fc0\r\n")
        << "mp4a" << 16000 << 1 << 0 << 0 << true << QByteArray("14081fe000");
    QTest::newRow("MPA") << QByteArray("audio 0 RTP/AVP 14") << QByteArray() << "mpga" << 0 << 0 << 0 << 0
                         << true << QByteArray();
    // The two channels are taken over, but the rate is expected to stay 0 although the rtpmap line
    // says 48000.
    QTest::newRow("AC3") << QByteArray("audio 0 RTP/AVP 96") << QByteArray("a=rtpmap:96 AC3/48000/2\r\n")
                         << "a52 " << 0 << 2 << 0 << 0 << true << QByteArray();
    QTest::newRow("SPEEX") << QByteArray("audio 0 RTP/AVP 96") << QByteArray("a=rtpmap:96 speex/16000\r\n")
                           << "spxr" << 16000 << 1 << 0 << 0 << true << QByteArray();
    QTest::newRow("unknown audio") << QByteArray("audio 0 RTP/AVP 96")
                                   << QByteArray("a=rtpmap:96 XYZ/8000\r\n") << QString() << 8000 << 1 << 0
                                   << 0 << true << QByteArray();
}

void tst_RtspStreamFormat::payloadNames()
{
    QFETCH(QByteArray, medium);
    QFETCH(QByteArray, attributes);
    QFETCH(QString, codec);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(int, bitrate);
    QFETCH(bool, packetized);
    QFETCH(QByteArray, extra);
    QString error;
    const QVector<RtspStreamInfo> streams = ReadSdp(Sdp(medium, attributes), &error);
    // `error` is filled when writing or opening fails. If the description opens but yields no
    // stream or several, the check fails with an empty message.
    QVERIFY2(streams.size() == 1, qPrintable(error));
    ESFormat format;
    RtspStreamFormat::FillFormat(streams.first(), format);
    QCOMPARE(format.kind, medium.startsWith("video") ? int(ES_KIND_VIDEO) : int(ES_KIND_AUDIO));
    // toLatin1 returns a temporary that lives until the end of the whole expression, so the
    // pointer is valid inside Fourcc.
    QCOMPARE(format.codec, codec.isEmpty() ? 0u : Fourcc(codec.toLatin1().constData()));
    QCOMPARE(format.audio.rate, rate);
    QCOMPARE(int(format.audio.channels), channels);
    QCOMPARE(format.audio.bitsPerSample, bits);
    QCOMPARE(format.bitrate, bitrate);
    QCOMPARE(bool(format.packetized), packetized);
    // Hex keeps a mismatch readable in the test log. A format without extra data gives an empty
    // text, which equals the empty column.
    const QByteArray got = QByteArray(reinterpret_cast<const char *>(format.extra), format.extraSize).toHex();
    if (extra == "*")
        QVERIFY(format.extraSize > 0);
    else
        QCOMPARE(got, extra);
}

void tst_RtspStreamFormat::codecIds_data()
{
    // What an SDP does not reach: G.726 rates without a payload name to tell them, a Speex
    // stream without a clock rate, codec ids that share a FourCC.
    QTest::addColumn<int>("kind");
    // The ids are libavcodec's own constants, so the rows do not depend on their numeric values.
    // In the kind column 1 goes with video and 2 with audio.
    QTest::addColumn<int>("codecId");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("bitsPerCodedSample");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("bitrate");
    // The bit rate is the bits per coded sample times the rate: 5 * 8000 = 40000.
    QTest::newRow("G726 40") << 2 << int(AV_CODEC_ID_ADPCM_G726) << 8000 << 5 << "g726" << 8000 << 5 << 40000;
    // Both byte orders of G.726 map to the same FourCC, so the codec value alone does not tell
    // them apart. 3 * 8000 = 24000.
    QTest::newRow("G726 24 little-endian")
        << 2 << int(AV_CODEC_ID_ADPCM_G726LE) << 8000 << 3 << "g726" << 8000 << 3 << 24000;
    // With 0 bits the bit rate stays 0 too; no default is made up.
    QTest::newRow("G726 without rate")
        << 2 << int(AV_CODEC_ID_ADPCM_G726) << 8000 << 0 << "g726" << 8000 << 0 << 0;
    // A missing rate becomes 8000 for Speex, the one row here where a 0 is replaced.
    QTest::newRow("Speex without clock rate")
        << 2 << int(AV_CODEC_ID_SPEEX) << 0 << 0 << "spxr" << 8000 << 0 << 0;
    // 90000 is the RTP clock for MPEG audio and not a sample rate, so it must not end up in the
    // format.
    QTest::newRow("MP3 at 90 kHz") << 2 << int(AV_CODEC_ID_MP3) << 90000 << 0 << "mpga" << 0 << 0 << 0;
    QTest::newRow("MPEG-2 video") << 1 << int(AV_CODEC_ID_MPEG2VIDEO) << 0 << 0 << "mpgv" << 0 << 0 << 0;
    QTest::newRow("H.263") << 1 << int(AV_CODEC_ID_H263) << 0 << 0 << "H263" << 0 << 0 << 0;
    // The id is looked up together with the kind: a video id in an audio stream gives FourCC 0,
    // while the rate is still taken over.
    QTest::newRow("video id as audio")
        << 2 << int(AV_CODEC_ID_H264) << 8000 << 0 << QString() << 8000 << 0 << 0;
}

// Fills the stream info by hand instead of going through ReadSdp, so combinations that the SDP
// parser never produces can be tested.
void tst_RtspStreamFormat::codecIds()
{
    QFETCH(int, kind);
    QFETCH(int, codecId);
    QFETCH(int, sampleRate);
    QFETCH(int, bitsPerCodedSample);
    QFETCH(QString, codec);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, bitrate);
    RtspStreamInfo stream;
    stream.kind = kind;
    stream.codecId = codecId;
    stream.sampleRate = sampleRate;
    stream.channels = 1;
    stream.bitsPerCodedSample = bitsPerCodedSample;
    ESFormat format;
    RtspStreamFormat::FillFormat(stream, format);
    QCOMPARE(format.codec, codec.isEmpty() ? 0u : Fourcc(codec.toLatin1().constData()));
    QCOMPARE(format.audio.rate, rate);
    QCOMPARE(format.audio.bitsPerSample, bits);
    QCOMPARE(format.bitrate, bitrate);
}

// Times are in microseconds. `pts` equals `timeUs` unless the top byte is set.
void tst_RtspStreamFormat::frameBlocks_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<qint64>("timeUs");
    QTest::addColumn<qint64>("pts");
    // Access units arrive whole: neither a start code nor an AMR header is added.
    QTest::newRow("h264 access unit")
        << "h264" << 1 << QByteArray::fromHex("0000000165888400") << qint64(40000) << qint64(40000);
    QTest::newRow("hevc access unit")
        << "hevc" << 1 << QByteArray::fromHex("000000012601af") << qint64(1234567) << qint64(1234567);
    QTest::newRow("amr frame with its header")
        << "samr" << 2 << QByteArray::fromHex("3c48f5") << qint64(20000) << qint64(20000);
    // Less than a millisecond: pts stays 7 while the expected pts_ms is 7 / 1000 = 0.
    QTest::newRow("jpeg") << "MJPG" << 1 << QByteArray::fromHex("ffd8ffd9") << qint64(7) << qint64(7);
    // The low 56 bits carry the time, so 0x7F00000000001000 becomes 0x1000, which is 4096 µs or 4
    // in pts_ms.
    QTest::newRow("top byte dropped")
        << "ulaw" << 2 << QByteArray::fromHex("ff7f") << qint64(0x7F00000000001000LL) << qint64(0x1000);
}

void tst_RtspStreamFormat::frameBlocks()
{
    QFETCH(QString, codec);
    QFETCH(int, kind);
    QFETCH(QByteArray, frame);
    QFETCH(qint64, timeUs);
    QFETCH(qint64, pts);
    ESFormat format;
    // A new format for each row keeps the statistics checked below down to this one frame.
    format.Init(kind);
    format.codec = Fourcc(codec.toLatin1().constData());
    Block *block = RtspStreamFormat::GetBlock(
        format, frame.size(), reinterpret_cast<const unsigned char *>(frame.constData()), timeUs);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block->buffer), block->size), frame);
    QCOMPARE(block->pts, pts);
    QCOMPARE(block->dts, pts);
    // The division drops the rest: 1234567 µs gives 1234 ms.
    QCOMPARE(block->pts_ms, pts / 1000);
    QCOMPARE(block->timestamp, qint64(0));
    QCOMPARE(format.stats.bytes, qint64(frame.size()));
    // Bytes are counted for both kinds, frames just for video, so the audio rows expect 0.
    QCOMPARE(format.stats.frames, qint64(kind == 1 ? 1 : 0));
    delete block;
}

void tst_RtspStreamFormat::wallClockForUntimedFrames()
{
    ESFormat format;
    format.Init(ES_KIND_VIDEO);
    format.codec = Fourcc("h264");
    const unsigned char data[] = {0, 0, 0, 1, 0x65};
    // Taken before the block is made, and in whole milliseconds times 1000, so it is a lower bound
    // for a time read from the same clock.
    const qint64 before = UTIL_GetCurrentTimeMS() * 1000;
    Block *block = RtspStreamFormat::GetBlock(format, sizeof(data), data, 0);
    QVERIFY(block->pts >= before && block->pts <= UTIL_GetCurrentTimeMS() * 1000);
    // A time whose low 56 bits are 0 has none either.
    Block *second = RtspStreamFormat::GetBlock(format, sizeof(data), data, qint64(1) << 56);
    // Dropping the top byte of 1 << 56 leaves 0. If that 0 were kept as a time instead of being
    // replaced by the current one, pts would be far below `before`.
    QVERIFY(second->pts >= before);
    delete block;
    delete second;
}

QTEST_MAIN(tst_RtspStreamFormat)
#include "tst_RtspStreamFormat.moc"
