#include "media/gpu/Common/FrameExtractorBase.h"

#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

FrameExtractorBase *FrameExtractorBase::GetExtractor(FfmpegAttr *)
{
    // GetType is false for every stream until a GPU device that can be available exists: every
    // stream converts in main memory.
    return new FrameExtractorQt();
}

bool FrameExtractorBase::GetType(FfmpegAttr *)
{
    // The hardware decoder's set-up comes with the first GPU device that can be available; the
    // device of this build never is.
    return false;
}
