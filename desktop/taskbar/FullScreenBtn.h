#pragma once
// The full-screen button: its click switches the main window into or out of full screen; the
// main window sets its checked state (signals blocked) whenever its own state changes. GUI
// thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class FullScreenBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit FullScreenBtn(QWidget *parent);

public slots:
    void SlotClicked(bool checked) override;
    void SlotReset();
};
