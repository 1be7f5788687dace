/*
 * Turns the crop into source pixels through VideoFrameFit and calls it full only when all four
 * edges match exactly.
 */
#include "player/imgproc/BorvImgScaleParam.h"

#include "media/VideoFrameFit.h"

QRect BorvImgScaleParam::CropRect2RealRect(const int &width, const int &height) const
{
    return VideoFrameFit::CropPixels(cropLeft, cropTop, cropRight, cropBottom, width, height);
}

bool BorvImgScaleParam::IsFullCrop() const
{
    return cropLeft == 0 && cropTop == 0 && cropRight == kCropFull && cropBottom == kCropFull;
}
