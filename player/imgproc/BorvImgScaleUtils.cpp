#include "player/imgproc/BorvImgScaleUtils.h"

#include <QImage>
#include <QPainter>

#include <atomic>

extern "C" {
#include <libswscale/swscale.h>
}

#include "desktop/UserSettingMgr.h"
#include "media/DecodedPicture.h"
#include "media/FfmpegLib.h"
#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgScaleParam.h"

namespace BorvImgScaleUtilsLocal {

std::atomic<bool> g_highQuality{false};

// One scaling context per thread, kept while the sizes stay the same (sws_getCachedContext
// makes a new one only when they change) and freed when the thread ends.
struct ThreadScaler
{
    SwsContext *context = nullptr;
    ~ThreadScaler() { FfmpegLib::sws_freeContext(context); }
};

ThreadScaler &Scaler()
{
    thread_local ThreadScaler scaler;
    return scaler;
}

}  // namespace BorvImgScaleUtilsLocal

bool BorvImgScaleUtils::IsHighQuality()
{
    return BorvImgScaleUtilsLocal::g_highQuality.load(std::memory_order_relaxed);
}

void BorvImgScaleUtils::SetHighQuality(bool on)
{
    BorvImgScaleUtilsLocal::g_highQuality.store(on, std::memory_order_relaxed);
}

void BorvImgScaleUtils::RefreshHighQuality()
{
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    SetHighQuality(settings && settings->IsHighQuality());
}

bool BorvImgScaleUtils::IsScaleNeeded(const QImage &image, const BorvImgScaleParam &param)
{
    return image.size() != param.targetSize || !param.IsFullCrop();
}

VideoFrameFit BorvImgScaleUtils::FitOf(const BorvImgScaleParam &param)
{
    VideoFrameFit fit;
    fit.size = param.targetSize;
    fit.pixelRatio = param.pixelRatio;
    fit.cropLeft = param.cropLeft;
    fit.cropTop = param.cropTop;
    fit.cropRight = param.cropRight;
    fit.cropBottom = param.cropBottom;
    fit.smooth = IsHighQuality();
    return fit;
}

bool BorvImgScaleUtils::Refit(VideoFrameQt &frame, const VideoFrameFit &fit)
{
    if (!frame.m_source) {
        return false;
    }
    const QImage image = frame.m_source->Fit(fit);
    if (image.isNull()) {
        return false;
    }
    frame.m_image = image;
    frame.m_fit = fit;
    return true;
}

void BorvImgScaleUtils::ProcessImage(VideoFrameQt &out, const VideoFrameQt &in, const BorvImgScaleParam &param)
{
    out = in;
    if (in.IsFitted()) {
        const VideoFrameFit fit = FitOf(param);
        if (in.m_fit == fit || Refit(out, fit)) {
            return;
        }
    }
    if (!IsScaleNeeded(in.m_image, param)) {
        // Painted at the cell's size: a cell of another pixel ratio than the picture's takes a
        // copy that says so (only where the picture is exactly the cell's size in device pixels).
        if (!out.m_image.isNull() && !qFuzzyCompare(out.m_image.devicePixelRatio(), param.pixelRatio)) {
            out.m_image.setDevicePixelRatio(param.pixelRatio);
        }
        return;
    }
    out.m_image = QImage(param.targetSize, QImage::Format_RGB32);
    PaintImage(out.m_image, in.m_image, param);
    out.m_image.setDevicePixelRatio(param.pixelRatio);
}

void BorvImgScaleUtils::PaintImage(QImage &out, const QImage &in, const BorvImgScaleParam &param)
{
    if (out.isNull()) {
        return;
    }
    const QRect crop = param.CropRect2RealRect(in.width(), in.height());
    if (IsHighQuality() && in.width() > 0 && in.height() > 0) {
        PaintWithFFmpegScale(out, in, crop, param);
        return;
    }
    if (in.isNull() || !in.rect().contains(crop)) {
        // Parts of the target that the source does not cover stay black, not undefined.
        out.fill(Qt::black);
    }
    if (in.isNull()) {
        return;
    }
    QPainter painter(&out);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(QRectF(out.rect()), in, QRectF(crop));
}

void BorvImgScaleUtils::PaintWithFFmpegScale(QImage &out, const QImage &in, const QRect &crop,
                                             const BorvImgScaleParam &param)
{
    Q_UNUSED(param);
    // The scaler reads whole rows of the crop straight from the source picture: a crop reaching
    // outside the picture, or a picture of another layout, would make it read outside the buffer.
    const QRect source = crop & in.rect();
    if (source.isEmpty() || in.depth() != 32 || out.depth() != 32) {
        out.fill(Qt::black);
        return;
    }
    BorvImgScaleUtilsLocal::ThreadScaler &scaler = BorvImgScaleUtilsLocal::Scaler();
    scaler.context = FfmpegLib::sws_getCachedContext(scaler.context, source.width(), source.height(), AV_PIX_FMT_BGRA,
                                          out.width(), out.height(), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                          nullptr, nullptr);
    if (!scaler.context) {
        out.fill(Qt::black);
        return;
    }
    const uint8_t *const srcSlice[4] = {in.constBits() + source.top() * in.bytesPerLine() + source.left() * 4,
                                        nullptr, nullptr, nullptr};
    const int srcStride[4] = {static_cast<int>(in.bytesPerLine()), 0, 0, 0};
    uint8_t *const dst[4] = {out.bits(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {static_cast<int>(out.bytesPerLine()), 0, 0, 0};
    FfmpegLib::sws_scale(scaler.context, srcSlice, srcStride, 0, source.height(), dst, dstStride);
}

int BorvImgScaleUtils::ProcBilinear(const unsigned char *data, int pos, int lineStep, float fx, float fy,
                                    int pixelStep)
{
    const int c00 = data[pos];
    const int c10 = data[pos + pixelStep];
    const int c01 = data[pos + lineStep];
    const int c11 = data[pos + lineStep + pixelStep];
    return static_cast<int>(c00 + fx * (c10 - c00) + fy * (c01 - c00) + fy * fx * (c00 + c11 - c10 - c01));
}
