#include "media/gpu/Common/FrameExtractorBase.h"

#include "media/FfmpegAttr.h"
#include "media/gpu/Common/BorvGpuDeviceBase.h"
#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

FrameExtractorBase *FrameExtractorBase::GetExtractor(FfmpegAttr *attr)
{
    // The hardware extractor comes with the first GPU device that can be available; until then GetType is
    // false for every stream and every stream converts in main memory.
    GetType(attr);
    return new FrameExtractorQt();
}

bool FrameExtractorBase::GetType(FfmpegAttr *attr)
{
    BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
    if (!attr || !attr->context || !attr->allowHwAcc || !device || !device->IsAvailable())
        return false;
    if (!device->IsCodecAllowed(attr->context->codec_id))
        return false;
    // The hardware decoder's set-up comes with the first device that can be available.
    return false;
}
