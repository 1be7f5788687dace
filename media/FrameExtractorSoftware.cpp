/*
 * Converts a decoded picture, at its own size, into the 32-bit image of a display frame. The
 * converter is kept with the size and format it was made for, so a steady stream builds it once.
 */
#include "media/FrameExtractorSoftware.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include "media/FfmpegAttr.h"
#include "media/VideoFrameQt.h"

FrameExtractorSoftware::FrameExtractorSoftware() = default;

FrameExtractorSoftware::~FrameExtractorSoftware()
{
    sws_freeContext(m_sws);
}

bool FrameExtractorSoftware::IsValid() const
{
    // The converter is made for the first picture; until then the extractor is ready to.
    return true;
}

bool FrameExtractorSoftware::ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr)
{
    if (!frame || !attr || !attr->frame)
        return false;
    const AVFrame *pic = attr->frame;
    if (pic->width <= 0 || pic->height <= 0 || pic->format < 0)
        return false;
    if (!m_sws || pic->width != m_width || pic->height != m_height || pic->format != m_format) {
        m_sws = sws_getCachedContext(m_sws, pic->width, pic->height, static_cast<AVPixelFormat>(pic->format),
                                     pic->width, pic->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                     nullptr);
        // The call has already freed the old converter. The cleared size and format match no valid
        // picture.
        if (!m_sws) {
            m_width = m_height = 0;
            m_format = -1;
            return false;
        }
        m_width = pic->width;
        m_height = pic->height;
        m_format = pic->format;
    }
    QImage &image = frame->m_image;
    // The pool's frames keep their image between pictures; only a new size allocates.
    if (image.width() != pic->width || image.height() != pic->height ||
        image.format() != QImage::Format_RGB32)
        image = QImage(pic->width, pic->height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // BGRA is packed, so only the first plane is used. bits() detaches an image that is still
    // shared, so another holder keeps its old picture.
    uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    const int rows = sws_scale(m_sws, pic->data, pic->linesize, 0, pic->height, dst, dstStride);
    // Only a complete conversion marks the frame valid.
    if (rows != pic->height)
        return false;
    frame->m_valid = true;
    return true;
}
