#pragma once
// The recording player's choices between items and view modes, kept apart from the window so
// that they can be checked row by row: whether an item can play or first needs its header
// flushed, which request flushes it, which view mode an item opens in and which one the screen
// button switches to, which row plays next when all repeat, whether a repeat tries the next
// row, and how fast the previous and next buttons may be pressed again. Rows are playlist rows,
// times wall-clock milliseconds.
// Static members only; any thread.

#include <QString>
#include <QtGlobal>

#include "player/BorvPlayerDefs.h"

class RecPlayRules
{
public:
    // The presses of previous or next closer than this to the last one are ignored.
    static constexpr int kNavDebounceMs = 1000;

    struct PlayCheck
    {
        bool playable = false;
        // Not playable: whether the header is to be flushed first, and the mask meanwhile.
        bool flush = false;
        MASK_HINT_TYPE mask = MASK_NONE;
    };
    // No item: nothing to play; an item marked deleted says so; one still recording whose header
    // is not flushed waits for the flush (archiving).
    static PlayCheck CheckItem(bool hasItem, bool markedDeleted, bool recording, bool flushed);

    struct FlushRequest
    {
        bool valid = false;  // a kind that has no flush
        QString api;
        int version = 1;
        bool retrieved = false;  // asks with "isRetrieved"
    };
    static FlushRequest FlushRequestOf(int eventType);

    // The view mode (RecPlaybackMath::VIEW_MODE) an item opens in: an analytics item in one
    // view, a sliced one when slicing is on, a fisheye one as its regions unless it was played
    // from the event log, the rest in one view.
    static int DefaultViewMode(bool analytics, bool sliceChecked, bool fisheye, bool fromEventLog);
    // The screen button of a fisheye item: back to one view from any other mode, else to
    // slicing when it is on, else to the regions.
    static int ScreenModeAfterToggle(int viewMode, bool sliceChecked);

    // Repeat all: the row after the current one, the first after the last; -1 in an empty list.
    static int NextRepeatRow(int curRow, int rowCount);
    // Repeat all retries the next row when the current one cannot play, once round the list at
    // most and never while its header is being flushed.
    static bool RetriesNextRow(bool repeatAll, bool hasItem, bool flushing, int retryRound, int rowCount);
    // Whether a press of previous or next at `now` counts, the last one at `last`
    // (std::numeric_limits<qint64>::min() for none).
    static bool IsNavPressTaken(qint64 last, qint64 now);
};
