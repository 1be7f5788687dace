#pragma once
// Stand-in: the GPU device. Replaced by the GPU decoding, video output and image analysis
// layer's device; until then it is created and freed, reports itself unavailable (no adapter
// name) and names the text of that state, whose "{0}" and "{1}" surround a link. GUI thread
// only.

#include <QString>

#include "desktop/standin/StandInSingleton.h"
#include "strings/StrTable.h"

class BorvGpuDeviceBase : public StandInSingleton<BorvGpuDeviceBase>
{
    friend class StandInSingleton<BorvGpuDeviceBase>;

public:
    virtual bool IsAvailable() const { return false; }
    QString GetGpuName() const { return QString(); }
    int GetErrorMsgId() const { return StrTable::vtry_client_setting_gpu_unavailable; }
};
