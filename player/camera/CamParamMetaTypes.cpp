/*
 * Makes six value types known to Qt by name at run time, which queued connections need to copy
 * their arguments.
 */
#include "player/camera/CamParamMetaTypes.h"

#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CamProfileData.h"
#include "player/camera/CamSearchFilterParams.h"
#include "player/camera/CamVerifyData.h"

void RegisterCamParamMetaTypes()
{
    qRegisterMetaType<CamProfileData>("CamProfileData");
    // The list needs its own entry; registering its element type does not cover it.
    qRegisterMetaType<CamProfileDataList>("CamProfileDataList");
    qRegisterMetaType<CamSearchFilterParams>("CamSearchFilterParams");
    qRegisterMetaType<CamVerifyData>("CamVerifyData");
    qRegisterMetaType<CamVerifyDataList>("CamVerifyDataList");
    qRegisterMetaType<CamEditCmdParams>("CamEditCmdParams");
}
