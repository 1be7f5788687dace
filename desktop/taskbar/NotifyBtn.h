#pragma once
// The notification button: its checked state shows the notification centre, which LinkTaskPanel
// binds to it (the centre's badge signal drives the button's number badge). A client that runs
// one app stand-alone has no centre. Visible while signed in (the button panel decides). GUI
// thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class ScreenBase;

class NotifyBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit NotifyBtn(QWidget *parent);

    void LinkTaskPanel(ScreenBase *screen);
};
