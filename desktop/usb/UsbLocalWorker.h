#pragma once
// The USB worker of a machine without the server's system: watches a table of device nodes and
// mounts a node that appears at its mount point; a node that disappears is ejected and may be
// mounted again when it comes back, while a device the user ejected stays out of the list for
// as long as its node exists.
//
// The desktop client watches no node and mounts nothing: its table is empty, so a query
// answers an empty list at once. The table and the mount helpers are given at construction
// (tests give a table in a folder of their own and helpers that record their calls).
// Journal category "system". GUI thread only.

#include <QMap>
#include <QStringList>
#include <functional>

#include "desktop/usb/UsbBaseWorker.h"

class QFileSystemWatcher;

class UsbLocalWorker : public UsbBaseWorker
{
    Q_OBJECT
public:
    struct Helpers
    {
        std::function<int(const QString &node, const QString &mountPoint)> mount;
        std::function<int(const QString &mountPoint)> unmount;
        std::function<qint64(const QString &mountPoint)> freeSpaceKb;
    };

    // The client's own: no node, the platform's mount helpers.
    explicit UsbLocalWorker(QObject *parent = nullptr);
    UsbLocalWorker(const QMap<QString, QString> &nodes, const Helpers &helpers, QObject *parent = nullptr);

    QStringList GetEjectedList() const { return m_ejected; }
    QStringList GetWatchedFiles() const;

public slots:
    void SlotQueryUsbDevice() override;
    void SlotEjectUsb(int DevId) override;
    void SlotDevPathChange(QString strPath);

private:
    void MountUsb(const QString &node, const QString &mountPoint);

    QFileSystemWatcher *m_watcher = nullptr;
    QMap<QString, QString> m_nodes;
    QStringList m_ejected;
    Helpers m_helpers;
};
