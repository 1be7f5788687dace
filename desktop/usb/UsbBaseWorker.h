#pragma once
// The worker behind the USB manager: rebuilds its device list on a query and reports it
// (SigUpdateMgr), ejects one device by index. GUI thread only.

#include <QList>
#include <QObject>

#include "desktop/usb/UsbDevInfo.h"

class UsbBaseWorker : public QObject
{
    Q_OBJECT
public:
    explicit UsbBaseWorker(QObject *parent = nullptr) : QObject(parent) {}

    const QList<UsbDevInfo> &GetList() const { return m_list; }
    // The index of the first device with that mount path, or -1.
    int FindDevIdByMntPath(const QString &path) const
    {
        for (int i = 0; i < m_list.size(); ++i) {
            if (m_list.at(i).mountPath == path) {
                return i;
            }
        }
        return -1;
    }

signals:
    void SigUpdateMgr(QList<UsbDevInfo> UsbList);

public slots:
    virtual void SlotQueryUsbDevice() = 0;
    virtual void SlotEjectUsb(int DevId) = 0;

protected:
    QList<UsbDevInfo> m_list;
};
