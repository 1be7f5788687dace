#include "media/gpu/Hw/FfmpegHwDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "media/FfmpegLib.h"

namespace FfmpegHwDriver_ {
const AVHWDeviceType kTypes[] = {AV_HWDEVICE_TYPE_VAAPI, AV_HWDEVICE_TYPE_VDPAU, AV_HWDEVICE_TYPE_CUDA};

bool HasGpuNode()
{
    const QStringList render = QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System);
    return !render.isEmpty() || QFileInfo::exists(QStringLiteral("/dev/nvidia0"));
}

bool IsBuiltWith(AVHWDeviceType wanted)
{
    for (AVHWDeviceType t = FfmpegLib::av_hwdevice_iterate_types(AV_HWDEVICE_TYPE_NONE); t != AV_HWDEVICE_TYPE_NONE;
         t = FfmpegLib::av_hwdevice_iterate_types(t)) {
        if (t == wanted)
            return true;
    }
    return false;
}
} // namespace FfmpegHwDriver_

FfmpegHwDriver::~FfmpegHwDriver()
{
    ReleaseInterface();
}

bool FfmpegHwDriver::LoadLibraries()
{
    // FFmpeg itself is loaded on first use (FfmpegLib); only a machine with a GPU node needs it
    // here, so that start-up elsewhere does not map it.
    return true;
}

bool FfmpegHwDriver::CreateInterface()
{
    ReleaseInterface();
    if (!FfmpegHwDriver_::HasGpuNode())
        return false;
    for (AVHWDeviceType t : FfmpegHwDriver_::kTypes) {
        if (!FfmpegHwDriver_::IsBuiltWith(t))
            continue;
        if (FfmpegLib::av_hwdevice_ctx_create(&m_device, t, nullptr, nullptr, 0) < 0) {
            m_device = nullptr;
            continue;
        }
        m_type = t;
        m_typeName = QString::fromLatin1(FfmpegLib::av_hwdevice_get_type_name(t));
        return true;
    }
    return false;
}

void FfmpegHwDriver::ReleaseInterface()
{
    if (m_device)
        FfmpegLib::av_buffer_unref(&m_device);
    m_type = 0;
    m_typeName.clear();
}

int FfmpegHwDriver::GetAdapterCount()
{
    return m_type ? 1 : 0;
}

bool FfmpegHwDriver::GetAdapterIdentifier(int index, GpuAdapterInfo *info)
{
    if (index != 0 || !m_type)
        return false;
    info->description = m_typeName;
    return true;
}

bool FfmpegHwDriver::CreateDevice(QString *error)
{
    *error = m_device ? QStringLiteral("Failed to operate GetVideoService")
                      : QStringLiteral("Failed to create device [no hardware device]");
    return false;
}

void FfmpegHwDriver::ReleaseDevice()
{
}
