#pragma once
// The row of tool buttons at the right end of a screen's taskbar. The panel creates its buttons
// by type in a fixed order: on the primary screen download, divider, central-management lock,
// joystick, notifications, personal settings, search, widgets, non-recording cameras, divider,
// full screen and the client's user menu; on any other screen a divider and the on-screen
// keyboard. It keeps them by type (a type created twice, the primary screen's divider, answers
// with the one created last) and answers the taskbar's questions about single buttons.
//
// Contract: the panel starts signed out and follows the main dialog's SigSignInDone and
// SigSignOut: the divider (the one created last), notifications, personal settings, search and
// widgets are shown while a user is signed in and hidden otherwise; signing out also hides the
// download button, which only shows itself. Every other button keeps the visibility it gives
// itself. The set of buttons never changes after construction. GUI thread only.

#include <QMultiMap>
#include <QWidget>

#include "desktop/taskbar/TaskbarBaseBtn.h"

class TaskbarBtnPanel : public QWidget
{
    Q_OBJECT
public:
    TaskbarBtnPanel(QWidget *parent, bool primary);

    // The button of that type (for a type created twice, the one created last), or null.
    TaskbarBaseBtn *GetTaskbarBtn(TaskbarBaseBtn::Type type) const;
    // Every button in row order.
    QList<TaskbarBaseBtn *> GetButtons() const { return m_order; }
    bool IsPrimary() const { return m_primary; }
    bool IsFullScreenChecked() const;
    int GetCamNonRecCnt() const;
    void RestoreMiniWidget();

    // The types a panel creates, in row order.
    static QList<TaskbarBaseBtn::Type> ButtonTypes(bool primary);

private:
    void InitBtns();
    TaskbarBaseBtn *GenBtn(TaskbarBaseBtn::Type type);
    void SignInChanged(bool signedIn);

    QMultiMap<TaskbarBaseBtn::Type, TaskbarBaseBtn *> m_buttons;
    QList<TaskbarBaseBtn *> m_order;
    bool m_primary = false;
};
