/*
 * Forwards each interface call to the SDL function of the same purpose, casting the opaque handle
 * back to SDL_Joystick. Get chooses on every call between this forwarder and an installed
 * replacement, so callers that go through Get follow an Install at once.
 */
#include "apps/joystick/JoystickSdlApi.h"

#include "apps/joystick/SdlLib.h"


#include <atomic>

namespace JoystickSdlApiFile {

class SdlApi final : public JoystickSdlApi
{
public:
    bool IsInit() override { return SdlLib::SDL_WasInit(SDL_INIT_JOYSTICK) != 0; }
    void Init() override { SdlLib::SDL_Init(SDL_INIT_JOYSTICK); }
    // SDL_Quit shuts down all SDL subsystems, not just the joystick one.
    void Quit() override { SdlLib::SDL_Quit(); }
    // Refreshes the state that Axis and Button then read.
    void Update() override { SdlLib::SDL_JoystickUpdate(); }
    int Count() override { return SdlLib::SDL_NumJoysticks(); }
    void *Open(int index) override { return SdlLib::SDL_JoystickOpen(index); }
    void Close(void *handle) override { SdlLib::SDL_JoystickClose(static_cast<SDL_Joystick *>(handle)); }
    bool Attached(void *handle) override
    {
        return SdlLib::SDL_JoystickGetAttached(static_cast<SDL_Joystick *>(handle)) == SDL_TRUE;
    }
    QString Guid(void *handle) override
    {
        // 32 hexadecimal digits and the terminating zero.
        char text[33] = {};
        const SDL_JoystickGUID guid = SdlLib::SDL_JoystickGetGUID(static_cast<SDL_Joystick *>(handle));
        SdlLib::SDL_JoystickGetGUIDString(guid, text, sizeof text);
        return QString::fromLatin1(text);
    }
    QString Name(void *handle) override
    {
        const char *name = SdlLib::SDL_JoystickName(static_cast<SDL_Joystick *>(handle));
        // SDL gives null when it has no name; the caller then sees an empty string.
        return name ? QString::fromUtf8(name) : QString();
    }
    int NumButtons(void *handle) override
    {
        return SdlLib::SDL_JoystickNumButtons(static_cast<SDL_Joystick *>(handle));
    }
    int Axis(void *handle, int axis) override
    {
        return SdlLib::SDL_JoystickGetAxis(static_cast<SDL_Joystick *>(handle), axis);
    }
    int Button(void *handle, int button) override
    {
        return SdlLib::SDL_JoystickGetButton(static_cast<SDL_Joystick *>(handle), button);
    }
};

// Not owned: an installed object must outlive its use, until Install(nullptr).
std::atomic<JoystickSdlApi *> s_installed{nullptr};

}  // namespace JoystickSdlApiFile

JoystickSdlApi *JoystickSdlApi::Get()
{
    static JoystickSdlApiFile::SdlApi s_sdl;
    JoystickSdlApi *api = JoystickSdlApiFile::s_installed.load();
    return api ? api : &s_sdl;
}

void JoystickSdlApi::Install(JoystickSdlApi *api)
{
    JoystickSdlApiFile::s_installed.store(api);
}
