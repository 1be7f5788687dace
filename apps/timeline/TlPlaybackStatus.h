#pragma once
// The state of the timeline's playback as its buttons show it: playing (pause and the two
// directions shown), paused (play and the frame steps shown, the steps enabled) or stopped
// (play shown, nothing open). TlPlaybackController::SetStatus is the one place it changes; the
// playback panel shows what it was told last.

enum TIMELINE_STATUS : int
{
    TL_STATUS_PLAYING = 0,
    TL_STATUS_PAUSED = 1,
    TL_STATUS_STOPPED = 2,
};
