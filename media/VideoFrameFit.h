#pragma once
// What a video cell asks of the pictures of its stream on the CPU road: the size to convert them
// to, in device pixels, the digital zoom's crop (units of 1/4096 of the picture's width and
// height, first and last column and row; the whole picture is 0, 0, 4095, 4095), the cell's
// device-pixel ratio (the picture's own, so that it paints at the cell's size), and whether to
// filter for the best picture (the user's high-quality preference) rather than the fastest. An
// empty size asks for the whole picture at its own size, unconverted in size: fisheye dewarping
// and client analytics work on that. The cell gives it to its stream's engine, whose decoding
// thread converts every picture straight to it (FrameExtractorQt); the frame keeps the fit its
// picture was made for. A value type.

#include <QRect>
#include <QSize>

class VideoFrameFit
{
public:
    static constexpr int kCropFull = 4095;

    bool IsFitted() const { return size.width() > 0 && size.height() > 0; }
    bool IsFullCrop() const
    {
        return cropLeft == 0 && cropTop == 0 && cropRight == kCropFull && cropBottom == kCropFull;
    }
    // The crop in pixels of a picture width x height (12 fractional bits, 32-bit products, an
    // arithmetic shift): the scale stage's and the OpenGL renderer's conversion too.
    QRect CropPixels(int width, int height) const;
    static QRect CropPixels(int left, int top, int right, int bottom, int width, int height);

    bool operator==(const VideoFrameFit &other) const
    {
        return size == other.size && qFuzzyCompare(pixelRatio, other.pixelRatio) &&
               cropLeft == other.cropLeft && cropTop == other.cropTop && cropRight == other.cropRight &&
               cropBottom == other.cropBottom && smooth == other.smooth;
    }
    bool operator!=(const VideoFrameFit &other) const { return !(*this == other); }

    QSize size;
    qreal pixelRatio = 1.0;
    int cropLeft = 0;
    int cropTop = 0;
    int cropRight = kCropFull;
    int cropBottom = kCropFull;
    bool smooth = false;
};
