#pragma once
// The on-screen mark that the joystick steers this cell. GUI thread only.

#include "player/view/SmallOsdIndicator.h"

class JoystickIndicator : public SmallOsdIndicator
{
    Q_OBJECT
public:
    explicit JoystickIndicator(QWidget *parent) : SmallOsdIndicator(parent) {}
};
