#include "media/gpu/Common/FrameExtractorBase.h"

#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

FrameExtractorBase *FrameExtractorBase::GetExtractor(FfmpegAttr *)
{
    return new FrameExtractorQt();
}
