#pragma once
// What the schedule commands ask of the schedule page's digital-input menus (editors 69 and 70,
// the inputs that start the two customized schedule types): the camera's numbered inputs, the
// inputs of an external I/O module, the choice and the trigger button that opens the menu. The
// page's menu implements it (Q_INTERFACES); a command reaches it with
// qobject_cast<DigitalInputMenuIf *>(widget), and a widget that is not such a menu counts as a
// missing field. GUI thread only.

#include <QtPlugin>

class DigitalInputMenuIf
{
public:
    virtual ~DigitalInputMenuIf() = default;

    // With multiDI the inputs 1 to count (at most 16) are shown and the rest hidden; without it
    // all are hidden.
    virtual void SetDiSetting(const int &count, const bool &multiDI) = 0;
    // Bit n checks input n; the others are unchecked; the trigger button's text follows.
    virtual void Import(int mask) = 0;
    // The I/O module's inputs; on a camera without inputs of its own they also enable (disable)
    // the trigger button.
    virtual void ShowExternalDI() = 0;
    virtual void HideExternalDI() = 0;
    virtual void EnableTriggerButton() = 0;
    virtual void DisableTriggerButton() = 0;
    virtual void SlotAllDigitalInputClicked() = 0;
    virtual void SlotNoneDigitalInputClicked() = 0;
};

#define DigitalInputMenuIf_iid "com.borvath.vantory.DigitalInputMenuIf"
Q_DECLARE_INTERFACE(DigitalInputMenuIf, DigitalInputMenuIf_iid)
