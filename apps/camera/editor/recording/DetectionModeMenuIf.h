#pragma once
// What the schedule commands ask of the schedule page's detection-mode menus (editors 67 and 68,
// the detection sources of the two customized schedule types): which modes the menu offers, and
// which it checks. The page's menu implements it (Q_INTERFACES); a command reaches it with
// qobject_cast<DetectionModeMenuIf *>(widget), and a widget that is not such a menu counts as a
// missing field. GUI thread only.

#include <QtPlugin>

// The modes of the menu; 7 and 11 are requests (uncheck all, check all), not entries.
enum SCHEDULE_DETECTION_MODE : int
{
    SCHEDULE_DETECTION_MOTION = 0,
    SCHEDULE_DETECTION_TAMPERING = 1,
    SCHEDULE_DETECTION_AUDIO = 2,
    SCHEDULE_DETECTION_PIR = 3,
    SCHEDULE_DETECTION_DOORBELL = 4,
    SCHEDULE_DETECTION_DOOR_ACCESS = 5,
    SCHEDULE_DETECTION_APPLICATION = 6,
    SCHEDULE_DETECTION_NONE = 7,
    SCHEDULE_DETECTION_REX = 8,
    SCHEDULE_DETECTION_DOOR_LOCK = 9,
    SCHEDULE_DETECTION_DOOR_UNLOCK = 10,
    SCHEDULE_DETECTION_ALL = 11,
};

class DetectionModeMenuIf
{
public:
    virtual ~DetectionModeMenuIf() = default;

    // 11 checks every entry, 7 none, another mode up to 10 the first entry of that mode; a mode
    // above 11 is logged and ignored.
    virtual void SelectMode(SCHEDULE_DETECTION_MODE mode) = 0;
    virtual void ShowMode(SCHEDULE_DETECTION_MODE mode) = 0;
    virtual void HideMode(SCHEDULE_DETECTION_MODE mode) = 0;
    // Bit n checks mode n (the camera applications from the menu's start bit on, one bit each);
    // every other entry is unchecked. No signal; the trigger button's text follows.
    virtual void Import(int mask) = 0;
};

#define DetectionModeMenuIf_iid "com.borvath.vantory.DetectionModeMenuIf"
Q_DECLARE_INTERFACE(DetectionModeMenuIf, DetectionModeMenuIf_iid)
