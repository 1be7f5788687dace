#pragma once
// The taskbar's main-menu button: its checked state shows the main menu pop-up, whose app wall
// it builds and clears and whose entries it filters by the taskbar's filter field. The pop-up is
// made when first needed (the app wall at sign-in, a check, a filter, a lookup), not with the
// taskbar. GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class MainMenu;
class ScreenBase;

class MainMenuBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    MainMenuBtn(QWidget *parent, ScreenBase *screen);

    void CreateAppWall();
    void RemoveAppWall();
    MainMenu *GetMainMenu() const;

public slots:
    void SlotSetFilterKeyword(const QString &strKeyword);

private:
    ScreenBase *m_screen = nullptr;
};
