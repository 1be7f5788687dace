#pragma once
// The enhancement stage of the image-processing task: brightness, contrast, saturation (through
// the HSI colour space) and sharpness applied on the CPU to a picture of 32 bits per pixel
// (byte 0 blue, byte 1 green, byte 2 red, the fourth byte never touched), in this order.
//
// ProcessImage shares the source picture when every level is 0 and otherwise works on a deep
// copy. The other functions work in place and do nothing for level 0 or a picture of another
// depth. All functions are stateless and run on any thread; the saturation stage reads tables
// that are built once, on first use, and give the same bytes as RGB2HSI and HSI2RGB per pixel.

#include <vector>

class QImage;
class VideoFrameQt;
class BorvImgEnhParam;

class BorvImgEnhUtils
{
public:
    static void ProcessImage(VideoFrameQt &out, const VideoFrameQt &in, const BorvImgEnhParam &param);
    static bool IsEnhancementNeeded(const BorvImgEnhParam &param);

    static void ProcessBrightness(QImage &image, int level);
    static void ProcessContrast(QImage &image, int level);
    static void ProcessSaturation(QImage &image, int level);
    static void ProcessSharpness(QImage &image, int level);

    // Empties the kernel; for a level other than 0 it becomes 3 x 3 and sums to 1.
    static void GenerateSharpnessFilter(int level, std::vector<std::vector<double>> &kernel);

    // `pixel` points at a picture's pixel (blue, green, red); `hsi` is (H in radians, S, I).
    // Both do nothing when either pointer is null.
    static void RGB2HSI(const unsigned char *pixel, double *hsi);
    static void HSI2RGB(const double *hsi, unsigned char *pixel);

    static void CheckGrayValue(int &value);
};
