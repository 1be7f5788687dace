#pragma once
// The frame rate a player cell shows for its stream, counted from the pictures' own time stamps
// over at least kSpanMs of them, so that jitter on the way to the cell does not count; a time
// stamp that goes back (a restarted stream) starts the count over. The rate shown changes only
// at the end of a span. Any thread, one at a time (the widget counts on the GUI thread).

#include <QtGlobal>

class FrameRateMeter
{
public:
    static constexpr int kSpanMs = 2000;

    // Counts a picture of time stamp `pts` (ms): true when the rate shown changed with it.
    bool Count(qint64 pts);
    // Frames per second, 0 until a span was counted.
    int Fps() const { return m_fps; }
    // Forgets the count and the rate.
    void Reset();

private:
    qint64 m_firstPts = 0;
    int m_frames = 0;
    int m_fps = 0;
};
