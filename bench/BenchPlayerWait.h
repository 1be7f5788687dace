#pragma once
// Waiting for the players of a live or playback benchmark: the event loop run until a test holds
// (checked every 5 ms, at most 20 s), the engine's jobs ended and the closed players deleted
// between rounds, and the process's CPU time. GUI thread only.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <ctime>
#include <functional>

#include "player/FunctionBase.h"

// Runs the event loop (sleeping between 5 ms checks) until the test holds or 20 s passed since the
// timer started: the milliseconds since then.
template <class Test>
double WaitMs(const QElapsedTimer &timer, Test test)
{
    QEventLoop wait;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &wait, [&] {
        if (test() || timer.elapsed() >= 20000) {
            wait.quit();
        }
    });
    check.start(5);
    wait.exec();
    return timer.nsecsElapsed() / 1e6;
}

// Runs the event loop until the test holds, for ms at most: whether it holds.
inline bool WaitFor(const std::function<bool()> &test, int ms)
{
    QElapsedTimer timer;
    timer.start();
    WaitMs(timer, [&] { return test() || timer.elapsed() >= ms; });
    return test();
}

// Ends the engine's jobs, runs the events they posted and deletes the objects closed for deletion.
inline void Settle()
{
    FunctionBase::WaitForAllJobs();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The process's CPU time, every thread's, in milliseconds.
inline double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
