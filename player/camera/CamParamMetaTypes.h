#pragma once
// Registers the camera parameter records that travel in queued signals and wizard fields under
// their names: "CamProfileData", "CamProfileDataList", "CamSearchFilterParams",
// "CamVerifyData", "CamVerifyDataList" and "CamEditCmdParams". Called once by the application
// object at start-up, on the GUI thread.

void RegisterCamParamMetaTypes();
