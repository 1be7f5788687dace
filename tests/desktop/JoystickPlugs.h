#pragma once
// Reports a joystick plugged in or out to JoystickLink the way the joystick layer's worker does:
// one notice per joystick, and the plugged state after each (true while any is plugged).

#include <QSet>
#include <QString>

#include "desktop/JoystickLink.h"

inline void PlugJoystick(bool plugged, const QString &productName)
{
    static QSet<QString> s_plugged;
    if (plugged) {
        s_plugged.insert(productName);
    } else {
        s_plugged.remove(productName);
    }
    JoystickLink::GetInstance()->SlotUpdateJoystickNotify(plugged, productName);
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(!s_plugged.isEmpty());
}

// The joystick layer's control as the taskbar meets it: ShowSettingWidget opens a top-level
// widget titled with the product name (deleted when closed) unless one is open.
#include <QPointer>
#include <QWidget>

class FakeJoystickControl : public JoystickLink::Control
{
public:
    FakeJoystickControl() { JoystickLink::InstallControl(this); }
    ~FakeJoystickControl() override
    {
        JoystickLink::InstallControl(nullptr);
        delete m_window.data();
    }
    void SetActiveView(QWidget *, bool) override {}
    void ReloadActiveView(QWidget *) override {}
    void RemoveActiveView(QWidget *) override {}
    QWidget *GetCurSettingWidget() override { return m_window.data(); }
    QWidget *ShowSettingWidget(const QString &productName) override
    {
        if (m_window) {
            return nullptr;
        }
        m_window = new QWidget();
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(productName);
        m_window->show();
        return m_window.data();
    }
    QWidget *MakeMenu(QWidget *, ScreenBaseIf *) override { return nullptr; }

private:
    QPointer<QWidget> m_window;
};
