#pragma once
// Stand-in: the joystick controller. Replaced by the joystick control layer; until then it is
// created and freed, tells whether the stand-in worker has a joystick plugged, and keeps the
// active live view cell: the active cell shows its joystick indicator while a joystick is
// plugged, a cell that stops being active hides it. Cells are reached through their invokable
// ShowJoyStickIndicator(bool), as the cells live in a layer above. GUI thread only.

#include <QPointer>
#include <QWidget>

#include "desktop/standin/JoystickWorker.h"
#include "desktop/standin/StandInSingleton.h"

class JoystickController : public StandInSingleton<JoystickController>
{
    friend class StandInSingleton<JoystickController>;

public:
    static bool IsJoystickPlugged() { return JoystickWorker::GetInstance()->IsPlugged(); }

    // view: a live view cell (null clears); reload shows its indicator again when it is active.
    void SetActiveView(QWidget *view, bool reload)
    {
        if (view == m_active && !reload) {
            return;
        }
        if (m_active && m_active != view) {
            ShowIndicator(m_active, false);
        }
        m_active = view;
        if (view) {
            ShowIndicator(view, IsJoystickPlugged());
        }
    }
    void ReloadActiveView(QWidget *view) { SetActiveView(view, true); }
    void RemoveActiveView(QWidget *view)
    {
        if (view && view == m_active) {
            ShowIndicator(view, false);
            m_active = nullptr;
        }
    }
    QWidget *GetActiveView() const { return m_active; }

private:
    static void ShowIndicator(QWidget *view, bool show)
    {
        QMetaObject::invokeMethod(view, "ShowJoyStickIndicator", Q_ARG(bool, show));
    }

    QPointer<QWidget> m_active;
};
