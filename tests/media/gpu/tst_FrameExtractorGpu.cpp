// The GPU road of the frame extractors over the soft GPU (SoftGpuDriver): which extractor a
// stream gets (the device, the stream's permission, the client setting, the codec and its
// extradata), a 1080p H.264 clip decoded onto pooled surfaces whose pictures travel as surface
// images holding their surfaces while frames keep them (use counts back to 0, no surface left
// alive once the stream is freed), snapshots read back from NV12 and planar surfaces equal to
// libswscale's conversion of the plain software decode, and the formats without a snapshot.

#include <QtTest>

#include <QTemporaryDir>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "MediaFixtures.h"
#include "SoftGpuDriver.h"
#include "media/FfmpegAttr.h"
#include "media/VideoFrameQt.h"
#include "media/gpu/Common/FrameExtractorBase.h"
#include "media/gpu/Common/GpuUtils.h"
#include "media/gpu/Common/SurfaceInfo.h"
#include "media/gpu/Hw/FrameExtractorGpu.h"
#include "media/gpu/Hw/GpuDecoder.h"
#include "media/gpu/Hw/GpuDevice.h"
#include "media/gpu/Hw/GpuImgSurface.h"
#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"
#include "platform/ClientSettingsStore.h"
#include "tests/common/JournalCapture.h"

namespace tst_FrameExtractorGpu_ {

GpuGuid ModeGuid(int row)
{
    return *GpuUtils::GetDxva2ModeArray()[row].guid;
}

// A device over a soft driver as the process's GPU device.
struct Installed
{
    explicit Installed(const SoftGpuDriver::Script &script)
    {
        GpuDevice::SetDriverFactory([script] { return std::unique_ptr<GpuDriver>(new SoftGpuDriver(script)); });
        BorvGpuDeviceBase::CreateInstance();
    }
    ~Installed()
    {
        BorvGpuDeviceBase::FreeInstance();
        GpuDevice::SetDriverFactory(nullptr);
    }
};

SoftGpuDriver::Script Script(bool device = true)
{
    SoftGpuDriver::Script s;
    s.device = device;
    s.guids = {ModeGuid(2), ModeGuid(16)};
    s.targets.insert(ModeGuid(2).Data1, {SoftGpuDriver::kYV12});
    s.targets.insert(ModeGuid(16).Data1, {SoftGpuDriver::kYV12});
    return s;
}

void SetGpuDecoding(bool on)
{
    ClientSettingsStore::Open()->setValue(QStringLiteral("EnableGpuDecoder"), on);
}

// An opened clip and the decoder state of its video stream, as the media engine's decoder holds it.
struct Stream
{
    Stream(const QString &clip, bool allowHw) : attr(allowHw)
    {
        if (avformat_open_input(&fmt, clip.toUtf8().constData(), nullptr, nullptr) < 0)
            return;
        avformat_find_stream_info(fmt, nullptr);
        const AVCodecParameters *par = fmt->streams[0]->codecpar;
        attr.codec = avcodec_find_decoder(par->codec_id);
        attr.context = avcodec_alloc_context3(attr.codec);
        avcodec_parameters_to_context(attr.context, par);
        attr.context->thread_count = 1;
        attr.context->thread_type = FF_THREAD_SLICE;
        attr.frame = av_frame_alloc();
    }
    ~Stream()
    {
        attr.Free();
        avformat_close_input(&fmt);
    }
    bool Open() { return avcodec_open2(attr.context, attr.codec, nullptr) == 0; }
    // Decodes every picture, handing each to `take`.
    template <typename Take>
    void Decode(Take take)
    {
        AVPacket *pkt = av_packet_alloc();
        auto drain = [&] {
            while (avcodec_receive_frame(attr.context, attr.frame) == 0) {
                take();
                av_frame_unref(attr.frame);
            }
        };
        while (av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == 0)
                avcodec_send_packet(attr.context, pkt);
            av_packet_unref(pkt);
            drain();
        }
        avcodec_send_packet(attr.context, nullptr);
        drain();
        av_packet_free(&pkt);
    }

    AVFormatContext *fmt = nullptr;
    FfmpegAttr attr;
};

// libswscale's RGBA picture of a decoded 4:2:0 frame, as the snapshot converts.
QImage Rgba(const AVFrame *frame)
{
    QImage image(frame->width, frame->height, QImage::Format_RGBA8888);
    SwsContext *sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                     frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_FAST_BILINEAR, nullptr, nullptr,
                                     nullptr);
    uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int pitch[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, pitch);
    sws_freeContext(sws);
    return image;
}

// A surface of the soft driver filled from a 4:2:0 frame in its own layout.
std::shared_ptr<SurfaceInfo> SurfaceOf(SoftGpuDriver &driver, uint32_t format, const AVFrame *frame)
{
    std::vector<GpuSurface *> made;
    if (!driver.CreateSurfaces(frame->width, frame->height, format, 1, &made) || made.empty())
        return nullptr;
    // The record gives the surface its creator's reference back when it goes, as the decoder does.
    std::shared_ptr<SurfaceInfo> info(new SurfaceInfo(made[0]), [](SurfaceInfo *record) {
        if (record->surface)
            record->surface->Release();
        delete record;
    });
    GpuLockedRect rect;
    made[0]->Lock(&rect);
    const int w = frame->width;
    const int h = frame->height;
    for (int y = 0; y < h; ++y)
        memcpy(rect.planes[0] + y * rect.pitches[0], frame->data[0] + y * frame->linesize[0], w);
    for (int y = 0; y < h / 2; ++y) {
        const uint8_t *u = frame->data[1] + y * frame->linesize[1];
        const uint8_t *v = frame->data[2] + y * frame->linesize[2];
        if (format == SoftGpuDriver::kNV12) {
            for (int x = 0; x < w / 2; ++x) {
                rect.planes[1][y * rect.pitches[1] + 2 * x] = u[x];
                rect.planes[1][y * rect.pitches[1] + 2 * x + 1] = v[x];
            }
        } else {
            memcpy(rect.planes[1] + y * rect.pitches[1], u, w / 2);
            memcpy(rect.planes[2] + y * rect.pitches[2], v, w / 2);
        }
    }
    made[0]->Unlock();
    return info;
}

}  // namespace tst_FrameExtractorGpu_

using namespace tst_FrameExtractorGpu_;

class tst_FrameExtractorGpu : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_h264;
    QString m_hevc;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        MediaFixtures::ClipRecipe recipe;
        recipe.width = 1920;
        recipe.height = 1080;
        recipe.seconds = 1;
        recipe.bframes = 2;
        m_h264 = MediaFixtures::MakeClip(m_dir.path(), recipe);
        QVERIFY2(!m_h264.isEmpty(), qPrintable(MediaFixtures::LastError()));
        recipe.codec = QStringLiteral("hevc");
        recipe.width = 640;
        recipe.height = 360;
        recipe.bframes = 0;
        m_hevc = MediaFixtures::MakeClip(m_dir.path(), recipe);
        QVERIFY2(!m_hevc.isEmpty(), qPrintable(MediaFixtures::LastError()));
    }
    void cleanup() { SetGpuDecoding(false); }

    void extractorChoice_data()
    {
        QTest::addColumn<bool>("device");     // a GPU device is installed
        QTest::addColumn<bool>("available");  // and it is available
        QTest::addColumn<bool>("setting");    // "EnableGpuDecoder"
        QTest::addColumn<bool>("allowHw");    // the stream may decode on the GPU
        QTest::addColumn<bool>("hevc");
        QTest::addColumn<bool>("extradata");
        QTest::addColumn<bool>("gpu");
        QTest::newRow("every condition: the GPU road") << true << true << true << true << false << true << true;
        QTest::newRow("HEVC: the GPU road") << true << true << true << true << true << true << true;
        QTest::newRow("setting off") << true << true << false << true << false << true << false;
        QTest::newRow("the stream may not") << true << true << true << false << false << true << false;
        QTest::newRow("device unavailable") << true << false << true << true << false << true << false;
        QTest::newRow("no device") << false << false << true << true << false << true << false;
        QTest::newRow("no extradata") << true << true << true << true << false << false << false;
    }
    void extractorChoice()
    {
        QFETCH(bool, device);
        QFETCH(bool, available);
        QFETCH(bool, setting);
        QFETCH(bool, allowHw);
        QFETCH(bool, hevc);
        QFETCH(bool, extradata);
        QFETCH(bool, gpu);
        std::unique_ptr<Installed> installed(device ? new Installed(Script(available)) : nullptr);
        QCOMPARE(BorvGpuDeviceBase::GetInstance() && BorvGpuDeviceBase::GetInstance()->IsAvailable(), available);
        SetGpuDecoding(setting);
        Stream stream(hevc ? m_hevc : m_h264, allowHw);
        QVERIFY(stream.attr.context);
        if (!extradata) {
            av_freep(&stream.attr.context->extradata);
            stream.attr.context->extradata_size = 0;
        }
        stream.attr.context->width = 0;
        stream.attr.context->height = 0;
        JournalCapture journal;
        std::unique_ptr<FrameExtractorBase> extractor(FrameExtractorBase::GetExtractor(&stream.attr));
        QVERIFY(extractor->IsValid());
        QCOMPARE(dynamic_cast<FrameExtractorGpu *>(extractor.get()) != nullptr, gpu);
        QCOMPARE(stream.attr.gpuDecoder != nullptr, gpu);
        if (gpu) {
            // The size comes from the parameter sets: H.264's cropped size, HEVC's coded luma size
            // (this encoder codes 360 rows as 368).
            QCOMPARE(stream.attr.context->width, hevc ? 640 : 1920);
            QCOMPARE(stream.attr.context->height, hevc ? 368 : 1080);
            QVERIFY(journal.Contains(hevc ? QStringLiteral("Gpu frame size[w640 x h368]")
                                          : QStringLiteral("Gpu frame size[w1920 x h1080]")));
            QCOMPARE(stream.attr.context->opaque, static_cast<void *>(stream.attr.gpuDecoder));
        } else {
            QCOMPARE(stream.attr.context->width, 0);
        }
    }

    // A 1080p clip on the soft GPU: every picture travels on its surface, frames hold surfaces,
    // and a held picture's snapshot equals the plain decode's picture converted by libswscale.
    void decodesOntoSurfaces()
    {
        // The plain software decode's pictures, converted.
        QList<QImage> plain;
        {
            Stream stream(m_h264, false);
            QVERIFY(stream.Open());
            stream.Decode([&] { plain.append(Rgba(stream.attr.frame)); });
        }
        QCOMPARE(plain.size(), 25);

        Installed installed(Script());
        SetGpuDecoding(true);
        const int liveBefore = SoftGpuDriver::LiveSurfaces();
        QList<QImage> snapshots;
        {
            Stream stream(m_h264, true);
            QVERIFY(stream.Open());
            std::unique_ptr<FrameExtractorBase> extractor(FrameExtractorBase::GetExtractor(&stream.attr));
            QVERIFY(dynamic_cast<FrameExtractorGpu *>(extractor.get()));
            auto *decoder = dynamic_cast<GpuDecoder *>(stream.attr.gpuDecoder);
            QVERIFY(decoder);
            // The frames the video output keeps: the last three pictures.
            QList<QSharedPointer<VideoFrameQt>> held;
            int maxHeld = 0;
            bool allOnSurfaces = true;
            stream.Decode([&] {
                QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
                if (!extractor->ExtractFrame(frame, &stream.attr)) {
                    allOnSurfaces = false;
                    return;
                }
                auto *image = dynamic_cast<GpuImgSurface *>(frame->m_gpuImg.data());
                allOnSurfaces = allOnSurfaces && image && image->GetSurfaceInfo() && frame->IsGpuImg() &&
                                frame->m_image.isNull() && image->GetFormat() == SoftGpuDriver::kYV12 &&
                                image->m_width == 1920 && image->m_height == 1080;
                held.append(frame);
                if (held.size() > 3)
                    held.removeFirst();
                int inUse = 0;
                for (const auto &info : decoder->GetSurfaceInfos())
                    inUse += info->useCount.load() ? 1 : 0;
                maxHeld = qMax(maxHeld, inUse);
                // Read back while FFmpeg has let the picture go: only the image holds it then.
                snapshots.append(image ? image->GetSnapshotImg() : QImage());
            });
            QVERIFY(allOnSurfaces);
            QVERIFY(maxHeld >= 3);
            QVERIFY(maxHeld <= decoder->GetSurfaceCount());
            // Frames released: only FFmpeg's own references are left, and none once flushed.
            held.clear();
            avcodec_flush_buffers(stream.attr.context);
            for (const auto &info : decoder->GetSurfaceInfos())
                QCOMPARE(info->useCount.load(), 0);
        }
        QCOMPARE(snapshots.size(), plain.size());
        for (int i = 0; i < plain.size(); ++i)
            QVERIFY2(snapshots[i] == plain[i], qPrintable(QStringLiteral("picture %1").arg(i)));
        QCOMPARE(SoftGpuDriver::LiveSurfaces(), liveBefore);
    }

    void snapshots_data()
    {
        QTest::addColumn<uint>("format");
        QTest::addColumn<bool>("image");
        QTest::newRow("NV12") << uint(SoftGpuDriver::kNV12) << true;
        QTest::newRow("YV12") << uint(SoftGpuDriver::kYV12) << true;
        QTest::newRow("P010: no snapshot") << uint(SoftGpuDriver::kP010) << false;
        QTest::newRow("IMC3: no snapshot") << uint(SoftGpuDriver::kIMC3) << false;
    }
    void snapshots()
    {
        QFETCH(uint, format);
        QFETCH(bool, image);
        // One picture of the 640x360 HEVC clip as the surface content.
        AVFrame *picture = av_frame_alloc();
        {
            Stream stream(m_hevc, false);
            QVERIFY(stream.Open());
            stream.Decode([&] {
                if (!picture->data[0])
                    av_frame_ref(picture, stream.attr.frame);
            });
        }
        QVERIFY(picture->data[0]);
        SoftGpuDriver driver;
        // Every surface is filled in its own layout: a planar one for the formats without copy.
        const uint32_t layout = format == SoftGpuDriver::kNV12 ? SoftGpuDriver::kNV12 : SoftGpuDriver::kYV12;
        std::shared_ptr<SurfaceInfo> info = SurfaceOf(driver, layout, picture);
        QVERIFY(info);
        GpuImgSurface surface;
        QVERIFY(surface.SetSurfaceInfo(info));
        QCOMPARE(info->useCount.load(), 1);
        // The same record again changes nothing.
        QVERIFY(surface.SetSurfaceInfo(info));
        QCOMPARE(info->useCount.load(), 1);
        surface.m_width = picture->width;
        surface.m_height = picture->height;
        surface.SetFormat(format);
        JournalCapture journal;
        const QImage snapshot = surface.GetSnapshotImg();
        QCOMPARE(!snapshot.isNull(), image);
        if (image) {
            QCOMPARE(snapshot, Rgba(picture));
        } else {
            QVERIFY(journal.Contains(QStringLiteral("Surface Info is null [0] Format[%1]").arg(format)));
        }
        surface.Reset();
        QCOMPARE(info->useCount.load(), 0);
        QVERIFY(surface.GetSnapshotImg().isNull());
        QVERIFY(journal.Contains(QStringLiteral("Surface Info is null [1]")));
        info.reset();
        av_frame_free(&picture);
    }

    // A picture that did not come from one of the decoder's surfaces is refused.
    void pictureWithoutSurfaceIsRefused()
    {
        Installed installed(Script());
        SetGpuDecoding(true);
        Stream stream(m_h264, true);
        QVERIFY(stream.Open());
        std::unique_ptr<FrameExtractorBase> extractor(FrameExtractorBase::GetExtractor(&stream.attr));
        QVERIFY(dynamic_cast<FrameExtractorGpu *>(extractor.get()));
        stream.attr.frame->width = 1920;
        stream.attr.frame->height = 1080;
        int unrelated = 0;
        stream.attr.frame->opaque = &unrelated;
        JournalCapture journal;
        QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
        QVERIFY(!extractor->ExtractFrame(frame, &stream.attr));
        QVERIFY(!frame->IsGpuImg());
        QVERIFY(journal.Contains(QStringLiteral("Failed to set decoder and surface info to a decoded image")));
        stream.attr.frame->opaque = nullptr;
        // Without a GPU decoder in the state.
        FfmpegAttr bare(true);
        QVERIFY(!extractor->ExtractFrame(frame, &bare));
    }
};

QTEST_MAIN(tst_FrameExtractorGpu)
#include "tst_FrameExtractorGpu.moc"
