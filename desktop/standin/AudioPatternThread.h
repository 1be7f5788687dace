#pragma once
// Stand-in: the audio-pattern thread (create and free only). Replaced by the client audio layer; until then
// it is created and freed and does nothing. GUI thread only.

#include "desktop/standin/StandInSingleton.h"

class AudioPatternThread : public StandInSingleton<AudioPatternThread>
{
    friend class StandInSingleton<AudioPatternThread>;
};
