#pragma once
// A thin divider between groups of taskbar buttons: no tooltip, arrow cursor, no action. GUI
// thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class DividerBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit DividerBtn(QWidget *parent);
};
