#pragma once
// One opened joystick of the polling worker (JoystickWorker): its product name, button count,
// the current and the last reading of its three axes and its buttons, and the mode it is in
// (joystick or mouse, switched by the worker with its L and R buttons).
//
// The statics list and open the joysticks of the system. They go through JoystickSdlApi, the
// SDL joystick calls this layer makes; a test installs a fake one to drive exact readings.
//
// Threads: everything here runs on the joystick thread, except the product name and the mode,
// which the worker also reads under its own lock for JoystickThread::GetMode.

#include <QList>
#include <QString>

enum JOYSTICK_MODE
{
    JOYSTICK_MODE_JOYSTICK = 0,
    JOYSTICK_MODE_TO_MOUSE = 1,
    JOYSTICK_MODE_TO_JOYSTICK = 2,
    JOYSTICK_MODE_MOUSE = 3,
};

class JoystickInputBase
{
public:
    virtual ~JoystickInputBase() = default;
    virtual bool operator==(const JoystickInputBase &other) const = 0;
    virtual bool Open(int index) = 0;
    virtual void Close() = 0;
    virtual void ResetBtn() = 0;
    virtual void ResetAxis() = 0;
    virtual int FetchCurState(int divisor) = 0;
    virtual void UpdateLastState() = 0;
    virtual bool IsAxisMoved() = 0;
    virtual bool IsAttached() = 0;
    virtual bool IsBtnStatusChanged(int index) = 0;
    virtual bool IsBtnPressed(int index) = 0;
    virtual void SetLastBtnPressed(int index, bool pressed) = 0;
    virtual bool IsLastBtnPressed(int index) = 0;
    virtual QList<int> GetAxisStatus() = 0;
    virtual QList<int> GetCurButtonStatus() = 0;
    virtual QList<int> GetLastButtonStatus() = 0;

    // A new, unopened device (owned by the caller).
    static JoystickInputBase *Create();
    // The indexes of the joysticks the system reports now.
    static QList<int> GetDeviceList();
    static void InitAll();
    static void CloseAll();

    int GetBtnCount() const { return m_btnCount; }
    QString GetName() const { return m_productName; }
    // 1 the six-button model, 2 the desktop controller family, 0 not supported.
    int GetType() const { return TypeOfName(m_productName); }
    static int TypeOfName(const QString &productName);
    JOYSTICK_MODE GetMode() const { return m_mode; }
    void SetMode(JOYSTICK_MODE mode) { m_mode = mode; }

protected:
    int m_btnCount = 0;
    JOYSTICK_MODE m_mode = JOYSTICK_MODE_MOUSE;
    QString m_productName;
};
