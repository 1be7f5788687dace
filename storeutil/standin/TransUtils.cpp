#include "storeutil/standin/TransUtils.h"

#include "storeutil/StatusStrUtils.h"

int TransUtils::PosStatus2DeviceStatus(POS_STATUS status)
{
    static const int kDeviceStatus[] = {1, 3, 7, 2, 12, 9, 8, 8, 11, 10};
    if (status < 0 || status > 9) {
        return 8;
    }
    return kDeviceStatus[status];
}

QString TransUtils::GetPosStatusStr(POS_STATUS status)
{
    return GetCamStatusStr(PosStatus2DeviceStatus(status));
}
