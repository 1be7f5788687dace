/*
 * Works in integer arithmetic on the raw 32-bit scan lines of the stored picture. The frame
 * counter selects the phase: WarmUp takes frames while it is below five, and SlowUpdate counts on
 * from there without falling back into warm-up.
 */
#include "player/analysis/ObjectBackground.h"

#include <algorithm>

bool ObjectBackground::WarmUp(const QImage &analysis)
{
    if (m_frameCount >= kWarmUpFrames) {
        return false;
    }
    if (m_frameCount == 0 || m_image.size() != analysis.size()) {
        m_image = QImage(analysis.size(), QImage::Format_RGB32);
        m_image.fill(qRgb(0, 0, 0));
    }
    for (int y = 0; y < analysis.height(); ++y) {
        const uchar *a = analysis.constScanLine(y);
        uchar *b = m_image.scanLine(y);
        for (int x = 0; x < analysis.width(); ++x, a += 4, b += 4) {
            // Dividing before adding keeps the five-frame sum within a byte (5 * 51 = 255) but
            // drops remainders: five frames of 204 give 200.
            b[0] = static_cast<uchar>(b[0] + a[0] / 5);
            b[1] = static_cast<uchar>(b[1] + a[1] / 5);
            b[2] = static_cast<uchar>(b[2] + a[2] / 5);
        }
    }
    ++m_frameCount;
    return true;
}

void ObjectBackground::SlowUpdate(const QImage &analysis, int limit)
{
    if (m_frameCount > limit) {
        UpdateBackground(m_image, analysis);
        // Resets to 6, above the warm-up count, so learning does not start again. With a limit of
        // 10 the counter climbs from 6 to 11 and then steps, one creep every sixth call.
        m_frameCount = kWarmUpFrames + 1;
    } else {
        ++m_frameCount;
    }
}

void ObjectBackground::Absorb(const QImage &analysis, const QRect &box)
{
    if (m_image.size() != analysis.size()) {
        return;
    }
    // Clipping keeps the row copies inside both pictures.
    const QRect inside = box.intersected(m_image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *a = analysis.constScanLine(y) + inside.left() * 4;
        uchar *b = m_image.scanLine(y) + inside.left() * 4;
        std::copy(a, a + inside.width() * 4, b);
    }
}

void ObjectBackground::UpdateBackground(QImage &background, const QImage &analysis)
{
    if (background.size() != analysis.size() || background.depth() != 32 || analysis.depth() != 32) {
        return;
    }
    for (int y = 0; y < analysis.height(); ++y) {
        const uchar *a = analysis.constScanLine(y);
        uchar *b = background.scanLine(y);
        for (int x = 0; x < analysis.width() * 4; ++x) {
            if ((x & 3) == 3) {
                continue;
            }
            if (b[x] < a[x]) {
                ++b[x];
            } else if (b[x] > a[x]) {
                --b[x];
            }
        }
    }
}
