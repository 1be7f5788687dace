#include "storeutil/standin/NotifyUtils.h"

#include "storeutil/StatusStrUtils.h"

QString NotifyUtils::GetIconToolTip(const int &objectType, const CAM_STATUS &status, const int &deviceType)
{
    Q_UNUSED(deviceType);
    return objectType == 0 ? GetCamStatusStr(status) : QString();
}
