#include "player/BorvAnlysResultWidget.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <vector>

#include "player/analysis/BorvImgAnlysUtils.h"

namespace BorvAnlysResultWidgetFile {

QPen OverlayPen(const QColor &color, int width)
{
    QPen pen(color);
    pen.setWidth(width);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

constexpr int kMaxRadius = 254;

// The published stack-blur tables: shift(r) = floor(log2((r + 1)^2)) + 9 and
// multiplier(r) = ceil(2^shift / (r + 1)^2), so that 255 * (r + 1)^2 * multiplier < 2^32.
struct BlurTables
{
    BlurTables()
    {
        for (int r = 0; r <= kMaxRadius; ++r) {
            const quint32 weight = quint32(r + 1) * quint32(r + 1);
            int log2 = 0;
            while ((weight >> (log2 + 1)) != 0) {
                ++log2;
            }
            shift[r] = quint32(log2 + 9);
            mul[r] = quint32(((quint64(1) << shift[r]) + weight - 1) / weight);
        }
    }
    quint32 mul[kMaxRadius + 1];
    quint32 shift[kMaxRadius + 1];
};

const BlurTables &Tables()
{
    static const BlurTables tables;
    return tables;
}

// Blurs `count` pixels of 3 bytes, `step` bytes apart, in place with a stack of 2r + 1 entries.
void BlurLine(quint8 *line, int count, int step, int radius, quint32 mul, quint32 shift, quint8 *stack)
{
    const int div = 2 * radius + 1;
    quint32 sum[3] = {0, 0, 0};
    quint32 sumIn[3] = {0, 0, 0};
    quint32 sumOut[3] = {0, 0, 0};
    const int last = count - 1;
    for (int i = 0; i <= radius; ++i) {
        quint8 *entry = stack + 3 * i;
        for (int c = 0; c < 3; ++c) {
            entry[c] = line[c];
            sum[c] += line[c] * quint32(i + 1);
            sumOut[c] += line[c];
        }
    }
    for (int i = 1; i <= radius; ++i) {
        const quint8 *src = line + std::min(i, last) * step;
        quint8 *entry = stack + 3 * (i + radius);
        for (int c = 0; c < 3; ++c) {
            entry[c] = src[c];
            sum[c] += src[c] * quint32(radius + 1 - i);
            sumIn[c] += src[c];
        }
    }
    int sp = radius;
    int xp = std::min(radius, last);
    for (int x = 0; x < count; ++x) {
        quint8 *dst = line + x * step;
        for (int c = 0; c < 3; ++c) {
            dst[c] = quint8((sum[c] * mul) >> shift);
            sum[c] -= sumOut[c];
        }
        int start = sp + div - radius;
        if (start >= div) {
            start -= div;
        }
        quint8 *entry = stack + 3 * start;
        if (xp < last) {
            ++xp;
        }
        // The pixel read lies at or after x + 1 until the last one, written only after it is read.
        const quint8 *src = line + xp * step;
        for (int c = 0; c < 3; ++c) {
            sumOut[c] -= entry[c];
            entry[c] = src[c];
            sumIn[c] += src[c];
            sum[c] += sumIn[c];
        }
        if (++sp >= div) {
            sp = 0;
        }
        const quint8 *next = stack + 3 * sp;
        for (int c = 0; c < 3; ++c) {
            sumOut[c] += next[c];
            sumIn[c] -= next[c];
        }
    }
}

}  // namespace BorvAnlysResultWidgetFile
using namespace BorvAnlysResultWidgetFile;

void BorvAnlysResultWidget::RenderParameter::Reset()
{
    analyzedImgSize = QSize(-1, -1);
    drawDetectionFrame = false;
    drawPathTracking = false;
    drawVirtualZone = false;
    zoneReady = false;
    detectionFrames.clear();
    trackedObjects.clear();
    zone.Reset();
}

BorvAnlysResultWidget::BorvAnlysResultWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BorvAnlysResultWidget::SetRenderConfig(bool frames, bool paths, bool zone)
{
    m_param.Reset();
    m_param.drawDetectionFrame = frames;
    m_param.drawPathTracking = paths;
    m_param.drawVirtualZone = zone;
}

void BorvAnlysResultWidget::SetVirtualZone(const DetectionQuad &quad, bool ready)
{
    m_param.zone = quad;
    m_param.zoneReady = ready;
}

bool BorvAnlysResultWidget::HasAnalyzedSize() const
{
    return m_param.analyzedImgSize.width() > 0 && m_param.analyzedImgSize.height() > 0;
}

void BorvAnlysResultWidget::paintEvent(QPaintEvent *)
{
    if (!m_param.zoneReady || !HasAnalyzedSize()) {
        return;
    }
    QPainter painter(this);
    if (m_param.drawDetectionFrame) {
        painter.save();
        DrawDetectionFrame(painter);
        painter.restore();
    }
    if (m_param.drawPathTracking) {
        painter.save();
        DrawPathTracking(painter);
        painter.restore();
    }
    if (m_param.drawVirtualZone) {
        painter.save();
        DrawVirtualZone(painter);
        painter.restore();
    }
}

void BorvAnlysResultWidget::DrawDetectionFrame(QPainter &painter) const
{
    const double sx = double(width()) / m_param.analyzedImgSize.width();
    const double sy = double(height()) / m_param.analyzedImgSize.height();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(OverlayPen(QColor(0, 255, 255), 3));
    painter.setBrush(Qt::NoBrush);
    for (const QRect &r : m_param.detectionFrames) {
        const int x = int(r.x() * sx);
        const int y = int(r.y() * sy);
        const int w = int(r.width() * sx);
        const int h = int(r.height() * sy);
        // The outline runs along the columns x + 1 and x + w - 3 (rows alike): drawRect strokes a
        // rectangle's left edge and the column one past its right.
        painter.drawRect(QRect(x + 1, y + 1, w - 4, h - 4));
    }
}

void BorvAnlysResultWidget::DrawPathTracking(QPainter &painter) const
{
    const double sx = double(width()) / m_param.analyzedImgSize.width();
    const double sy = double(height()) / m_param.analyzedImgSize.height();
    for (const BlobResult &blob : m_param.trackedObjects) {
        if (blob.path.size() < 2) {
            continue;
        }
        painter.setPen(OverlayPen(QColor(blob.pathColour[0], blob.pathColour[1], blob.pathColour[2]), 3));
        QPolygon line;
        line.reserve(int(blob.path.size()));
        for (const QPoint &p : blob.path) {
            line << QPoint(int(p.x() * sx), int(p.y() * sy));
        }
        painter.drawPolyline(line);
    }
}

void BorvAnlysResultWidget::DrawVirtualZone(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(OverlayPen(QColor(255, 255, 255, 180), 2));
    painter.setBrush(QBrush(QColor(0, 109, 188, 50), Qt::SolidPattern));
    painter.drawPolygon(BorvImgAnlysUtils::GetQuadranglePolygon(m_param.zone, size()), Qt::WindingFill);
}

void StackBlur(QImage &image, QRect rect, int radius)
{
    // An empty selection (also one of negative size, which intersected() would turn around)
    // blurs nothing.
    if (rect.isEmpty()) {
        return;
    }
    rect = rect.intersected(image.rect());
    if (rect.isEmpty()) {
        return;
    }
    radius = std::clamp(radius, 0, kMaxRadius);
    const QImage::Format format = image.format();
    const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_ARGB32_Premultiplied;
    if (!direct) {
        image = image.convertToFormat(QImage::Format_ARGB32);
    }

    const int w = rect.width();
    const int h = rect.height();
    std::vector<quint8> pixels(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(image.constScanLine(rect.top() + y)) + rect.left();
        quint8 *dst = pixels.data() + size_t(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = quint8(qRed(src[x]));
            dst[3 * x + 1] = quint8(qGreen(src[x]));
            dst[3 * x + 2] = quint8(qBlue(src[x]));
        }
    }

    if (radius > 0) {
        const quint32 mul = Tables().mul[radius];
        const quint32 shift = Tables().shift[radius];
        std::vector<quint8> stack(size_t(2 * radius + 1) * 3);
        for (int y = 0; y < h; ++y) {
            BlurLine(pixels.data() + size_t(y) * w * 3, w, 3, radius, mul, shift, stack.data());
        }
        for (int x = 0; x < w; ++x) {
            BlurLine(pixels.data() + size_t(x) * 3, h, w * 3, radius, mul, shift, stack.data());
        }
    }

    for (int y = 0; y < h; ++y) {
        QRgb *dst = reinterpret_cast<QRgb *>(image.scanLine(rect.top() + y)) + rect.left();
        const quint8 *src = pixels.data() + size_t(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            dst[x] = qRgba(src[3 * x], src[3 * x + 1], src[3 * x + 2], 255);
        }
    }
    if (!direct) {
        image = image.convertToFormat(format);
    }
}
