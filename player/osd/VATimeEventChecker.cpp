#include "player/osd/VATimeEventChecker.h"

bool VATimeEventChecker::SetActivate(int frameId, bool on)
{
    if (on) {
        const bool changed = !m_active;
        m_active = true;
        m_start = frameId;
        return changed;
    }
    if (!m_active) {
        return false;
    }
    // Differences in 64 bits: frame ids of hostile results may lie anywhere in the int range.
    const long long elapsed = static_cast<long long>(frameId) - m_start;
    if (elapsed >= 0 && elapsed <= m_hold) {
        return false;
    }
    Reset();
    return true;
}

void VATimeEventChecker::Reset()
{
    m_active = false;
    m_start = 0;
}
