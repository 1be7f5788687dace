#include "media/GpuImgYuv.h"

#include "media/FfmpegLib.h"
#include "media/VideoFrameQt.h"

GpuImgYuv::GpuImgYuv() = default;

GpuImgYuv::~GpuImgYuv()
{
    Reset();
}

bool GpuImgYuv::IsSupported(int pixelFormat)
{
    return pixelFormat == AV_PIX_FMT_YUV420P || pixelFormat == AV_PIX_FMT_YUVJ420P || pixelFormat == AV_PIX_FMT_NV12;
}

bool GpuImgYuv::Set(const AVFrame *picture)
{
    Reset();
    if (!picture || !IsSupported(picture->format) || picture->width <= 0 || picture->height <= 0 || !picture->buf[0])
        return false;
    m_picture = FfmpegLib::av_frame_alloc();
    if (!m_picture)
        return false;
    if (FfmpegLib::av_frame_ref(m_picture, picture) < 0) {
        FfmpegLib::av_frame_free(&m_picture);
        return false;
    }
    m_layout = picture->format == AV_PIX_FMT_NV12 ? Layout::SemiPlanar : Layout::Planar;
    m_size = QSize(picture->width, picture->height);
    m_bt709 = picture->colorspace == AVCOL_SPC_BT709;
    m_fullRange = picture->color_range == AVCOL_RANGE_JPEG || picture->format == AV_PIX_FMT_YUVJ420P;
    return true;
}

void GpuImgYuv::Reset()
{
    if (m_picture)
        FfmpegLib::av_frame_free(&m_picture);
    m_layout = Layout::None;
    m_size = QSize();
    m_bt709 = false;
    m_fullRange = false;
}

const unsigned char *GpuImgYuv::Plane(int index) const
{
    if (!m_picture || index < 0 || index > (m_layout == Layout::Planar ? 2 : 1))
        return nullptr;
    return m_picture->data[index];
}

int GpuImgYuv::Pitch(int index) const
{
    if (!Plane(index))
        return 0;
    return m_picture->linesize[index];
}

QImage GpuImgYuv::GetSnapshotImg()
{
    if (!m_picture)
        return QImage();
    const int w = m_size.width();
    const int h = m_size.height();
    // The same source format the matrix and range were read for: full range is told to the
    // converter through its details, not through the deprecated J format.
    const AVPixelFormat source = m_layout == Layout::SemiPlanar ? AV_PIX_FMT_NV12 : AV_PIX_FMT_YUV420P;
    SwsContext *sws = FfmpegLib::sws_getCachedContext(nullptr, w, h, source, w, h, AV_PIX_FMT_BGRA, SWS_BILINEAR,
                                                      nullptr, nullptr, nullptr);
    if (!sws)
        return QImage();
    const int *matrix = FfmpegLib::sws_getCoefficients(m_bt709 ? SWS_CS_ITU709 : SWS_CS_ITU601);
    FfmpegLib::sws_setColorspaceDetails(sws, matrix, m_fullRange ? 1 : 0, matrix, 1, 0, 1 << 16, 1 << 16);
    // The converter writes whole blocks of 16 pixels and may touch the row below the last: it
    // writes into a padded picture, which is cut back to the picture's size.
    QImage padded((w + 15) / 16 * 16, h + 1, QImage::Format_RGB32);
    if (padded.isNull()) {
        FfmpegLib::sws_freeContext(sws);
        return QImage();
    }
    uint8_t *dst[4] = {padded.bits(), nullptr, nullptr, nullptr};
    int dstPitch[4] = {static_cast<int>(padded.bytesPerLine()), 0, 0, 0};
    const int rows = FfmpegLib::sws_scale(sws, m_picture->data, m_picture->linesize, 0, h, dst, dstPitch);
    FfmpegLib::sws_freeContext(sws);
    return rows == h ? padded.copy(0, 0, w, h) : QImage();
}

QSize GpuImgYuv::FrameSize(const VideoFrameQt &frame)
{
    if (!frame.m_image.isNull())
        return frame.m_image.size();
    if (const auto *yuv = dynamic_cast<const GpuImgYuv *>(frame.m_gpuImg.data()))
        return yuv->GetSize();
    return QSize();
}
