#include "player/imgproc/BorvImgScaleParam.h"

QRect BorvImgScaleParam::CropRect2RealRect(const int &width, const int &height) const
{
    const int left = (width * cropLeft) >> 12;
    const int top = (height * cropTop) >> 12;
    const int right = left + (((cropRight - cropLeft + 1) * width) >> 12) - 1;
    const int bottom = top + (((cropBottom - cropTop + 1) * height) >> 12) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool BorvImgScaleParam::IsFullCrop() const
{
    return cropLeft == 0 && cropTop == 0 && cropRight == kCropFull && cropBottom == kCropFull;
}
