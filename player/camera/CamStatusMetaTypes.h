#pragma once
// The types of the camera status path that travel in queued signals, and their registration
// under their names: "CameraStatusInfo", "IoModuleStatusInfo", "CameraStatusInfoMap",
// "IoModuleStatusInfoList", "CrvInfo" and "ItemIdSet". The application object registers them at
// start-up; the status manager and each stream handler register them again (idempotent), so
// that they work without the application object. Any thread.

#include <QMetaType>
#include <QSet>

#include "player/camera/CameraStatusInfo.h"
#include "player/camera/CrvInfo.h"
#include "player/camera/IoModuleStatusInfo.h"

typedef QSet<ItemIdentifier> ItemIdSet;

// The containers (CameraStatusInfoMap, IoModuleStatusInfoList, ItemIdSet) are meta types through
// their element types.
Q_DECLARE_METATYPE(CameraStatusInfo)
Q_DECLARE_METATYPE(IoModuleStatusInfo)
Q_DECLARE_METATYPE(CrvInfo)

void RegisterCamStatusMetaTypes();
