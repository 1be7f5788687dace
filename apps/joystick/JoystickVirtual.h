#pragma once
// Joysticks that exist only in SDL (its virtual joysticks), named and sized as a real model, for
// trying the joystick without one: the developer switch VANTORY_VIRTUAL_JOYSTICK ("axis", "ch"
// or both, comma-separated) attaches them whenever polling starts, and tests drive their axes
// and buttons. A virtual joystick goes with the SDL joystick subsystem (polling stopped).
//
// Threads: the joystick thread only (the thread that started the subsystem), like every SDL call.

#include <QString>

class JoystickVirtual
{
public:
    static constexpr const char *kEnvironment = "VANTORY_VIRTUAL_JOYSTICK";

    // Attaches one with three axes; returns its id, or -1 when SDL refuses.
    static int Attach(const QString &productName, int buttons);
    static void Detach(int id);
    // value -32768 to 32767
    static void SetAxis(int id, int axis, int value);
    static void SetButton(int id, int button, bool down);
    // The models the developer switch names; unknown words are skipped.
    static void AttachFromEnvironment();
};
