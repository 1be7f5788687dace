// Stand-in part of NotifyUtils: the status tooltip of an object's icon (the camera icons of the
// privilege editor) and the status suffix that lists append to a device's name, until the
// notification schedules' device lists land with their status texts and icons and keep these
// two functions (the block "Device status" of storeutil/NotifyUtils.h). Camera and I/O module
// statuses are device statuses already; a speaker's status is turned into one first
// (SpeakerUtils::SpeakerStatus2DeviceStatus).

#include "storeutil/NotifyUtils.h"

#include "storeutil/StatusStrUtils.h"

QString NotifyUtils::GetIconToolTip(const int &objectType, const CAM_STATUS &status, const int &deviceType)
{
    Q_UNUSED(deviceType);
    return objectType == 0 ? GetCamStatusStr(status) : QString();
}

QString NotifyUtils::StatusToString(const DEVICE_STATUS &status)
{
    switch (status) {
        case 2:
        case 3:
        case 7:
        case 8:
        case 10:
        case 12:
            return QStringLiteral(" (") + GetCamStatusStr(status) + QLatin1Char(')');
        default:
            return QString();
    }
}
