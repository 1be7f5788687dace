#pragma once
// The mini-widget panel button: checked shows the panel (made on first use through the window
// manager on this screen), unchecked minimises it; the button follows the panel's own showing,
// hiding and closing, and a click on the taskbar's resource monitor opens it. After sign-in the
// panel reopens unless it was left minimised (always in home mode), under the app windows already
// open: unasked, it never comes over them. GUI thread only.

#include <QPointer>

#include "desktop/taskbar/TaskbarBaseBtn.h"

class BorvAppWindow;
class BorvListener;
class ScreenBaseIf;

class DesktopWidgetBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit DesktopWidgetBtn(QWidget *parent);

    void RestoreUserSetting();
    BorvAppWindow *GetDesktopWidgetPanel();

public slots:
    void SlotClicked(bool checked) override;
    void SlotBtnUncheck();
    void SlotUpdateCheckedStatus();
    void SlotPanelDestroyed();

private:
    // The shown panel goes right under the lowest app window shown beside it.
    void StackUnderAppWindows();

    ScreenBaseIf *m_screen = nullptr;
    QPointer<BorvAppWindow> m_panel;
    BorvListener *m_listener = nullptr;
};
