#pragma once
// Drawn scenes of the line-detector tests: a grey picture with a white square, and the points of
// a straight motion.

#include <QImage>
#include <QList>
#include <QPoint>

#include <algorithm>

#include "media/VideoFrameQt.h"

namespace DetectorScene {

// The grey scene with a white square of `side` pixels centred on `centre` (none for a null point).
inline VideoFrameQt Scene(QPoint centre, int side, QSize size, QRgb base = qRgb(100, 100, 100))
{
    VideoFrameQt frame;
    frame.m_image = QImage(size, QImage::Format_RGB32);
    frame.m_image.fill(base);
    if (!centre.isNull()) {
        const QRect square(centre.x() - side / 2, centre.y() - side / 2, side, side);
        for (int y = std::max(0, square.top()); y <= std::min(size.height() - 1, square.bottom()); ++y) {
            for (int x = std::max(0, square.left()); x <= std::min(size.width() - 1, square.right()); ++x) {
                frame.m_image.setPixel(x, y, qRgb(255, 255, 255));
            }
        }
    }
    return frame;
}

// From `from` to `to` in `steps` equal steps (both ends included).
inline QList<QPoint> Line(QPoint from, QPoint to, int steps)
{
    QList<QPoint> points;
    for (int i = 0; i <= steps; ++i) {
        points << from + (to - from) * i / steps;
    }
    return points;
}

}  // namespace DetectorScene
