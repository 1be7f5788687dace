/*
 * Relays plug reports from slots to signals of the same meaning through one shared object, and
 * keeps a plain pointer to the installed control, which it never deletes.
 */
#include "desktop/JoystickLink.h"

JoystickLink *JoystickLink::GetInstance()
{
    static JoystickLink s_link;
    return &s_link;
}

namespace {
JoystickLink::Control *s_joystickControl = nullptr;
}

void JoystickLink::InstallControl(Control *control)
{
    s_joystickControl = control;
}

JoystickLink::Control *JoystickLink::GetControl()
{
    return s_joystickControl;
}

void JoystickLink::ConnectToWorker(const char *signal, const QObject *receiver, const char *slot)
{
    QObject::connect(GetInstance(), signal, receiver, slot, Qt::UniqueConnection);
}

void JoystickLink::DisconnectFromWorker(const char *signal, const QObject *receiver, const char *slot)
{
    QObject::disconnect(GetInstance(), signal, receiver, slot);
}

void JoystickLink::SlotUpdateJoystickNotify(bool blPlugged, const QString &strProductName)
{
    // Passes the report on without touching the plugged flag, which only SlotShowJoystickPlugged
    // changes.
    emit SigUpdateJoystickNotify(blPlugged, strProductName);
}

void JoystickLink::SlotShowJoystickPlugged(bool blShow)
{
    // Stored before the signal, so a directly connected receiver that asks IsJoystickPlugged gets
    // the new state.
    m_plugged = blShow;
    emit SigShowJoystickPlugged(blShow);
}
