#pragma once
// The client-settings button: its checked state shows the client settings menu; a client
// update announced by the task-queue manager puts a dot on its icon and marks the menu's update
// entry. GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class VtrycSettingBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit VtrycSettingBtn(QWidget *parent);

public slots:
    void SlotSetSettingMenuNewUpdate(bool blHasUpdate);
};
