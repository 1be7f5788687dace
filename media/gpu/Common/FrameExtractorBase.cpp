#include "media/gpu/Common/FrameExtractorBase.h"

#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"
#include "media/gpu/Qt/Extractor/FrameExtractorYuv.h"

FrameExtractorBase *FrameExtractorBase::GetExtractor(FfmpegAttr *)
{
    if (FrameExtractorYuv::IsEnabled())
        return new FrameExtractorYuv();
    return new FrameExtractorQt();
}
