#pragma once
// The pop-up menu of the taskbar's personal-settings button: the signed-in user's name as its
// title (the session's "user", refreshed at every sign-in), "Personal", which opens the personal
// options app on the menu's screen, and "Logout", which asks the main dialog to sign out as if the
// user chose it. A click on an entry hides the menu first. Choosing "Personal" unchecks the
// taskbar button (SigBtnOptionUncheck) before any window is asked for, so the button is unchecked
// even when none can be opened. One menu per button, living as long as it. GUI thread only.

#include "desktop/notify/TaskbarBaseMenu.h"
#include "widget/mixin/BorvAbortable.h"

class ScreenBase;

class OptionMenu : public TaskbarBaseMenu, public BorvAbortable
{
    Q_OBJECT
public:
    OptionMenu(QWidget *parent, ScreenBase *screen);

    QPushButton *GetOptionsButton() const { return m_options; }
    QPushButton *GetSignOutButton() const { return m_signOut; }

    void Abort() override;

public slots:
    void RetranslateUi() override;
    void SlotOptionClicked();
    void SlotUpdateUserText();
    void SlotSignOut();

signals:
    void SigBtnOptionUncheck();

private:
    ScreenBase *m_screen = nullptr;
    QPushButton *m_options = nullptr;
    QPushButton *m_signOut = nullptr;
};
