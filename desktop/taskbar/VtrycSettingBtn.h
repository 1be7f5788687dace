#pragma once
// The client-settings button: its checked state shows the client settings menu; a client
// update announced by the task-queue manager puts a dot on its icon and marks the menu's update
// entry. The menu is made when the button is first checked (or asked for), so start-up does not
// build it: it takes the update mark it missed then. GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class ScreenBase;
class VtrycSettingMenu;

class VtrycSettingBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit VtrycSettingBtn(QWidget *parent);

    // The menu, made on the first call.
    VtrycSettingMenu *GetMenu();

public slots:
    void SlotSetSettingMenuNewUpdate(bool blHasUpdate);

private:
    ScreenBase *m_screen = nullptr;
    bool m_hasUpdate = false;
};
