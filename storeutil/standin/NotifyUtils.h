#pragma once
// Stand-in: the least of the notification-settings helpers that the camera icons of the privilege
// editor ask: the tooltip of an object's status icon. Replaced by the notification-settings
// layer's NotifyUtils, which keeps this name.

#include <QString>

typedef int CAM_STATUS;

class NotifyUtils
{
public:
    NotifyUtils() = delete;

    // For a camera (object type 0) the text of its status (GetCamStatusStr); a camera group (1)
    // and all cameras (2) have no status tooltip. The device type does not change the text here.
    static QString GetIconToolTip(const int &objectType, const CAM_STATUS &status, const int &deviceType);
};
