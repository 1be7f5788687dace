#pragma once
// Stand-in: the search pop-up (taskbar, main menu, shortcuts and desktop widgets layer). Replaced by
// that layer's class; until then an empty pop-up anchored to its taskbar button. GUI thread
// only.

#include "widget/BorvFloatMenu.h"

class ScreenBase;

class SearchBox : public BorvFloatMenu
{
public:
    SearchBox(QWidget *button, ScreenBase *) : BorvFloatMenu(button) { setFixedSize(240, 120); }
};
