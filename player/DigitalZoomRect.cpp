/*
 * Keeps the crop as inclusive edges, so a side is right - left + 1. SetLevel and Move can push it
 * past the grid, and Fit has to follow them to bring it back.
 */
#include "player/DigitalZoomRect.h"

#include <QtGlobal>

bool DigitalZoomRect::SetLevel(int level)
{
    if (level == m_level) {
        return false;
    }
    // Level 8 gives 4096 / 2 = 2048: from 0 to 4095 the centre is 2047 and the edges become 1024
    // and 3071.
    const int span = static_cast<int>(4096 / (level * 0.25));
    const int cx = (m_left + m_right) / 2;
    const int cy = (m_top + m_bottom) / 2;
    m_left = cx - (span - 1) / 2;
    m_right = m_left + span - 1;
    m_top = cy - (span - 1) / 2;
    m_bottom = m_top + span - 1;
    m_level = level;
    return true;
}

bool DigitalZoomRect::Move(QPoint move, QSize widget)
{
    if (move.isNull()) {
        return false;
    }
    const int w = qMax(1, widget.width());
    const int h = qMax(1, widget.height());
    // Multiplied before the integer division: 10 pixels at span 2048 in a 640 wide widget give 32.
    const int dx = move.x() * (m_right - m_left + 1) / w;
    const int dy = move.y() * (m_bottom - m_top + 1) / h;
    m_left += dx;
    m_right += dx;
    m_top += dy;
    m_bottom += dy;
    return true;
}

void DigitalZoomRect::Fit()
{
    auto fit = [](int &low, int &high) {
        if (low < 0) {
            high -= low;
            low = 0;
        } else if (high > kCropMax) {
            low -= high - kCropMax;
            high = kCropMax;
        }
    };
    fit(m_left, m_right);
    fit(m_top, m_bottom);
}
