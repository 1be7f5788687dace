#include "desktop/usb/UsbLocalWorker.h"

#include <QFileSystemWatcher>

#include "core/FileUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"

namespace UsbLocalWorkerLocal {
UsbLocalWorker::Helpers PlatformHelpers()
{
    UsbLocalWorker::Helpers helpers;
    helpers.mount = [](const QString &node, const QString &mountPoint) {
        return DeviceMount(node.toUtf8().constData(), mountPoint.toUtf8().constData());
    };
    helpers.unmount = [](const QString &mountPoint) { return DeviceUnMount(mountPoint.toUtf8().constData()); };
    helpers.freeSpaceKb = [](const QString &mountPoint) { return GetUSBFreeSpaceKB(mountPoint); };
    return helpers;
}
}  // namespace UsbLocalWorkerLocal

UsbLocalWorker::UsbLocalWorker(QObject *parent)
    : UsbLocalWorker(QMap<QString, QString>(), UsbLocalWorkerLocal::PlatformHelpers(), parent)
{
}

UsbLocalWorker::UsbLocalWorker(const QMap<QString, QString> &nodes, const Helpers &helpers, QObject *parent)
    : UsbBaseWorker(parent), m_watcher(new QFileSystemWatcher(this)), m_nodes(nodes), m_helpers(helpers)
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &UsbLocalWorker::SlotDevPathChange);
}

QStringList UsbLocalWorker::GetWatchedFiles() const
{
    return m_watcher->files();
}

void UsbLocalWorker::SlotQueryUsbDevice()
{
    for (auto node = m_nodes.constBegin(); node != m_nodes.constEnd(); ++node) {
        SlotDevPathChange(node.key());
    }
    emit SigUpdateMgr(m_list);
}

void UsbLocalWorker::SlotDevPathChange(QString strPath)
{
    const auto found = m_nodes.constFind(strPath);
    if (found == m_nodes.constEnd()) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_INFO, "Not handled device path = [%s]", strPath.toUtf8().constData());
        return;
    }
    const QString mountPoint = found.value();
    if (IsFileExist(strPath)) {
        if (FindDevIdByMntPath(mountPoint) != -1 || m_ejected.contains(strPath)) {
            return;
        }
        m_watcher->removePath(strPath);
        if (m_watcher->addPath(strPath)) {
            MountUsb(strPath, mountPoint);
        } else {
            VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Failed to watch the device path [%s]",
                     strPath.toUtf8().constData());
        }
        return;
    }
    // Pulled out: forget it, so that the next plug-in mounts it again.
    SlotEjectUsb(FindDevIdByMntPath(mountPoint));
    m_watcher->removePath(strPath);
    m_ejected.removeAll(strPath);
}

void UsbLocalWorker::MountUsb(const QString &node, const QString &mountPoint)
{
    m_helpers.unmount(mountPoint);
    if (m_helpers.mount(node, mountPoint) != 0) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Failed to mount usb[%s] to mount point[%s]",
                 node.toUtf8().constData(), mountPoint.toUtf8().constData());
        return;
    }
    UsbDevInfo info;
    info.freeSpace = static_cast<int>(qBound<qint64>(0, m_helpers.freeSpaceKb(mountPoint), INT_MAX));
    info.devId = node;
    info.fileSystem = QStringLiteral("lmxMount");
    info.mountPath = mountPoint;
    m_list.append(info);
}

void UsbLocalWorker::SlotEjectUsb(int DevId)
{
    if (DevId < 0 || DevId >= m_list.size()) {
        return;
    }
    const QString mountPath = m_list.at(DevId).mountPath;
    if (m_helpers.unmount(mountPath) == -1) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Failed to umount [%s]", mountPath.toUtf8().constData());
        return;
    }
    m_list.removeAt(DevId);
    const QString node = m_nodes.key(mountPath);
    if (!node.isEmpty()) {
        m_ejected.append(node);
    }
}
