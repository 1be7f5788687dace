#pragma once
// What the I/O module commands ask of the port menu of the external digital input page (editor
// 188): the ports of a module as a check-box menu behind a trigger button, port n being bit n of
// a mask. The page's menu implements it (Q_INTERFACES); a command reaches it with
// qobject_cast<ExtDIPortMenuIf *>(widget), and a widget that is not such a menu counts as a
// missing field. GUI thread only.

#include <QStringList>
#include <QtPlugin>

class ExtDIPortMenuIf
{
public:
    virtual ~ExtDIPortMenuIf() = default;

    // Rebuilds the menu from the port names, none checked.
    virtual void SetMenu(const QStringList &ports) = 0;
    // Checks the ports whose bits are set and updates the trigger button's text.
    virtual void Import(int mask) = 0;
    // Checks every port; the trigger button reads "All Ports".
    virtual void SlotCheckAllExtDI() = 0;
    // The current ports become the unchanged state.
    virtual void CommitChange() = 0;
    virtual void EnableTriggerButton() = 0;
    virtual void DisableTriggerButton() = 0;
    virtual void SetTriggerButtonText(const QString &text) = 0;
};

#define ExtDIPortMenuIf_iid "com.borvath.vantory.ExtDIPortMenuIf"
Q_DECLARE_INTERFACE(ExtDIPortMenuIf, ExtDIPortMenuIf_iid)
