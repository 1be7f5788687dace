#pragma once
// Base of the pop-up panels that taskbar buttons open (notification centre, option and
// client-settings menus ...): a floating menu bound to the button that opens it, placed right
// below that button and kept inside its screen's desktop area, retranslated with the client.
//
// Placement (AdjustPos, each time the panel shows): the anchor button's bottom-left corner in the
// panel's parent; in stand-alone app mode the top is the window header's height instead. x is
// clamped so that the right edge stays inside the screen's desktop area, and then so that the
// left edge does; y is never clamped. Without an anchor button or a screen the panel stays where
// it is. GUI thread only.

#include "widget/menu/BorvFloatMenu.h"

class ScreenBaseIf;

class TaskbarFloatPanel : public BorvFloatMenu
{
    Q_OBJECT
public:
    TaskbarFloatPanel(QWidget *dependent, ScreenBaseIf *screen);

    void AdjustPos() override;
    void SetScreen(ScreenBaseIf *screen) { m_screen = screen; }
    ScreenBaseIf *GetScreen() const { return m_screen; }

public slots:
    virtual void RetranslateUi() {}

private:
    ScreenBaseIf *m_screen = nullptr;
};
