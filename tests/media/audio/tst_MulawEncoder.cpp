// G.711 mu-law encoding of the microphone upload: every 16-bit value gives the byte FFmpeg's
// pcm_mulaw encoder gives, except at the top of each segment, where the classic encoder already
// takes the next segment's first step and FFmpeg (rounding to the nearest level) the last step
// below; the chunk encoder agrees with the sample encoder; the level of a chunk for the talk
// meter.
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include "media/audio/MulawEncoder.h"

namespace tst_MulawEncoder_ {

// Every value of the 16-bit scale, in order.
QVector<int16_t> AllValues()
{
    QVector<int16_t> values(65536);
    for (int i = 0; i < 65536; ++i)
        values[i] = static_cast<int16_t>(i - 32768);
    return values;
}

// FFmpeg's pcm_mulaw encoder on mono samples; empty on failure.
QByteArray FfmpegMulaw(const QVector<int16_t> &samples)
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_PCM_MULAW);
    if (!codec)
        return QByteArray();
    AVCodecContext *context = avcodec_alloc_context3(codec);
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    context->sample_rate = 8000;
    av_channel_layout_default(&context->ch_layout, 1);
    QByteArray out;
    if (avcodec_open2(context, codec, nullptr) == 0) {
        AVFrame *frame = av_frame_alloc();
        frame->format = AV_SAMPLE_FMT_S16;
        frame->nb_samples = samples.size();
        av_channel_layout_default(&frame->ch_layout, 1);
        AVPacket *packet = av_packet_alloc();
        if (av_frame_get_buffer(frame, 0) == 0) {
            memcpy(frame->data[0], samples.constData(), static_cast<size_t>(samples.size()) * 2);
            if (avcodec_send_frame(context, frame) == 0 && avcodec_receive_packet(context, packet) == 0)
                out = QByteArray(reinterpret_cast<const char *>(packet->data), packet->size);
        }
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
    avcodec_free_context(&context);
    return out;
}

}  // namespace tst_MulawEncoder_

using namespace tst_MulawEncoder_;

class tst_MulawEncoder : public QObject
{
    Q_OBJECT
private slots:
    void everyValueAsFfmpegButSegmentTops();
    void knownCodes_data();
    void knownCodes();
    void level_data();
    void level();
};

void tst_MulawEncoder::everyValueAsFfmpegButSegmentTops()
{
    const QVector<int16_t> values = AllValues();
    const QByteArray reference = FfmpegMulaw(values);
    QCOMPARE(reference.size(), values.size());
    QByteArray chunk(values.size(), '\0');
    MulawEncoder::EncodeChunk(values.constData(), values.size(),
                              reinterpret_cast<unsigned char *>(chunk.data()));
    int edgeRuns = 0;
    bool inRun = false;
    for (int i = 0; i < values.size(); ++i) {
        const unsigned char ours = MulawEncoder::Linear2Ulaw(values[i]);
        const unsigned char theirs = static_cast<unsigned char>(reference[i]);
        QCOMPARE(static_cast<unsigned char>(chunk[i]), ours);
        if (ours != theirs) {
            // The sign bit and the magnitude bits are stored inverted: ours is the first step of
            // a segment, FFmpeg's the last step of the segment below.
            const int magnitude = (~ours) & 0x7F;
            QVERIFY2((magnitude & 0x0F) == 0 && magnitude != 0, qPrintable(QString::number(values[i])));
            QCOMPARE(((~theirs) & 0x7F), magnitude - 1);
            QCOMPARE(ours & 0x80, theirs & 0x80);
        }
        edgeRuns += ours != theirs && !inRun;
        inRun = ours != theirs;
    }
    // One run below the top of each of the seven lower segments, on either side of zero.
    QCOMPARE(edgeRuns, 14);
}

void tst_MulawEncoder::knownCodes_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("code");
    QTest::newRow("zero") << 0 << 0xFF;
    QTest::newRow("-1") << -1 << 0x7E;
    QTest::newRow("full positive, clipped") << 32767 << 0x80;
    QTest::newRow("full negative, clipped") << -32768 << 0x00;
    QTest::newRow("small positive") << 100 << 0xF2;
    QTest::newRow("second segment") << 252 << 0xE7;
    QTest::newRow("top of the first segment: next segment") << 124 << 0xEF;
    QTest::newRow("top of the first segment, negative") << -124 << 0x6F;
}

void tst_MulawEncoder::knownCodes()
{
    QFETCH(int, sample);
    QTEST(int(MulawEncoder::Linear2Ulaw(sample)), "code");
}

void tst_MulawEncoder::level_data()
{
    QTest::addColumn<QVector<int16_t>>("samples");
    QTest::addColumn<int>("level");
    QTest::newRow("empty") << QVector<int16_t>() << 0;
    QTest::newRow("silence") << QVector<int16_t>(320, 0) << 0;
    QTest::newRow("just below one step") << QVector<int16_t>{127, -127} << 0;
    QTest::newRow("mean 128") << QVector<int16_t>{100, -156} << 1;
    QTest::newRow("mean of magnitudes, integer division") << QVector<int16_t>{-1000, 1000, 0} << 5;
    QTest::newRow("full-scale square, capped") << QVector<int16_t>{32767, -32768, 32767, -32768} << 30;
    QTest::newRow("just at the cap") << QVector<int16_t>{30 * 128, -30 * 128} << 30;
    QTest::newRow("below the cap") << QVector<int16_t>{30 * 128 - 1, -(30 * 128 - 1)} << 29;
}

void tst_MulawEncoder::level()
{
    QFETCH(QVector<int16_t>, samples);
    QByteArray out(samples.size() + 1, '\x5A');
    QTEST(MulawEncoder::EncodeChunk(samples.constData(), samples.size(),
                                    reinterpret_cast<unsigned char *>(out.data())),
          "level");
    // Nothing written past the samples.
    QCOMPARE(out.at(samples.size()), '\x5A');
}

QTEST_GUILESS_MAIN(tst_MulawEncoder)
#include "tst_MulawEncoder.moc"
