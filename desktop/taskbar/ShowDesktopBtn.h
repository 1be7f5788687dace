#pragma once
// The left-most taskbar button: not checkable; a click clears the desktop (the window manager's
// show desktop, which brings the windows back on the next click). GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class ShowDesktopBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit ShowDesktopBtn(QWidget *parent);

public slots:
    void SlotClicked(bool checked) override;
};
