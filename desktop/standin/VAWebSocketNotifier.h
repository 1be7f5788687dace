#pragma once
// Stand-in: the push channel of the analytics tasks (create and free only). Replaced by the video analytics
// tasks layer; until then it is created and freed and does nothing. GUI thread only.

#include "desktop/standin/StandInSingleton.h"

class VAWebSocketNotifier : public StandInSingleton<VAWebSocketNotifier>
{
    friend class StandInSingleton<VAWebSocketNotifier>;
};
