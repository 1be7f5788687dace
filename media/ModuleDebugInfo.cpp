/*
 * Stores the latest checkpoint of a call and its start time, from which a polling caller learns
 * how long the call has been running.
 */
#include "media/ModuleDebugInfo.h"

#include <ctime>

#include "core/JournalSender.h"

namespace ModuleDebugInfoImpl {
constexpr long kHaltSeconds = 60;
long WallSeconds()
{
    return static_cast<long>(std::time(nullptr));
}
}  // namespace ModuleDebugInfoImpl

ModuleDebugInfo::ModuleDebugInfo() : m_clock(ModuleDebugInfoImpl::WallSeconds)
{
}

void ModuleDebugInfo::Record(const char *file, const char *function, int line)
{
    // The pointers are kept, not the text, so the strings must outlive this object, as literals
    // do.
    m_file = file;
    m_function = function;
    m_line = line;
    m_lastTime = m_clock();
}

void ModuleDebugInfo::RecordStart(const char *file, const char *function, int line)
{
    Record(file, function, line);
    m_startTime = m_lastTime;
    m_haltLogged = false;
}

void ModuleDebugInfo::RecordStop(const char *file, const char *function, int line)
{
    Record(file, function, line);
    // Zero means not recording, so TestHalt returns 0 from here on, while the checkpoint stays
    // available to LogLastLine.
    m_startTime = 0;
}

void ModuleDebugInfo::SetFinalLine(const char *file, const char *function, int line)
{
    Record(file, function, line);
}

bool ModuleDebugInfo::IsOverTime(long seconds) const
{
    return m_clock() - m_lastTime >= seconds;
}

void ModuleDebugInfo::LogLastLine() const
{
    if (!m_file || !m_function)
        return;
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "LogLastLine [%s][%s][%d][%ld]", m_file, m_function, m_line,
             m_lastTime);
}

long ModuleDebugInfo::TestHalt()
{
    if (!IsRecording())
        return 0;
    const long elapsed = m_clock() - m_startTime;
    // With a start at 1000, a test at 1060 logs the checkpoint and one at 1075 just returns 75;
    // the next RecordStart allows a new log.
    if (elapsed >= ModuleDebugInfoImpl::kHaltSeconds && !m_haltLogged) {
        m_haltLogged = true;
        LogLastLine();
    }
    return elapsed;
}
