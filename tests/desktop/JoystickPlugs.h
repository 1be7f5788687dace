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
