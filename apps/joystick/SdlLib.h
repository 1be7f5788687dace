#pragma once
// SDL2, loaded on first use instead of with the client. The library pulls in some forty others
// (its sound servers, codecs, Wayland and X extensions), all mapped and relocated at every start
// although the joystick is the only user and polling starts after the sign-in window is up.
//
// Calls keep SDL's names and signatures: SdlLib::SDL_JoystickOpen(index). The first call, from
// the joystick thread, loads the library; without it there is no joystick: Available() is false,
// the calls answer as SDL does with no device (0, null) and the journal says why once.

#include <SDL.h>

// Every SDL call of the client.
#define VANTORY_SDL_CALLS(X)            \
    X(SDL_Init)                         \
    X(SDL_Quit)                         \
    X(SDL_WasInit)                      \
    X(SDL_JoystickUpdate)               \
    X(SDL_NumJoysticks)                 \
    X(SDL_JoystickOpen)                 \
    X(SDL_JoystickClose)                \
    X(SDL_JoystickGetAttached)          \
    X(SDL_JoystickGetGUID)              \
    X(SDL_JoystickGetGUIDString)        \
    X(SDL_JoystickName)                 \
    X(SDL_JoystickNumButtons)           \
    X(SDL_JoystickGetAxis)              \
    X(SDL_JoystickGetButton)            \
    X(SDL_JoystickInstanceID)           \
    X(SDL_JoystickGetDeviceInstanceID)  \
    X(SDL_JoystickAttachVirtualEx)      \
    X(SDL_JoystickDetachVirtual)        \
    X(SDL_JoystickSetVirtualAxis)       \
    X(SDL_JoystickSetVirtualButton)

class SdlLib
{
public:
    struct Api {
#define VANTORY_SDL_SLOT(name) decltype(&::name) name = nullptr;
        VANTORY_SDL_CALLS(VANTORY_SDL_SLOT)
#undef VANTORY_SDL_SLOT
        bool loaded = false;
    };

    // The resolved calls; loads the library on the first call.
    static const Api &Get();
    static bool Available() { return Get().loaded; }
    // Whether the library is loaded, without loading it (for tests).
    static bool IsLoaded();

#define VANTORY_SDL_CALL(name)                                                                                      \
    template <typename... A>                                                                                       \
    static auto name(A... a) -> decltype(::name(a...))                                                             \
    {                                                                                                              \
        const Api &api = Get();                                                                                    \
        if (!api.loaded)                                                                                           \
            return decltype(::name(a...))();                                                                       \
        return api.name(a...);                                                                                     \
    }
    VANTORY_SDL_CALLS(VANTORY_SDL_CALL)
#undef VANTORY_SDL_CALL
};
