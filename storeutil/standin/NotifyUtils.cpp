#include "storeutil/standin/NotifyUtils.h"

#include "storeutil/StatusStrUtils.h"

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
