#pragma once
// Stand-in: the app signaller (create and free only). Replaced by the window manager, app registry and
// desktop layer; until then it is created and freed and does nothing. GUI thread only.

#include "desktop/standin/StandInSingleton.h"

class AppSignaler : public StandInSingleton<AppSignaler>
{
    friend class StandInSingleton<AppSignaler>;
};
