/*
 * Makes the software extractor, whatever the decoder's state.
 */
#include "media/FrameExtractorBase.h"

#include "media/FrameExtractorSoftware.h"

FrameExtractorBase *FrameExtractorBase::GetExtractor(FfmpegAttr *)
{
    return new FrameExtractorSoftware();
}
