#pragma once
// Stand-in: the least of the notification-settings helpers that other layers ask: the tooltip
// of an object's status icon (the camera icons of the privilege editor) and the status suffix
// that lists append to a device's name. Replaced by the notification-settings layer's
// NotifyUtils, which keeps these names. Camera and I/O module statuses are device statuses
// already; a speaker's status is turned into one first (SpeakerUtils::SpeakerStatus2DeviceStatus).
// GUI thread (texts).

#include <QString>

typedef int CAM_STATUS;
typedef int DEVICE_STATUS;

class NotifyUtils
{
public:
    NotifyUtils() = delete;

    // For a camera (object type 0) the text of its status (GetCamStatusStr); a camera group (1)
    // and all cameras (2) have no status tooltip. The device type does not change the text here.
    static QString GetIconToolTip(const int &objectType, const CAM_STATUS &status, const int &deviceType);

    // " (" + status word + ")" for an abnormal status (deleted 2, disconnected 3, disabled 7,
    // unrecognized 8, unknown 10, unavailable 12); empty for any other status.
    static QString StatusToString(const DEVICE_STATUS &status);
};
