#pragma once
// The scale stage's settings: the size of the output picture (the cell's size in device pixels,
// with the cell's device-pixel ratio, which the output picture takes so that it paints at the
// cell's size) and the digital-zoom crop in units of 1/4096 of the source picture's width and
// height (first and last column and row, inclusive; the full picture is 0, 0, 4095, 4095), with
// the stage's up-to-date flag first. Equality ignores the flag. A value type.

#include <QRect>
#include <QSize>

class BorvImgScaleParam
{
public:
    static constexpr int kCropFull = 4095;

    // The crop in pixels of a picture width x height (12 fractional bits).
    QRect CropRect2RealRect(const int &width, const int &height) const;
    bool IsFullCrop() const;

    bool operator==(const BorvImgScaleParam &other) const
    {
        return targetSize == other.targetSize && qFuzzyCompare(pixelRatio, other.pixelRatio) &&
               cropLeft == other.cropLeft && cropTop == other.cropTop && cropRight == other.cropRight &&
               cropBottom == other.cropBottom;
    }
    bool operator!=(const BorvImgScaleParam &other) const { return !(*this == other); }

    bool upToDate = false;
    QSize targetSize{-1, -1};
    qreal pixelRatio = 1.0;
    int cropLeft = 0;
    int cropTop = 0;
    int cropRight = kCropFull;
    int cropBottom = kCropFull;
};
