#pragma once
// Stand-in: the joystick controller (create and free only). Replaced by the joystick control layer; until
// then it is created and freed and does nothing but tell whether the stand-in worker has a joystick
// plugged. GUI thread only.

#include "desktop/standin/JoystickWorker.h"
#include "desktop/standin/StandInSingleton.h"

class JoystickController : public StandInSingleton<JoystickController>
{
    friend class StandInSingleton<JoystickController>;

public:
    static bool IsJoystickPlugged() { return JoystickWorker::GetInstance()->IsPlugged(); }
};
