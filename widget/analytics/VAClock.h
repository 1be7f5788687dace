#pragma once
// The timers of the analytics services (task cache reload, stream keep-alive and reopening): a
// one-shot call after a delay on the caller's thread, cancelled by id or when its context object
// is destroyed. The process uses Qt timers; a test installs a clock of its own (SetInstance) that
// fires only when the test moves it on, so that five minutes or a 30 s back-off take no time.
// GUI thread only.

#include <functional>

class QObject;

class VAClock
{
public:
    virtual ~VAClock() = default;

    // Calls fn once, ms from now, unless cancelled first or context is gone; an id above 0.
    virtual int Schedule(QObject *context, int ms, std::function<void()> fn) = 0;
    // Forgets a pending call; an unknown or 0 id changes nothing.
    virtual void Cancel(int id) = 0;

    // The clock in force: the installed one, else the process's Qt timers.
    static VAClock *Instance();
    // Installs a clock (null restores the Qt timers); the caller keeps it alive while installed.
    static void SetInstance(VAClock *clock);
};
