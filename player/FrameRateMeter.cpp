/*
 * Measures the rate span by span, the picture that closes one span opening the next.
 */
#include "player/FrameRateMeter.h"

#include <cmath>

bool FrameRateMeter::Count(qint64 pts)
{
    if (m_frames == 0 || pts < m_firstPts) {
        m_firstPts = pts;
        m_frames = 1;
        return false;
    }
    ++m_frames;
    const qint64 span = pts - m_firstPts;
    if (span < kSpanMs) {
        return false;
    }
    // Intervals count, not pictures: 51 pictures over 2000 ms give 50 * 1000 / 2000 = 25.
    const int fps = static_cast<int>(std::lround((m_frames - 1) * 1000.0 / span));
    m_firstPts = pts;
    m_frames = 1;
    if (fps == m_fps) {
        return false;
    }
    m_fps = fps;
    return true;
}

void FrameRateMeter::Reset()
{
    m_frames = 0;
    m_fps = 0;
}
