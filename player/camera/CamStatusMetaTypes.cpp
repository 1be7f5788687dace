#include "player/camera/CamStatusMetaTypes.h"

void RegisterCamStatusMetaTypes()
{
    qRegisterMetaType<CameraStatusInfo>("CameraStatusInfo");
    qRegisterMetaType<IoModuleStatusInfo>("IoModuleStatusInfo");
    qRegisterMetaType<CameraStatusInfoMap>("CameraStatusInfoMap");
    qRegisterMetaType<IoModuleStatusInfoList>("IoModuleStatusInfoList");
    qRegisterMetaType<CrvInfo>("CrvInfo");
    qRegisterMetaType<ItemIdSet>("ItemIdSet");
}
