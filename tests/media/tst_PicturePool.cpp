// The video decoder's picture pool: pictures laid out as libavcodec's own allocator lays them out
// (line sizes, alignment, the padding past each plane), clips decoded through it picture for
// picture as through libavcodec's allocator, a burst's extra pictures freed once a window passes
// without them while steady use allocates nothing, a change of size, and pictures that outlive
// the pool.
#include <QtTest>

#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include "StreamFixtures.h"
#include "media/PicturePool.h"

namespace tst_PicturePool_ {

struct ContextFree
{
    void operator()(AVCodecContext *ctx) const { avcodec_free_context(&ctx); }
};
using Context = std::unique_ptr<AVCodecContext, ContextFree>;

struct FrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using Frame = std::unique_ptr<AVFrame, FrameFree>;

// An opened decoder of `codec`, taking its pictures from `pool` when one is given.
Context OpenDecoder(AVCodecID codec, PicturePool *pool, const QByteArray &extradata = QByteArray())
{
    const AVCodec *decoder = avcodec_find_decoder(codec);
    Context ctx(avcodec_alloc_context3(decoder));
    if (!extradata.isEmpty()) {
        ctx->extradata = static_cast<uint8_t *>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        memcpy(ctx->extradata, extradata.constData(), extradata.size());
        ctx->extradata_size = extradata.size();
    }
    if (pool)
        pool->Install(ctx.get());
    if (avcodec_open2(ctx.get(), decoder, nullptr) < 0)
        return Context();
    return ctx;
}

Frame Picture(AVCodecContext *ctx, AVPixelFormat format, int width, int height)
{
    // libavcodec lays pictures out for the context's format and size, as a decoder sets them.
    ctx->pix_fmt = format;
    ctx->width = width;
    ctx->height = height;
    Frame frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (ctx->get_buffer2(ctx, frame.get(), 0) < 0)
        return Frame();
    return frame;
}

// A picture as the pool hands it out for a 640x360 stream.
Frame Take(AVCodecContext *ctx)
{
    return Picture(ctx, AV_PIX_FMT_YUV420P, 640, 360);
}

// The visible bytes of every plane.
QByteArray Pixels(const AVFrame *frame)
{
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    QByteArray bytes;
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        const int rows = chroma ? AV_CEIL_RSHIFT(frame->height, desc->log2_chroma_h) : frame->height;
        const int width =
            av_image_get_linesize(static_cast<AVPixelFormat>(frame->format), frame->width, plane);
        for (int y = 0; y < rows; ++y)
            bytes.append(reinterpret_cast<const char *>(frame->data[plane] + y * frame->linesize[plane]),
                         width);
    }
    return bytes;
}

// Every picture of the clip decoded; each is kept (all in use at once) when `keep` is set.
QList<QByteArray> DecodeAll(AVCodecContext *ctx, const QList<QByteArray> &packets, std::vector<Frame> *keep)
{
    QList<QByteArray> pictures;
    Frame frame(av_frame_alloc());
    AVPacket *packet = av_packet_alloc();
    auto receive = [&] {
        while (avcodec_receive_frame(ctx, frame.get()) == 0) {
            pictures << Pixels(frame.get());
            if (keep) {
                keep->emplace_back(av_frame_alloc());
                av_frame_move_ref(keep->back().get(), frame.get());
            }
            av_frame_unref(frame.get());
        }
    };
    for (const QByteArray &bytes : packets) {
        av_new_packet(packet, bytes.size());
        memcpy(packet->data, bytes.constData(), bytes.size());
        avcodec_send_packet(ctx, packet);
        av_packet_unref(packet);
        receive();
    }
    avcodec_send_packet(ctx, nullptr);
    receive();
    av_packet_free(&packet);
    return pictures;
}

}  // namespace tst_PicturePool_

using namespace tst_PicturePool_;

class tst_PicturePool : public QObject
{
    Q_OBJECT
private slots:
    void layoutAsLibavcodecs_data();
    void layoutAsLibavcodecs();
    void decodesAsLibavcodecs_data();
    void decodesAsLibavcodecs();
    void burstGivenBackSteadyAllocatesNothing_data();
    void burstGivenBackSteadyAllocatesNothing();
    void sizeChangeFreesTheOldPictures();
    void picturesOutliveThePool();
};

void tst_PicturePool::layoutAsLibavcodecs_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("h264 4:2:0 640x360") << int(AV_CODEC_ID_H264) << int(AV_PIX_FMT_YUV420P) << 640 << 360;
    QTest::newRow("h264 4:2:0 odd size") << int(AV_CODEC_ID_H264) << int(AV_PIX_FMT_YUV420P) << 641 << 359;
    QTest::newRow("h264 4:2:2 1920x1080") << int(AV_CODEC_ID_H264) << int(AV_PIX_FMT_YUV422P) << 1920 << 1080;
    QTest::newRow("h264 4:2:0 10-bit") << int(AV_CODEC_ID_H264) << int(AV_PIX_FMT_YUV420P10LE) << 1280 << 720;
    QTest::newRow("hevc 4:4:4 small") << int(AV_CODEC_ID_HEVC) << int(AV_PIX_FMT_YUV444P) << 34 << 18;
    QTest::newRow("mpeg4 4:2:0") << int(AV_CODEC_ID_MPEG4) << int(AV_PIX_FMT_YUV420P) << 352 << 288;
    QTest::newRow("mjpeg 4:2:2 full range")
        << int(AV_CODEC_ID_MJPEG) << int(AV_PIX_FMT_YUVJ422P) << 800 << 600;
}

void tst_PicturePool::layoutAsLibavcodecs()
{
    QFETCH(int, codec);
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    PicturePool pool;
    Context ours = OpenDecoder(AVCodecID(codec), &pool);
    Context theirs = OpenDecoder(AVCodecID(codec), nullptr);
    QVERIFY(ours && theirs);
    Frame mine = Picture(ours.get(), AVPixelFormat(format), width, height);
    Frame reference = Picture(theirs.get(), AVPixelFormat(format), width, height);
    QVERIFY(mine && reference);
    QVERIFY(mine->buf[0] && !mine->buf[1]);
    QCOMPARE(mine->extended_data, mine->data);
    const uint8_t *end = mine->buf[0]->data + mine->buf[0]->size;
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS; ++plane) {
        QCOMPARE(mine->linesize[plane], reference->linesize[plane]);
        QCOMPARE(!mine->data[plane], !reference->data[plane]);
        if (!mine->data[plane])
            continue;
        QCOMPARE(reinterpret_cast<quintptr>(mine->data[plane]) % 64, quintptr(0));
        // The plane and the codec's padding past it, as much room as libavcodec's own buffer.
        const uint8_t *next =
            plane + 1 < AV_NUM_DATA_POINTERS && mine->data[plane + 1] ? mine->data[plane + 1] : end;
        QVERIFY2(next - mine->data[plane] >= static_cast<ptrdiff_t>(reference->buf[plane]->size),
                 qPrintable(QStringLiteral("plane %1: %2 bytes, libavcodec's %3")
                                .arg(plane)
                                .arg(next - mine->data[plane])
                                .arg(reference->buf[plane]->size)));
    }
}

void tst_PicturePool::decodesAsLibavcodecs_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("codecId");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bframes");
    QTest::newRow("h264 with B-frames") << "h264" << int(AV_CODEC_ID_H264) << 640 << 360 << 2;
    QTest::newRow("h264 odd size") << "h264" << int(AV_CODEC_ID_H264) << 318 << 174 << 0;
    QTest::newRow("hevc") << "hevc" << int(AV_CODEC_ID_HEVC) << 352 << 288 << 2;
    QTest::newRow("mpeg4") << "mpeg4" << int(AV_CODEC_ID_MPEG4) << 320 << 240 << 1;
}

void tst_PicturePool::decodesAsLibavcodecs()
{
    QFETCH(QString, codec);
    QFETCH(int, codecId);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bframes);
    QTemporaryDir folder;
    StreamFixtures::VideoRecipe recipe;
    recipe.codec = codec;
    recipe.width = width;
    recipe.height = height;
    recipe.frames = 30;
    recipe.bframes = bframes;
    recipe.gop = 12;
    const QString path = StreamFixtures::MakeVideo(folder.path(), recipe);
    QVERIFY2(!path.isEmpty(), qPrintable(StreamFixtures::LastError()));
    QByteArray extradata;
    const QList<QByteArray> packets = StreamFixtures::ReadPackets(path, true, &extradata);
    QVERIFY(!packets.isEmpty());

    Context theirs = OpenDecoder(AVCodecID(codecId), nullptr, extradata);
    QVERIFY(theirs);
    const QList<QByteArray> expected = DecodeAll(theirs.get(), packets, nullptr);
    QCOMPARE(expected.size(), recipe.frames);

    // Every picture kept: the pool makes one for each and none is reused while held.
    PicturePool pool;
    {
        Context ours = OpenDecoder(AVCodecID(codecId), &pool, extradata);
        QVERIFY(ours);
        std::vector<Frame> kept;
        const QList<QByteArray> pictures = DecodeAll(ours.get(), packets, &kept);
        QCOMPARE(pictures.size(), expected.size());
        for (int i = 0; i < pictures.size(); ++i)
            QVERIFY2(pictures[i] == expected[i], qPrintable(QStringLiteral("picture %1 differs").arg(i)));
        for (int i = 0; i < int(kept.size()); ++i)
            QCOMPARE(Pixels(kept[i].get()), expected[i]);
        QVERIFY(pool.InUse() >= recipe.frames);
    }
    QCOMPARE(pool.InUse(), 0);
}

void tst_PicturePool::burstGivenBackSteadyAllocatesNothing_data()
{
    QTest::addColumn<int>("burst");
    QTest::addColumn<int>("steady");
    QTest::newRow("start-up burst of 7, then 2 in use") << 7 << 2;
    QTest::newRow("burst of 5, then 3 in use") << 5 << 3;
    QTest::newRow("burst of 12, then 1 in use") << 12 << 1;
    QTest::newRow("no burst: as many as steady use") << 3 << 3;
}

void tst_PicturePool::burstGivenBackSteadyAllocatesNothing()
{
    QFETCH(int, burst);
    QFETCH(int, steady);
    int64_t nowUs = 1000;
    PicturePool pool([&nowUs] { return nowUs; });
    Context ctx = OpenDecoder(AV_CODEC_ID_H264, &pool);
    QVERIFY(ctx);
    std::deque<Frame> inFlight;
    for (int i = 0; i < burst; ++i)
        inFlight.push_back(Take(ctx.get()));
    QCOMPARE(pool.Held(), burst);
    QCOMPARE(pool.Allocated(), int64_t(burst));
    // 25 pictures a second, `steady` of them in use at once, over four windows.
    const int64_t frameUs = 40000;
    int64_t allocatedBefore = 0;
    for (int tick = 0; tick < 100; ++tick) {
        nowUs += frameUs;
        while (int(inFlight.size()) >= steady)
            inFlight.pop_front();
        inFlight.push_back(Take(ctx.get()));
        QVERIFY(inFlight.back());
        QVERIFY(pool.Held() <= burst);
        if (tick == 74)
            allocatedBefore = pool.Allocated();
    }
    // Within two windows the burst's pictures are gone, and the last second took all from the pool.
    QCOMPARE(pool.Held(), steady);
    QCOMPARE(pool.InUse(), steady);
    QCOMPARE(pool.Allocated(), allocatedBefore);
    QCOMPARE(pool.Allocated(), int64_t(std::max(burst, steady)));
}

void tst_PicturePool::sizeChangeFreesTheOldPictures()
{
    int64_t nowUs = 0;
    PicturePool pool([&nowUs] { return nowUs; });
    Context ctx = OpenDecoder(AV_CODEC_ID_H264, &pool);
    QVERIFY(ctx);
    Frame kept = Take(ctx.get());
    Frame idle[] = {Take(ctx.get()), Take(ctx.get())};
    idle[0].reset();
    idle[1].reset();
    QCOMPARE(pool.Held(), 3);
    Frame bigger = Picture(ctx.get(), AV_PIX_FMT_YUV420P, 1280, 720);
    QVERIFY(bigger);
    // The idle pictures of the old size went at once, the one in use goes when it is returned.
    QCOMPARE(pool.Held(), 2);
    kept.reset();
    QCOMPARE(pool.Held(), 1);
    bigger.reset();
    Frame again = Picture(ctx.get(), AV_PIX_FMT_YUV420P, 1280, 720);
    QCOMPARE(pool.Allocated(), int64_t(4));
    QVERIFY(again->buf[0]->size >= 1280 * 720 * 3 / 2);
}

void tst_PicturePool::picturesOutliveThePool()
{
    Frame held;
    {
        PicturePool pool;
        Context ctx = OpenDecoder(AV_CODEC_ID_H264, &pool);
        QVERIFY(ctx);
        held = Take(ctx.get());
        Take(ctx.get());
    }
    // The codec and the pool are gone; the picture is still the holder's to write and free.
    memset(held->data[0], 0x5a, static_cast<size_t>(held->linesize[0]) * held->height);
    QCOMPARE(held->data[0][held->linesize[0] * (held->height - 1)], uint8_t(0x5a));
    held.reset();
}

QTEST_GUILESS_MAIN(tst_PicturePool)
#include "tst_PicturePool.moc"
