#pragma once
// Stand-in: the personal-settings pop-up menu (client settings, personal options and self-update layer).
// Replaced by that layer's class; until then an empty pop-up anchored to its taskbar button. GUI thread only.

#include "widget/BorvFloatMenu.h"

class ScreenBase;

class OptionMenu : public BorvFloatMenu
{
public:
    OptionMenu(QWidget *button, ScreenBase *) : BorvFloatMenu(button) { setFixedSize(240, 120); }
};
