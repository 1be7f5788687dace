#pragma once
// The scale stage of the image-processing task: crops a frame's picture to the digital-zoom
// rectangle and scales it to the cell's size, through libswscale (bilinear) when the signed-in
// user asked for high-quality display, through QPainter otherwise. A picture that already has
// the target size with the full crop is passed on shared, without a copy, and so is one the
// decoding thread already fitted to these settings (the CPU road); a fitted picture made for
// other settings (the cell was resized or zoomed since) is converted again from the decoded
// picture behind it, straight to these. The output picture takes the cell's pixel ratio.
//
// Threads: ProcessImage and PaintImage run on the pool's workers and, for a repaint after a
// resize, on the GUI thread. Each thread keeps one scaling context of its own and reuses it while
// the sizes stay the same. The user's preference is read from an atomic copy that the GUI thread
// refreshes (RefreshHighQuality), never from the settings object itself.

#include <QRect>

#include "media/VideoFrameFit.h"

class QImage;
class VideoFrameQt;
class BorvImgScaleParam;

class BorvImgScaleUtils
{
public:
    static void ProcessImage(VideoFrameQt &out, const VideoFrameQt &in, const BorvImgScaleParam &param);
    // The fit the decoding thread converts to for these settings (the high-quality preference
    // as it is now).
    static VideoFrameFit FitOf(const BorvImgScaleParam &param);
    // Converts a fitted frame's picture again, from the decoded picture behind it, to `fit`;
    // false, the frame unchanged, when it has none or the conversion fails.
    static bool Refit(VideoFrameQt &frame, const VideoFrameFit &fit);
    // The picture's size differs from the target size, or the crop is not the full picture.
    static bool IsScaleNeeded(const QImage &image, const BorvImgScaleParam &param);
    // Draws the crop of `in` into the whole of `out` (black where nothing could be drawn).
    static void PaintImage(QImage &out, const QImage &in, const BorvImgScaleParam &param);
    static void PaintWithFFmpegScale(QImage &out, const QImage &in, const QRect &crop,
                                     const BorvImgScaleParam &param);
    // Bilinear blend of one byte channel around data[pos].
    static int ProcBilinear(const unsigned char *data, int pos, int lineStep, float fx, float fy, int pixelStep);

    // The high-quality preference as the stage reads it (any thread).
    static bool IsHighQuality();
    static void SetHighQuality(bool on);
    // GUI thread: copies the signed-in user's preference (off when there is no user).
    static void RefreshHighQuality();
};
