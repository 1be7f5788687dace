#include "desktop/GpuDeviceStatus.h"

#include "strings/StrTable.h"

namespace GpuDeviceStatusFile {

class Unavailable : public GpuDeviceStatus
{
public:
    bool IsAvailable() const override { return false; }
    QString GetGpuName() const override { return QString(); }
    int GetErrorMsgId() const override { return StrTable::vtry_client_setting_gpu_unavailable; }
};

const Unavailable g_unavailable;
const GpuDeviceStatus *g_installed = nullptr;

}  // namespace GpuDeviceStatusFile

const GpuDeviceStatus *GpuDeviceStatus::Get()
{
    using namespace GpuDeviceStatusFile;
    return g_installed ? g_installed : &g_unavailable;
}

void GpuDeviceStatus::Install(const GpuDeviceStatus *status)
{
    GpuDeviceStatusFile::g_installed = status;
}
