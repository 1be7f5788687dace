#pragma once
// What the time synchronisation commands ask of the forced synchronisation interval of the
// general optimization page (editor 156): a number beside a unit, "hour(s)" (data 0) or "day(s)"
// (data 1). The page's box implements it (Q_INTERFACES); a command reaches it with
// qobject_cast<SyncTimeComboBoxIf *>(widget), and a widget that is not such a box counts as a
// missing field. GUI thread only.

#include <QtPlugin>

class SyncTimeComboBoxIf
{
public:
    virtual ~SyncTimeComboBoxIf() = default;

    // The unit box refilled with "hour(s)" and "day(s)"; the first unit and number current.
    virtual void SetDefault() = 0;
    // Below 24: hours and that number; else days and hours / 24 rounded down; index 0 of a box
    // that lacks the value.
    virtual void SetHours(int hours) = 0;
    // The number, times 24 under days.
    virtual int GetHours() const = 0;
};

#define SyncTimeComboBoxIf_iid "com.borvath.vantory.SyncTimeComboBoxIf"
Q_DECLARE_INTERFACE(SyncTimeComboBoxIf, SyncTimeComboBoxIf_iid)
