/*
 * Keeps the device list and the current index, and passes requests and answers between callers and
 * one worker. A request connects the receiver and emits SigQueryList; the worker's SigUpdateMgr
 * leads to SlotUpdateUsbList, which stores the list, answers and disconnects the receivers.
 * g_mutex guards the instance pointer, the list and the index alike, and is not recursive, so
 * signals are emitted only after it is released.
 */
#include "desktop/usb/USBDevMgr.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include "core/CommonUtils.h"
#include "core/FileUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/usb/UsbLocalWorker.h"
#include "desktop/usb/UsbWebapiWorker.h"
#include "widget/window/MainDialogBase.h"

namespace USBDevMgrLocal {
QMutex g_mutex;
USBDevMgr *g_instance = nullptr;
}  // namespace USBDevMgrLocal

using namespace USBDevMgrLocal;

USBDevMgr *USBDevMgr::GetInstance()
{
    QMutexLocker lock(&g_mutex);
    if (!g_instance) {
        QObject *parent = GetMainDialog();
        if (!parent) {
            parent = QCoreApplication::instance();
        }
        // The constructor runs with g_mutex held, so nothing it calls may use a method that locks
        // it again.
        g_instance = new USBDevMgr(parent);
        // The parent owns the manager; once it is destroyed with the parent, the next call makes a
        // new one.
        connect(g_instance, &QObject::destroyed, []() { g_instance = nullptr; });
    }
    return g_instance;
}

USBDevMgr::USBDevMgr(QObject *parent) : QObject(parent)
{
    // Lets the list type travel through queued connections, which look it up by name.
    qRegisterMetaType<QList<UsbDevInfo>>("QList<UsbDevInfo>");
    if (HasCrvm()) {
        ReplaceWorker(new UsbWebapiWorker);
    } else {
        ReplaceWorker(new UsbLocalWorker);
    }
}

void USBDevMgr::ReplaceWorker(UsbBaseWorker *worker)
{
    // Deleting the old worker also drops its connections. The new one must be a different object,
    // as it is used after this delete.
    delete m_worker;
    m_worker = worker;
    m_worker->setParent(this);
    connect(m_worker, &UsbBaseWorker::SigUpdateMgr, this, &USBDevMgr::SlotUpdateUsbList);
    connect(this, &USBDevMgr::SigEjectUsb, m_worker, &UsbBaseWorker::SlotEjectUsb);
    connect(this, &USBDevMgr::SigQueryList, m_worker, &UsbBaseWorker::SlotQueryUsbDevice);
}

void USBDevMgr::GetList(const QObject *receiver, const char *slot)
{
    // Connected before the query, since a worker may answer within the emit. Without a receiver
    // this only starts a refresh.
    if (receiver && slot) {
        connect(this, SIGNAL(SigGetListDone(QList<UsbDevInfo>)), receiver, slot);
    }
    emit SigQueryList();
}

void USBDevMgr::GetCap(const QObject *receiver, const char *slot)
{
    if (receiver && slot) {
        // Queued, so the slot runs from the event loop even when the answer is already known, not
        // inside GetCap.
        connect(this, SIGNAL(SigGetCapDone(QString, int)), receiver, slot, Qt::QueuedConnection);
    }
    const QString path = GetCurrentPath();
    if (!path.isEmpty()) {
        emit SigGetCapDone(path, 0);
        disconnect(this, SIGNAL(SigGetCapDone(QString, int)), nullptr, nullptr);
        return;
    }
    emit SigQueryList();
}

bool USBDevMgr::IsMounted(const UsbDevInfo &device) const
{
    if (!HasCrvm()) {
        return IsFileExist(device.mountPath);
    }
    QFile mtab(QStringLiteral("/etc/mtab"));
    if (!mtab.open(QIODevice::ReadOnly | QIODevice::Text)) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Cannot open mtab");
        return false;
    }
    // The separators rule out partial matches: in "/dev/sdb1 /media/usb vfat", "/sdb1 " and "
    // /media/usb " match, while a line for sdb10 or /media/usb2 does not.
    const QString mount = QLatin1Char(' ') + device.mountPath + QLatin1Char(' ');
    const QString partition = QLatin1Char('/') + device.partitionName + QLatin1Char(' ');
    QTextStream in(&mtab);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.contains(mount) && line.contains(partition)) {
            return true;
        }
    }
    return false;
}

QString USBDevMgr::GetCurrentPath()
{
    UsbDevInfo device;
    {
        QMutexLocker lock(&g_mutex);
        if (m_currentIndex >= 0 && m_currentIndex < m_list.size()) {
            device = m_list.at(m_currentIndex);
        }
    }
    // The device is a copy: the mount table is read without holding the lock.
    if (device.freeSpace == -1) {
        // A free space of -1 gives no path, whatever the mount check would say.
        return QString();
    }
    return IsMounted(device) ? device.mountPath : QString();
}

void USBDevMgr::SetCurrentIndex(int index)
{
    QMutexLocker lock(&g_mutex);
    m_currentIndex = index;
}

int USBDevMgr::GetCurrentIndex() const
{
    QMutexLocker lock(&g_mutex);
    return m_currentIndex;
}

QList<UsbDevInfo> USBDevMgr::GetDevList() const
{
    QMutexLocker lock(&g_mutex);
    return m_list;
}

void USBDevMgr::SlotUpdateUsbList(QList<UsbDevInfo> UsbDevInfoList)
{
    QString path;
    int freeSpace = 0;
    {
        QMutexLocker lock(&g_mutex);
        if (UsbDevInfoList.isEmpty()) {
            m_currentIndex = -1;
        } else if (m_currentIndex < 0 || m_currentIndex >= m_list.size()) {
            m_currentIndex = 0;
        } else {
            // The id has to be read from the old list before it is overwritten below. With A, B
            // and index 1, a new list B, C gives index 0; a new list C, D lacks B and also gives
            // 0.
            const QString id = m_list.at(m_currentIndex).devId;
            m_currentIndex = 0;
            for (int i = 0; i < UsbDevInfoList.size(); ++i) {
                if (UsbDevInfoList.at(i).devId == id) {
                    m_currentIndex = i;
                    break;
                }
            }
        }
        m_list = UsbDevInfoList;
        if (m_currentIndex != -1) {
            path = m_list.at(m_currentIndex).mountPath;
            freeSpace = m_list.at(m_currentIndex).freeSpace;
        }
    }
    // Sent after the lock is released: a directly connected slot may call back, as the USB menu
    // does with GetCurrentIndex, and would otherwise wait for the mutex forever.
    emit SigGetCapDone(path, freeSpace);
    disconnect(this, SIGNAL(SigGetCapDone(QString, int)), nullptr, nullptr);
    emit SigGetListDone(UsbDevInfoList);
    disconnect(this, SIGNAL(SigGetListDone(QList<UsbDevInfo>)), nullptr, nullptr);
}

void USBDevMgr::SlotEjectUSB(int UsbIdx)
{
    {
        QMutexLocker lock(&g_mutex);
        if (UsbIdx < 0 || UsbIdx >= m_list.size()) {
            return;
        }
    }
    // The value is a position in the list, not a device id. The index is cleared after the lock's
    // block, as SetCurrentIndex takes the mutex itself.
    emit SigEjectUsb(UsbIdx);
    SetCurrentIndex(-1);
}
