#pragma once
// Stand-in: the taskbar's button panel (taskbar, main menu, shortcuts and desktop widgets
// layer): a right-aligned row of taskbar buttons created by type. Replaced by that layer's
// panel; until then it creates, on the primary screen, download, divider, central-management
// lock, joystick, notification, personal settings, search, widgets, non-recording, divider,
// full screen and client settings, in this order, shows the signed-in-only ones at sign-in and
// hides them (and the download button) at sign-out. GUI thread only.

#include <QMultiMap>
#include <QWidget>

#include "desktop/taskbar/TaskbarBaseBtn.h"

class ScreenBase;

class TaskbarBtnPanel : public QWidget
{
    Q_OBJECT
public:
    TaskbarBtnPanel(QWidget *parent, bool primaryScreen, ScreenBase *screen = nullptr);

    // The button of that type (for the divider, the one entered last), or null.
    TaskbarBaseBtn *GetTaskbarBtn(TaskbarBaseBtn::Type type) const;
    // Buttons in row order.
    QList<TaskbarBaseBtn *> GetButtons() const { return m_order; }
    bool IsFullScreenChecked() const;
    int GetCamNonRecCnt() const;
    void RestoreMiniWidget();

public slots:
    void SlotSignInDone();
    void SlotSignOut();

private:
    TaskbarBaseBtn *Create(TaskbarBaseBtn::Type type, ScreenBase *screen);

    QMultiMap<int, TaskbarBaseBtn *> m_buttons;
    QList<TaskbarBaseBtn *> m_order;
};
