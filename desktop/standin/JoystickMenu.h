#pragma once
// Stand-in: the joystick pop-up listing the plugged joysticks (joystick control layer). Replaced by
// that layer's class; until then an empty pop-up anchored to its taskbar button. GUI thread
// only.

#include "widget/BorvFloatMenu.h"

class ScreenBase;

class JoystickMenu : public BorvFloatMenu
{
public:
    // Checking the button does not show the menu: the button decides.
    JoystickMenu(QWidget *, ScreenBase *) : BorvFloatMenu(nullptr) { setFixedSize(240, 120); }
};
