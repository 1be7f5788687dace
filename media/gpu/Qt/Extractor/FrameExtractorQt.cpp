#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "core/JournalDefs.h"
#include "media/FfmpegAttr.h"
#include "media/FfmpegLib.h"
#include "media/VideoFrameQt.h"

FrameExtractorQt::FrameExtractorQt() : m_dst(FfmpegLib::av_frame_alloc())
{
}

FrameExtractorQt::~FrameExtractorQt()
{
    FfmpegLib::sws_freeContext(m_sws);
    FfmpegLib::av_frame_free(&m_dst);
}

bool FrameExtractorQt::IsValid() const
{
    return m_dst != nullptr;
}

bool FrameExtractorQt::UpdateSwsCtx(const QSharedPointer<VideoFrameQt> &frame, FfmpegAttr *attr)
{
    if (!frame || !attr || !attr->frame)
        return false;
    const AVFrame *pic = attr->frame;
    const int w = pic->width;
    const int h = pic->height;
    if (w <= 0 || h <= 0 || pic->format < 0)
        return false;
    QImage &image = frame->m_image;
    if (image.isNull() || image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
        image = QImage(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    const int paddedW = (w + kBlockWidth - 1) / kBlockWidth * kBlockWidth;
    if (paddedW != w && (m_scratch.width() != paddedW || m_scratch.height() != h + 1)) {
        m_scratch = QImage(paddedW, h + 1, QImage::Format_RGB32);
        if (m_scratch.isNull())
            return false;
    }
    const auto format = static_cast<AVPixelFormat>(pic->format);
    SwsContext *previous = m_sws;
    m_sws = FfmpegLib::sws_getCachedContext(m_sws, w, h, format, w, h, AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr,
                                 nullptr);
    if (!m_sws)
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to create sws context!");
    else if (m_sws != previous)
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Change format from %s to %s", FfmpegLib::av_get_pix_fmt_name(format),
                 FfmpegLib::av_get_pix_fmt_name(AV_PIX_FMT_BGRA));
    return m_sws != nullptr;
}

bool FrameExtractorQt::ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr)
{
    if (!m_dst || !UpdateSwsCtx(frame, attr)) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to prepare frame buffer for display image");
        return false;
    }
    const AVFrame *pic = attr->frame;
    QImage &image = frame->m_image;
    const bool direct = pic->width % kBlockWidth == 0;
    // The scratch picture is the extractor's own: bits() never copies it.
    uchar *target = direct ? image.bits() : m_scratch.bits();
    const int targetWidth = direct ? image.width() : m_scratch.width();
    if (FfmpegLib::av_image_fill_arrays(m_dst->data, m_dst->linesize, target, AV_PIX_FMT_BGRA, targetWidth, pic->height, 4) < 0)
        return false;
    if (FfmpegLib::sws_scale(m_sws, pic->data, pic->linesize, 0, pic->height, m_dst->data, m_dst->linesize) != pic->height)
        return false;
    if (!direct) {
        uchar *out = image.bits();
        const int outStride = image.bytesPerLine();
        const size_t rowBytes = static_cast<size_t>(pic->width) * 4;
        for (int y = 0; y < pic->height; ++y)
            std::memcpy(out + static_cast<size_t>(y) * outStride, m_scratch.constScanLine(y), rowBytes);
    }
    // BGRA in memory is RGB32 on a little-endian machine.
    frame->m_valid = true;
    return true;
}
