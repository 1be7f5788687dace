/*
 * Looks up state changes in a constant table. Apply is the one method that changes the object: it
 * sends state events through Next, which takes the first row that fits, and handles the multi-view
 * flag itself.
 */
#include "apps/recording_player/RecPlayState.h"

namespace RecPlayStateFile {

// Lies outside the STATE values 0 to 4, so it cannot be mistaken for a state.
constexpr int kAny = -1;

struct Row
{
    int from;  // a state, or kAny
    // Here kAny means that there is no second state, not that every state fits; Covers tests for
    // it before comparing.
    int from2;  // a second state the row also covers, or kAny
    RecPlayState::EVENT event;
    int to;
};

// The table of the header, in its order.
const Row kTable[] = {
    {kAny, kAny, RecPlayState::CHECK_FAILED, RecPlayState::NOTHING},
    {kAny, kAny, RecPlayState::CHECK_PASSED, RecPlayState::STARTING},
    {RecPlayState::STARTING, kAny, RecPlayState::ALL_STARTED, RecPlayState::PLAYING},
    {RecPlayState::PLAYING, kAny, RecPlayState::PAUSE, RecPlayState::PAUSED},
    {RecPlayState::PAUSED, kAny, RecPlayState::RESUME, RecPlayState::PLAYING},
    {RecPlayState::PLAYING, RecPlayState::PAUSED, RecPlayState::SEEK_DONE, RecPlayState::PLAYING},
    {kAny, kAny, RecPlayState::STOP, RecPlayState::STOPPED},
};

bool Covers(const Row &row, int state)
{
    if (row.from == kAny) {
        return true;
    }
    return row.from == state || (row.from2 != kAny && row.from2 == state);
}

}  // namespace RecPlayStateFile
using namespace RecPlayStateFile;

int RecPlayState::Next(int from, EVENT event)
{
    for (const Row &row : kTable) {
        if (row.event == event && Covers(row, from)) {
            return row.to;
        }
    }
    // An event without a fitting row is no error: PAUSE in STARTING, for example, leaves STARTING.
    return from;
}

const char *RecPlayState::EventName(EVENT event)
{
    switch (event) {
    case CHECK_FAILED:
        return "check failed";
    case CHECK_PASSED:
        return "check passed";
    case ALL_STARTED:
        return "all started";
    case PAUSE:
        return "pause";
    case RESUME:
        return "resume";
    case SEEK_DONE:
        return "seek done";
    case STOP:
        return "stop";
    case MULTI_VIEW_STARTED:
        return "multi-view started";
    }
    // Reached by a number cast to EVENT that matches no enumerator.
    return "?";
}

bool RecPlayState::Apply(EVENT event)
{
    const int before = m_state;
    const bool flagBefore = m_multiViewStarted;
    // This event has no table row, as it touches the flag and leaves the state alone.
    if (event == MULTI_VIEW_STARTED) {
        m_multiViewStarted = true;
    } else {
        m_state = Next(m_state, event);
        if (event == STOP) {
            m_multiViewStarted = false;
        }
    }
    // A seek done while PLAYING returns false, one done while PAUSED returns true. A repeated STOP
    // returns false once the flag is clear.
    return before != m_state || flagBefore != m_multiViewStarted;
}
