#pragma once
// Picture measures that the client-side detectors build on: difference picture, edge picture,
// clearance (sharpness of edges), mean brightness and grey conversion. Pictures must be
// QImage::Format_RGB32 (blue at byte 0, green at 1, red at 2); for a null picture or any other
// format every function answers its neutral result (a null picture or 0). Stateless; any thread.

class QImage;

class BorvImgUtils
{
public:
    // Per channel |a - b|; null when either is null, not RGB32, or the sizes differ.
    static QImage GetDiffImage(const QImage &a, const QImage &b);
    // Per pixel n * Y - (sum of Y of the n diagonal neighbours inside the picture), Y = (B + G + R) / 3,
    // clamped to 0..255 and written to all three channels; the fourth byte is kept.
    static QImage SobelProcess(const QImage &image);
    // The mean red byte after two edge passes.
    static double CalClearance(const QImage &image);
    // The mean channel value 0..255.
    static double CalBrightness(const QImage &image);
    // Grayscale8 with ((B >> 2) + 2G + R) >> 2 per pixel (0..207); `sum` gets the total.
    static QImage RgbToGray(const QImage &image, int &sum);
};
