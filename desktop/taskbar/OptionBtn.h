#pragma once
// Taskbar button whose checked state shows the personal-settings menu below it. Visible while
// signed in (the button panel decides). The menu is made when the button is first checked (or
// asked for), so start-up does not build it; it reads the signed-in user then. GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class OptionMenu;
class ScreenBase;

class OptionBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit OptionBtn(QWidget *parent);

    // The menu, made on the first call.
    OptionMenu *GetMenu();

private:
    ScreenBase *m_screen = nullptr;
};
