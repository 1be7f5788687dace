/*
 * Works out which content lines to add or clear as the play position moves. Reset loads a
 * transaction; each Advance then returns only the difference from the previous call, tracked in
 * m_shown.
 */
#include "apps/transactions/Player/TransTextStepper.h"

#include <limits>

#include "core/VTRYJson.h"

int TransTextStepper::TimeOf(const Json::Value &line)
{
    if (!line.isObject())
        return 0;
    const long long seconds = JsonIn(line, "tmstmp", 0LL);
    // A time that does not fit an int counts as 0 instead of being cut to a wrong value.
    if (seconds < std::numeric_limits<int>::min() || seconds > std::numeric_limits<int>::max())
        return 0;
    return int(seconds);
}

void TransTextStepper::Reset(const Json::Value &content, int displayMode, int startTime)
{
    m_lines.clear();
    if (content.isArray()) {
        for (const Json::Value &line : content)
            m_lines.push_back(line);
    }
    m_mode = displayMode;
    m_start = startTime;
    // The last line in array order, not the largest time.
    m_lastLine = m_lines.empty() ? 0 : TimeOf(m_lines.back());
    m_shown = 0;
}

TransTextStepper::Step TransTextStepper::Advance(int elapsed)
{
    Step step;
    // Added as 64-bit, so a large start time cannot overflow. With start 100 and lines at 100, 103
    // and 110, elapsed 5 gives 105 and shows two lines; going back to elapsed 1 gives 101, below
    // 103, so the text is cleared and the first line returned again.
    const long long target = m_mode == kSyncMode ? (long long)m_start + elapsed : m_lastLine;
    if (m_shown > 0 && target < TimeOf(m_lines[size_t(m_shown - 1)])) {
        step.clear = true;
        m_shown = 0;
    }
    while (m_shown < int(m_lines.size()) && target >= TimeOf(m_lines[size_t(m_shown)])) {
        step.lines.append(m_lines[size_t(m_shown)]);
        ++m_shown;
    }
    return step;
}
