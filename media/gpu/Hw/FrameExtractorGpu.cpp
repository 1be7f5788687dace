/*
 * Turns a decoded picture into a frame that refers to its GPU surface. ExtractFrame matches the
 * picture's handle against the decoder's surface records, attaches an image holding the match, and
 * marks the frame valid only when everything is in place.
 */
#include "media/gpu/Hw/FrameExtractorGpu.h"

#include "core/JournalSender.h"
#include "media/FfmpegAttr.h"
#include "media/VideoFrameQt.h"
#include "media/gpu/Common/SurfaceInfo.h"
#include "media/gpu/Hw/GpuDecoder.h"
#include "media/gpu/Hw/GpuImgSurface.h"

FrameExtractorGpu::~FrameExtractorGpu()
{
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Free render dxva");
}

bool FrameExtractorGpu::ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr)
{
    if (!frame || !attr || !attr->frame) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "No enough data to extract a frame");
        return false;
    }
    // The cast gives null both for a missing decoder and for one of another type.
    auto *decoder = dynamic_cast<GpuDecoder *>(attr->gpuDecoder);
    if (!decoder) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Can not find a decoder");
        return false;
    }
    // Only a handle the decoder lent is read: a picture FFmpeg decoded into a buffer of its own
    // (the decoder fell back to software) names no surface.
    std::shared_ptr<SurfaceInfo> surface;
    for (const std::shared_ptr<SurfaceInfo> &info : decoder->GetSurfaceInfos()) {
        // The handle is the address of the list element itself, as GetVaBuffer wrote it. Comparing
        // addresses never dereferences a foreign pointer.
        if (attr->frame->opaque == &info) {
            surface = info;
            break;
        }
    }
    QSharedPointer<GpuImgSurface> image(new GpuImgSurface());
    frame->m_gpuImg = image;
    const bool decoderSet = image->SetDecoder(decoder->m_videoDecoder);
    const bool surfaceSet = decoderSet && image->SetSurfaceInfo(surface);
    if (!decoderSet || !surfaceSet) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to set decoder and surface info to a decoded image");
        // The image is already attached to the frame, so a failure has to empty it and detach it
        // again.
        image->Reset();
        frame->m_gpuImg.reset();
        return false;
    }
    image->SetInterop(decoder->m_interop);
    image->m_width = attr->frame->width;
    image->m_height = attr->frame->height;
    image->SetFormat(decoder->m_renderFormat);
    frame->m_valid = true;
    return true;
}
