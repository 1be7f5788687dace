/*
 * Finds one GPU node by reading directories and id files, and reports it as the single adapter.
 * CreateInterface fills the m_found and m_adapter pair that the adapter queries, the CreateDevice
 * error and the Absence text all read, so it has to run before them. ReleaseInterface puts both
 * back to the state of no GPU.
 */
#include "media/gpu/Hw/FfmpegHwDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "media/gpu/Common/GpuUtils.h"

namespace FfmpegHwDriver_ {

// A hexadecimal id as the kernel writes it ("0x8086\n"); 0 when unreadable.
unsigned int ReadId(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    // Base 16 accepts the 0x prefix and trimmed() drops the newline, so "0x8086\n" gives 32902;
    // text that is no number leaves ok false.
    const unsigned int id = QString::fromLatin1(file.read(32)).trimmed().toUInt(&ok, 16);
    return ok ? id : 0;
}

} // namespace FfmpegHwDriver_

FfmpegHwDriver::FfmpegHwDriver(const QString &devRoot, const QString &sysRoot)
    : m_devRoot(devRoot), m_sysRoot(sysRoot)
{
}

FfmpegHwDriver::~FfmpegHwDriver()
{
    ReleaseInterface();
}

bool FfmpegHwDriver::LoadLibraries()
{
    return true;
}

bool FfmpegHwDriver::CreateInterface()
{
    using namespace FfmpegHwDriver_;
    // Clears the earlier result first, because the branches below only ever set m_found to true.
    ReleaseInterface();
    // Device nodes are not regular files, so QDir::System is needed to list them. Sorting by name
    // makes first() repeatable: renderD128 comes before renderD129.
    QStringList render = QDir(m_devRoot + QStringLiteral("/dri"))
                             .entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files, QDir::Name);
    if (!render.isEmpty()) {
        const QString device = m_sysRoot + QStringLiteral("/class/drm/") + render.first() + QStringLiteral("/device/");
        m_adapter.vendorId = ReadId(device + QStringLiteral("vendor"));
        m_adapter.deviceId = ReadId(device + QStringLiteral("device"));
        const QString vendor = GpuUtils::GetVendorName(m_adapter.vendorId);
        m_adapter.description = vendor.isEmpty() ? render.first() : vendor + QStringLiteral(" (") + render.first() + QLatin1Char(')');
        m_found = true;
    } else if (QFileInfo::exists(m_devRoot + QStringLiteral("/nvidia0"))) {
        // Without a render node there is no id file to read here, so the vendor is set directly
        // and deviceId keeps its default.
        m_adapter.vendorId = 0x10de;
        m_adapter.description = GpuUtils::GetVendorName(m_adapter.vendorId);
        m_found = true;
    }
    return m_found;
}

void FfmpegHwDriver::ReleaseInterface()
{
    m_found = false;
    m_adapter = GpuAdapterInfo();
}

int FfmpegHwDriver::GetAdapterCount()
{
    return m_found ? 1 : 0;
}

bool FfmpegHwDriver::GetAdapterIdentifier(int index, GpuAdapterInfo *info)
{
    if (index != 0 || !m_found)
        return false;
    *info = m_adapter;
    return true;
}

bool FfmpegHwDriver::CreateDevice(QString *error)
{
    *error = m_found ? QStringLiteral("Failed to operate GetVideoService")
                     : QStringLiteral("Failed to create device [no hardware device]");
    return false;
}

void FfmpegHwDriver::ReleaseDevice()
{
}

QString FfmpegHwDriver::Absence() const
{
    // Reads the state ReleaseInterface clears; asked after a release, it would report no GPU even
    // where one was found.
    return m_found ? QStringLiteral("%1 offers this build no decoder service").arg(m_adapter.description)
                   : QStringLiteral("no GPU found");
}
