#pragma once
// The time source of the idle-task scheduler: a monotonic millisecond count. The scheduler
// measures idle time, the input guard and wake-up delays against it, so tests can hand in a clock
// they advance by hand. Any thread may read it; the scheduler reads it on the GUI thread only.

#include <QtGlobal>

class IdleClock
{
public:
    virtual ~IdleClock() = default;
    // Milliseconds since an arbitrary fixed start; never goes back.
    virtual qint64 NowMs() const = 0;
};
