#pragma once
// Which control of the recording player is visible and enabled in which state: one function of
// the play state, the playlist position, the item's kind, duration and sound, the view mode and
// the user's download privilege, so that the table can be checked row by row without a window.
// Static members only; any thread (the privilege test is handed in).

#include <functional>

struct RecControlInput
{
    int state = 0;          // RecPlayState::STATE
    int curRow = -1;
    int rowCount = 0;
    int eventType = 0;      // REC_EVENT_TYPE of the current item
    int eventId = 0;
    int durationSec = 0;
    bool hasAudio = false;
    int viewMode = 0;
    bool oneScreen = true;
};

struct RecControlState
{
    bool playVisible = false, playEnabled = false;
    bool frameVisible = false, frameEnabled = false;
    bool pauseVisible = false, pauseEnabled = false;
    bool directionVisible = false, directionEnabled = false;
    bool prevEnabled = false, nextEnabled = false;
    bool audioEnabled = false;
    bool downloadEnabled = false;
    bool sliderEnabled = false;
    bool settingsVisible = false;
    bool sliceVisible = false, sliceEnabled = false;
    bool imageEnhanceVisible = false;
    bool doubleClickEnabled = false;
    bool bookmarkEnabled = false;
    bool badgesVisible = false;
};

class RecControlRules
{
public:
    // The privilege operation that downloads an item of a kind: 65 analytics results, 57
    // transactions, 3 the rest.
    static int DownloadOperation(int eventType);
    static RecControlState Compute(const RecControlInput &in, const std::function<bool(int)> &operAllowed);
};
