#pragma once
// A joystick read through SDL2's joystick interface (JoystickSdlApi): three axes scaled by the
// caller's divisor with a dead zone around the centre, one 0/1 entry per button, and the GUID
// text as the device's identity (two units of one GUID are the same device).
//
// Threads: the joystick thread only.

#include "apps/joystick/JoystickInputBase.h"

class JoystickInputSdl : public JoystickInputBase
{
public:
    JoystickInputSdl() = default;
    ~JoystickInputSdl() override;

    bool operator==(const JoystickInputBase &other) const override;
    bool Open(int index) override;
    void Close() override;
    void ResetBtn() override;
    void ResetAxis() override;
    int FetchCurState(int divisor) override;
    void UpdateLastState() override;
    bool IsAxisMoved() override;
    bool IsAttached() override;
    bool IsBtnStatusChanged(int index) override;
    bool IsBtnPressed(int index) override;
    void SetLastBtnPressed(int index, bool pressed) override;
    bool IsLastBtnPressed(int index) override;
    QList<int> GetAxisStatus() override;
    QList<int> GetCurButtonStatus() override;
    QList<int> GetLastButtonStatus() override;
    QString GetGuid() const { return m_guid; }

    // One raw axis value (-32768 to 32767) divided and with its dead zone applied.
    static int ScaleAxis(int raw, int divisor);

    static JoystickInputBase *Create() { return new JoystickInputSdl(); }
    static QList<int> GetDeviceList();
    static void InitAll();
    static void CloseAll();

private:
    void *m_handle = nullptr;
    QString m_guid;
    QList<int> m_curAxis;
    QList<int> m_curBtn;
    QList<int> m_lastAxis;
    QList<int> m_lastBtn;
};
