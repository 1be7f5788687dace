#include "storeutil/standin/NotifyUtils.h"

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
