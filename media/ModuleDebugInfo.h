#pragma once
// Checkpoint of a module call: where a module last was and since when, so that a call that
// hangs can be found and logged.
#include <functional>

class ModuleDebugInfo
{
public:
    using Clock = std::function<long()>;  // seconds

    ModuleDebugInfo();
    // Tests replace the wall clock.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    void RecordStart(const char *file, const char *function, int line);
    void RecordStop(const char *file, const char *function, int line);
    void SetFinalLine(const char *file, const char *function, int line);
    // True when at least that many seconds lie between now and the last record.
    bool IsOverTime(long seconds) const;
    bool IsRecording() const { return m_startTime != 0; }
    // Writes the last checkpoint to the journal, when one exists.
    void LogLastLine() const;
    // Seconds since the recorded start (0 when not recording). A call still running after a
    // minute is taken as halted: its checkpoint is logged once.
    long TestHalt();

    const char *File() const { return m_file; }
    const char *Function() const { return m_function; }
    int Line() const { return m_line; }

private:
    void Record(const char *file, const char *function, int line);

    Clock m_clock;
    const char *m_file = nullptr;
    const char *m_function = nullptr;
    int m_line = 0;
    long m_lastTime = 0;
    long m_startTime = 0;
    bool m_haltLogged = false;
};
