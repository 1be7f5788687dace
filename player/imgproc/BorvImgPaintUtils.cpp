#include "player/imgproc/BorvImgPaintUtils.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace BorvImgPaintUtilsFile {

bool IsWhole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// `count` pixels of a row from `src` to `dst`, the stores past the caches once `dst` is on 16
// bytes.
void CopyRow(const uint32_t *src, uint32_t *dst, int count)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x < count && (reinterpret_cast<quintptr>(dst + x) & 15) != 0; ++x) {
        dst[x] = src[x];
    }
    for (; x + 4 <= count; x += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i *>(dst + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + x)));
    }
#endif
    for (; x < count; ++x) {
        dst[x] = src[x];
    }
}

}  // namespace BorvImgPaintUtilsFile

bool BorvImgPaintUtils::PaintOpaque(QPainter &painter, const QImage &image)
{
    using namespace BorvImgPaintUtilsFile;
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = image.devicePixelRatio();
    // A painter with a clip of its own (a widget rendered into another's painter) keeps drawing.
    const bool straight =
        device && engine->type() == QPaintEngine::Raster && device->devType() == QInternal::Image &&
        !painter.hasClipping() && image.format() == QImage::Format_RGB32 && painter.opacity() >= 1.0 &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
        transform.type() <= QTransform::TxScale && qFuzzyCompare(transform.m11(), ratio) &&
        qFuzzyCompare(transform.m22(), ratio) && IsWhole(transform.dx()) && IsWhole(transform.dy());
    QImage *target = straight ? static_cast<QImage *>(device) : nullptr;
    // An opaque window's backing store is premultiplied ARGB of the same depth; a 32-bit RGB
    // picture's alpha bytes are 0xFF, so its rows go there as they are (as the painter's blit
    // copies them too).
    if (!target ||
        (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied)) {
        painter.drawImage(0, 0, image);
        return false;
    }
    // In device pixels: the picture's place, within the target, within the system clip the
    // widget's paint event was given.
    const QRect place(static_cast<int>(std::lround(transform.dx())), static_cast<int>(std::lround(transform.dy())),
                      image.width(), image.height());
    QRegion region(place & target->rect());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        region &= system;
    }
    // The target's bytes as the engine itself writes them (bits() could detach a shared image
    // from under the engine).
    uchar *bits = const_cast<uchar *>(target->constBits());
    const qsizetype targetLine = target->bytesPerLine();
    const qsizetype sourceLine = image.bytesPerLine();
    const uchar *source = image.constBits();
    for (const QRect &rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto *src =
                reinterpret_cast<const uint32_t *>(source + (y - place.top()) * sourceLine) + (rect.left() - place.left());
            auto *dst = reinterpret_cast<uint32_t *>(bits + y * targetLine) + rect.left();
            CopyRow(src, dst, rect.width());
        }
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
    return true;
}
