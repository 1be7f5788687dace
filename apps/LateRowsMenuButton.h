#pragma once
// A kit drop-down button whose window leaves some of its rows (nested menus and their ticks,
// which nobody sees before the menu opens) to a maker run when the menu is first made, right
// after it and before it opens (BorvMenuButton::SetLateRows); until then the menu counts as
// holding rows. The view menus of the user, camera and archiving lists are made so. GUI thread
// only.

#include "widget/BorvMenuButton.h"

class LateRowsMenuButton : public BorvMenuButton
{
public:
    using BorvMenuButton::BorvMenuButton;
    using BorvMenuButton::SetLateRows;
};
