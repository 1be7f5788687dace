#pragma once
// The joystick fakes of the tests that drive the joystick layer without a joystick: a fake SDL
// joystick source (units plugged and unplugged at will, exact raw readings and pressed buttons)
// installed while it lives, and a mouse emulation that writes its calls into a list.

#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

#include "apps/joystick/JoystickSdlApi.h"
#include "apps/joystick/MouseCtrl/MouseCtrlBase.h"

namespace JoystickFakes {

// Joysticks as SDL would report them; changed by the test thread, read by the joystick thread.
// Installed while it lives: declared before the devices and workers that use it.
class FakeSdl : public JoystickSdlApi
{
public:
    FakeSdl() { JoystickSdlApi::Install(this); }
    ~FakeSdl() override { JoystickSdlApi::Install(nullptr); }
    struct Unit
    {
        QString guid;
        QString name;
        int buttons = 0;
        int axes[3] = {0, 0, 0};
        QList<int> pressed;
        bool attached = true;
    };

    // Returns the unit's id (its handle is the id + 1).
    int Plug(const QString &name, int buttons, const QString &guid)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        Unit unit;
        unit.guid = guid;
        unit.name = name;
        unit.buttons = buttons;
        m_units.push_back(unit);
        m_present.append(int(m_units.size()) - 1);
        return int(m_units.size()) - 1;
    }
    void Unplug(int id)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_units[id].attached = false;
        m_present.removeAll(id);
    }
    void SetAxes(int id, int x, int y, int z)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_units[id].axes[0] = x;
        m_units[id].axes[1] = y;
        m_units[id].axes[2] = z;
    }
    void SetPressed(int id, const QList<int> &pressed)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_units[id].pressed = pressed;
    }
    int InitCount()
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return m_inits;
    }

    bool IsInit() override
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return m_init;
    }
    void Init() override
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_init = true;
        ++m_inits;
    }
    void Quit() override
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_init = false;
    }
    void Update() override {}
    int Count() override
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return m_present.size();
    }
    void *Open(int index) override
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (index < 0 || index >= m_present.size()) {
            return nullptr;
        }
        return reinterpret_cast<void *>(quintptr(m_present.at(index) + 1));
    }
    void Close(void *) override {}
    bool Attached(void *handle) override { return Get(handle).attached; }
    QString Guid(void *handle) override { return Get(handle).guid; }
    QString Name(void *handle) override { return Get(handle).name; }
    int NumButtons(void *handle) override { return Get(handle).buttons; }
    int Axis(void *handle, int axis) override { return Get(handle).axes[axis]; }
    int Button(void *handle, int button) override { return Get(handle).pressed.contains(button) ? 1 : 0; }

private:
    Unit Get(void *handle)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return m_units.at(std::size_t(quintptr(handle) - 1));
    }

    std::mutex m_lock;
    std::vector<Unit> m_units;
    QList<int> m_present;
    bool m_init = false;
    int m_inits = 0;
};

// Mouse emulation that writes down what it is asked to do.
class FakeMouse : public MouseCtrlBase
{
public:
    void Move(int dx, int dy) override { Add(QStringLiteral("move %1,%2").arg(dx).arg(dy)); }
    void Press(bool left, bool down) override
    {
        Add(QStringLiteral("%1 %2").arg(left ? "left" : "right", down ? "down" : "up"));
    }
    QStringList Take()
    {
        std::lock_guard<std::mutex> locker(m_lock);
        QStringList events;
        events.swap(m_events);
        return events;
    }

private:
    void Add(const QString &event)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_events.append(event);
    }
    std::mutex m_lock;
    QStringList m_events;
};

}  // namespace JoystickFakes
