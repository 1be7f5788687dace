#include "media/gpu/Qt/Extractor/FrameExtractorYuv.h"

#include "media/FfmpegAttr.h"
#include "media/GpuImgYuv.h"
#include "media/VideoFrameQt.h"
#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

FrameExtractorYuv::FrameExtractorYuv() : m_rgb(new FrameExtractorQt())
{
}

FrameExtractorYuv::~FrameExtractorYuv() = default;

bool FrameExtractorYuv::IsValid() const
{
    return m_rgb->IsValid();
}

bool FrameExtractorYuv::ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr)
{
    if (!frame || !attr || !attr->frame)
        return false;
    if (!GpuImgYuv::IsSupported(attr->frame->format)) {
        frame->m_gpuImg.reset();
        return m_rgb->ExtractFrame(frame, attr);
    }
    // A new image per frame: the one a previous use of this frame carried may still be drawn.
    QSharedPointer<GpuImgYuv> image(new GpuImgYuv());
    if (!image->Set(attr->frame))
        return false;
    frame->m_gpuImg = image;
    // The RGB picture of an earlier use would describe another frame.
    frame->m_image = QImage();
    frame->m_fit = VideoFrameFit();
    frame->m_source.reset();
    frame->m_sourceSize = image->GetSize();
    frame->m_valid = true;
    return true;
}
