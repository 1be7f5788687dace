/*
 * Turns one decoded picture into the RGB image of a frame. ExtractFrame first settles the fit,
 * falling back to the whole picture where a fit cannot be used, then converts, and fills in the
 * frame's other fields only after the conversion has succeeded.
 */
#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/DecodedPicture.h"
#include "media/FfmpegAttr.h"
#include "media/GlobalInfoBase.h"
#include "media/VideoFrameQt.h"

FrameExtractorQt::FrameExtractorQt() = default;

FrameExtractorQt::~FrameExtractorQt() = default;

bool FrameExtractorQt::ExtractFrame(QSharedPointer<VideoFrameQt> frame, FfmpegAttr *attr)
{
    if (!frame || !attr || !attr->frame) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to prepare frame buffer for display image");
        return false;
    }
    const AVFrame *picture = attr->frame;
    // Without stream information the default fit is used, which means the whole picture.
    VideoFrameFit fit = attr->info ? attr->info->GetFrameFit() : VideoFrameFit();
    if (fit.IsFitted() && !PictureScaler::CanFit(picture->format)) {
        fit = VideoFrameFit();
    }
    QSharedPointer<DecodedPicture> source;
    if (fit.IsFitted()) {
        source.reset(new DecodedPicture());
        if (!source->Set(picture)) {
            // Without the picture behind it a fitted frame could give no whole snapshot.
            source.reset();
            fit = VideoFrameFit();
        }
    }
    if (!m_scaler.Convert(picture, fit, frame->m_image)) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to prepare frame buffer for display image");
        return false;
    }
    // A GPU image from an earlier use of this frame would belong to another picture.
    frame->m_gpuImg.reset();
    frame->m_fit = fit;
    frame->m_sourceSize = QSize(picture->width, picture->height);
    // Null for an unfitted frame, whose m_image already holds the whole picture.
    frame->m_source = source;
    frame->m_valid = true;
    return true;
}
