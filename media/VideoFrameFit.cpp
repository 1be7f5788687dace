/*
 * Maps a crop in 1/4096 units to whole pixels, rounding down.
 */
#include "media/VideoFrameFit.h"

QRect VideoFrameFit::CropPixels(int width, int height) const
{
    return CropPixels(cropLeft, cropTop, cropRight, cropBottom, width, height);
}

QRect VideoFrameFit::CropPixels(int left, int top, int right, int bottom, int width, int height)
{
    const int x = (width * left) >> 12;
    const int y = (height * top) >> 12;
    // Width 1920, left 1024, right 3071: x = 480, r = 480 + 960 - 1 = 1439, inclusive.
    const int r = x + (((right - left + 1) * width) >> 12) - 1;
    const int b = y + (((bottom - top + 1) * height) >> 12) - 1;
    return QRect(QPoint(x, y), QPoint(r, b));
}
