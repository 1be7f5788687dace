/*
 * Makes SDL joysticks without hardware and feeds them axis and button values. Attach opens each
 * new device and keeps the handle under its instance id; the setters and Detach find it by that
 * id. An id without a kept handle makes the setters do nothing.
 */
#include "apps/joystick/JoystickVirtual.h"

#include "apps/joystick/SdlLib.h"


#include <QByteArray>
#include <QMap>
#include <QStringList>

namespace JoystickVirtualFile {
// Handles opened for setting the values, by instance id.
QMap<int, SDL_Joystick *> &Handles()
{
    static QMap<int, SDL_Joystick *> s_handles;
    return s_handles;
}
}  // namespace JoystickVirtualFile

int JoystickVirtual::Attach(const QString &productName, int buttons)
{
    const QByteArray name = productName.toUtf8();
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 3;
    // Clamped before the narrowing to Uint16: 40 gives 32 buttons, -1 gives 0.
    desc.nbuttons = Uint16(qBound(0, buttons, 32));
    desc.name = name.constData();  // SDL keeps a copy
    const int index = SdlLib::SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        return -1;
    }
    SDL_Joystick *handle = SdlLib::SDL_JoystickOpen(index);
    if (!handle) {
        // A device that can't be opened is taken away again, so a failed Attach leaves none
        // behind.
        SdlLib::SDL_JoystickDetachVirtual(index);
        return -1;
    }
    // The instance id stays with the device, while its index can shift as others come and go.
    const int id = SdlLib::SDL_JoystickInstanceID(handle);
    JoystickVirtualFile::Handles().insert(id, handle);
    return id;
}

void JoystickVirtual::Detach(int id)
{
    SDL_Joystick *handle = JoystickVirtualFile::Handles().take(id);
    if (handle) {
        SdlLib::SDL_JoystickClose(handle);
    }
    // Detaching needs the current index, so it is looked up from the id, even when no handle was
    // kept.
    for (int index = 0; index < SdlLib::SDL_NumJoysticks(); ++index) {
        if (SdlLib::SDL_JoystickGetDeviceInstanceID(index) == id) {
            SdlLib::SDL_JoystickDetachVirtual(index);
            return;
        }
    }
}

void JoystickVirtual::SetAxis(int id, int axis, int value)
{
    if (SDL_Joystick *handle = JoystickVirtualFile::Handles().value(id)) {
        SdlLib::SDL_JoystickSetVirtualAxis(handle, axis, Sint16(qBound(-32768, value, 32767)));
    }
}

void JoystickVirtual::SetButton(int id, int button, bool down)
{
    if (SDL_Joystick *handle = JoystickVirtualFile::Handles().value(id)) {
        SdlLib::SDL_JoystickSetVirtualButton(handle, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
}

void JoystickVirtual::AttachFromEnvironment()
{
    // The handles of a subsystem that was quit are gone with it.
    JoystickVirtualFile::Handles().clear();
    // Case and blanks around a word don't matter: " AXIS , ch" attaches both models. A word given
    // twice attaches its model twice.
    const QStringList models = QString::fromLocal8Bit(qgetenv(kEnvironment)).toLower().split(QLatin1Char(','));
    for (const QString &model : models) {
        if (model.trimmed() == QLatin1String("axis")) {
            Attach(QStringLiteral("AXIS T8311"), 6);
        } else if (model.trimmed() == QLatin1String("ch")) {
            Attach(QStringLiteral("CH Products IP Desktop Controller"), 12);
        }
    }
}
