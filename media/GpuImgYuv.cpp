/*
 * Shares a decoder's picture by reference and exposes its planes, pitches and colour flags. Set
 * replaces whatever was held, the readers answer from that reference until Reset drops it, and a
 * snapshot is converted to RGB only when asked for.
 */
#include "media/GpuImgYuv.h"

#include "media/FfmpegLib.h"
#include "media/PictureScaler.h"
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
    // A picture without buf[0] is not reference counted, and av_frame_ref would copy its data
    // instead of sharing it.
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
    // The YUVJ format means full range by itself, even when the range flag is unset.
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
    // NV12 ends at plane 1, so index 2 gives null there and Pitch, which asks here first, gives 0.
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
    PictureScaler scaler;
    QImage image;
    return scaler.Convert(m_picture, VideoFrameFit(), image) ? image : QImage();
}

QSize GpuImgYuv::FrameSize(const VideoFrameQt &frame)
{
    if (frame.m_sourceSize.isValid() && !frame.m_sourceSize.isEmpty())
        return frame.m_sourceSize;
    if (!frame.m_image.isNull())
        return frame.m_image.size();
    // A frame without a GPU image, or with one of another kind, makes the cast null and ends in
    // the invalid size.
    if (const auto *yuv = dynamic_cast<const GpuImgYuv *>(frame.m_gpuImg.data()))
        return yuv->GetSize();
    return QSize();
}
