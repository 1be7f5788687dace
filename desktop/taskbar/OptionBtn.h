#pragma once
// Taskbar button whose checked state shows the personal-settings menu below it. Visible while signed in (the
// button panel decides). GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class OptionBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit OptionBtn(QWidget *parent);
};
