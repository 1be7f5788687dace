#pragma once
// The user list's view menu button: a kit drop-down button whose rows (the category and sort
// sub-menus and their ticks) are made by the list when the menu is first made, right after it
// and before it opens (BorvMenuButton::SetLateRows); until then the menu counts as holding rows.
// GUI thread only.

#include <functional>

#include "widget/BorvMenuButton.h"

class UserViewMenuButton : public BorvMenuButton
{
public:
    using BorvMenuButton::BorvMenuButton;
    using BorvMenuButton::SetLateRows;
};
