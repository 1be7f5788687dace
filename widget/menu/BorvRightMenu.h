#pragma once
// The nested menu of a BorvRightMenuButton row: a BorvMenu that opens to the right of its row,
// top-aligned with it and overlapping it by the skin's margin, or to its left when the desktop
// of the row's screen has no room at the right; it is kept inside that desktop vertically.
// GUI thread only.

#include "widget/menu/BorvMenu.h"

class BorvRightMenu : public BorvMenu
{
    Q_OBJECT
public:
    explicit BorvRightMenu(QWidget *dependent);

    void AdjustPos() override;
};
