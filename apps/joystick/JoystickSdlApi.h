#pragma once
// The SDL joystick calls the device layer makes (JoystickInputSdl), behind one interface so that
// a test can install a fake joystick source with exact readings and plug events. The default
// forwards to SDL2; Install(nullptr) returns to it. Handles are opaque to the caller.
//
// Threads: called on the joystick thread only; Install before the thread polls (tests).

#include <QString>

class JoystickSdlApi
{
public:
    virtual ~JoystickSdlApi() = default;
    virtual bool IsInit() = 0;
    virtual void Init() = 0;
    virtual void Quit() = 0;
    virtual void Update() = 0;
    virtual int Count() = 0;
    virtual void *Open(int index) = 0;
    virtual void Close(void *handle) = 0;
    virtual bool Attached(void *handle) = 0;
    // The 32 hexadecimal characters of the device's GUID.
    virtual QString Guid(void *handle) = 0;
    virtual QString Name(void *handle) = 0;
    virtual int NumButtons(void *handle) = 0;
    virtual int Axis(void *handle, int axis) = 0;
    virtual int Button(void *handle, int button) = 0;

    static JoystickSdlApi *Get();
    static void Install(JoystickSdlApi *api);
};
