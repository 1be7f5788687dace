/*
 * Closes a window at the first take a second or more after its start, seeding the next peak with
 * what is still in use.
 */
#include "core/PeakInUse.h"

#include <algorithm>

int PeakInUse::Turn(int64_t nowUs, int inUse)
{
    if (!m_started) {
        m_started = true;
        m_windowStartUs = nowUs;
        return -1;
    }
    if (nowUs - m_windowStartUs < kWindowUs) {
        return -1;
    }
    const int keep = std::max(m_peak, m_lastPeak);
    m_lastPeak = m_peak;
    m_peak = inUse;
    m_windowStartUs = nowUs;
    return keep;
}
