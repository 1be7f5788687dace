#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <limits>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/FfmpegAttr.h"
#include "media/FfmpegLib.h"
#include "media/VideoFrameQt.h"

namespace FrameExtractorQtFile {

// An RGB32 picture of w x h over a buffer of its own, rows of `stride` bytes and one spare row
// below; null when the memory could not be had.
QImage PaddedPicture(int w, int h, int stride)
{
    const size_t bytes = static_cast<size_t>(stride) * (static_cast<size_t>(h) + 1);
    auto *buffer = static_cast<uchar *>(FfmpegLib::av_malloc(bytes));
    if (!buffer)
        return QImage();
    QImage image(buffer, w, h, stride, QImage::Format_RGB32, [](void *data) { FfmpegLib::av_free(data); }, buffer);
    if (image.isNull())
        FfmpegLib::av_free(buffer);
    return image;
}

}  // namespace FrameExtractorQtFile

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
    if (w <= 0 || h <= 0 || pic->format < 0 || w > std::numeric_limits<int>::max() / 4 - kBlockWidth)
        return false;
    const int stride = (w + kBlockWidth - 1) / kBlockWidth * kBlockWidth * 4;
    QImage &image = frame->m_image;
    // A picture that another holder still shares (the screen keeps the one it shows) is left to
    // it: writing into it would detach it into a copy with rows of another length.
    if (image.isNull() || !image.isDetached() || image.width() != w || image.height() != h ||
        image.format() != QImage::Format_RGB32 || image.bytesPerLine() != stride)
        image = FrameExtractorQtFile::PaddedPicture(w, h, stride);
    if (image.isNull())
        return false;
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
    // The picture is the frame's alone: bits() never copies it. BGRA in memory is RGB32 on a
    // little-endian machine.
    m_dst->data[0] = image.bits();
    m_dst->linesize[0] = static_cast<int>(image.bytesPerLine());
    if (FfmpegLib::sws_scale(m_sws, pic->data, pic->linesize, 0, pic->height, m_dst->data, m_dst->linesize) != pic->height)
        return false;
    frame->m_valid = true;
    return true;
}
