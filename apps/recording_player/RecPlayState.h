#pragma once
// The play state of a recording player window and its flag, kept as a transition table: every
// change of state goes through Apply with one of the events below, and an event that has no row
// for the current state leaves everything as it is.
//
//   from      event                                  to
//   any       the validity check failed              0 nothing playable
//   any       the validity check passed              1 starting
//   1         every requested player has started     2 playing
//   2         pause                                  3 paused
//   3         resume                                 2 playing
//   2, 3      a seek succeeded                       2 playing
//   any       stop                                   4 stopped
//
// The multi-view-started flag (the four views of a time-slicing or fisheye start have been
// started for the current item) is set by the multi-view start and cleared by every stop. The
// periodic tick acts only in states 2 and 3. A value type; GUI thread.

class RecPlayState
{
public:
    enum STATE : int
    {
        NOTHING = 0,
        STARTING = 1,
        PLAYING = 2,
        PAUSED = 3,
        STOPPED = 4,
    };
    enum EVENT : int
    {
        CHECK_FAILED = 0,
        CHECK_PASSED,
        ALL_STARTED,
        PAUSE,
        RESUME,
        SEEK_DONE,
        STOP,
        MULTI_VIEW_STARTED,
    };

    // The state an event leads to from a state; from itself when the table has no such row.
    static int Next(int from, EVENT event);
    static bool TickActs(int state) { return state == PLAYING || state == PAUSED; }
    static const char *EventName(EVENT event);

    // Applies one event; true when the state or the flag changed.
    bool Apply(EVENT event);
    int Get() const { return m_state; }
    bool IsMultiViewStarted() const { return m_multiViewStarted; }

private:
    int m_state = NOTHING;
    bool m_multiViewStarted = false;
};
