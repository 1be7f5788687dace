#pragma once
// How many things of a pool to keep once a burst is over: the most in use at once, counted in
// windows of a second. A pool tells it, at every take, the time and how many are in use before
// the take (Turn) and after it (Note). Turn answers -1 while a window runs; at the first take past
// a window it answers the most in use at once over that window and the one before, and a new
// window starts. The pool then frees its idle things beyond that number: a burst's extra ones go
// two to three seconds after it, while steady use, whose peak is the same window after window,
// keeps all it takes (remembering two windows, a peak that one window happens to miss frees
// nothing that the next take would make again).
//
// Not locked: the pool calls it under its own lock.

#include <cstdint>

class PeakInUse
{
public:
    static constexpr int64_t kWindowUs = 1000000;

    // Before a take at `nowUs` (µs of a steady clock), with `inUse` in use: -1, or how many to keep.
    int Turn(int64_t nowUs, int inUse);
    // After a take, with `inUse` in use.
    void Note(int inUse)
    {
        if (inUse > m_peak) {
            m_peak = inUse;
        }
    }

private:
    int m_peak = 0;
    int m_lastPeak = 0;
    int64_t m_windowStartUs = 0;
    bool m_started = false;
};
