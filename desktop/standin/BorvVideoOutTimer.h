#pragma once
// Stand-in: the shared repaint timer of video output (create and free only). Replaced by the player and view
// cells layer; until then it is created and freed and does nothing. GUI thread only.

#include "desktop/standin/StandInSingleton.h"

class BorvVideoOutTimer : public StandInSingleton<BorvVideoOutTimer>
{
    friend class StandInSingleton<BorvVideoOutTimer>;
};
