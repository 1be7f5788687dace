#pragma once
// The process-wide list of USB storage devices and the current one, for the taskbar's USB menu
// (list, choice, eject), the screen snapshot (the current device's path and free space) and the
// pages that show devices. The work is done by one worker made with the manager: on the
// server's own machine the server's USB API (UsbWebapiWorker), else the local worker, which in
// this client watches nothing, so every caller hears at once that there is no device.
//
// Contract: GetList and GetCap answer once, with the next list (or GetCap at once when the
// current device is mounted); a refresh keeps the choice on the same device id (index 0 when it
// is gone, -1 when the list is empty); an eject clears the current index until the next
// refresh. Everything runs on the GUI thread; the mutex keeps creation, the current index and
// the list safe against callers on other threads.

#include <QList>
#include <QObject>

#include "desktop/usb/UsbDevInfo.h"

class UsbBaseWorker;

class USBDevMgr : public QObject
{
    Q_OBJECT
public:
    static USBDevMgr *GetInstance();

    void GetList(const QObject *receiver, const char *slot);
    void GetCap(const QObject *receiver, const char *slot);
    QString GetCurrentPath();
    void SetCurrentIndex(int index);
    int GetCurrentIndex() const;
    QList<UsbDevInfo> GetDevList() const;
    UsbBaseWorker *GetWorker() const { return m_worker; }
    // Puts another worker in place (the gallery's and tests' devices); the manager owns it.
    void ReplaceWorker(UsbBaseWorker *worker);

signals:
    void SigEjectUsb(int DevId);
    void SigQueryList();
    void SigGetCapDone(QString strPath, int FreeMb);
    void SigGetListDone(QList<UsbDevInfo> USBDevInfoList);

public slots:
    void SlotUpdateUsbList(QList<UsbDevInfo> UsbDevInfoList);
    void SlotEjectUSB(int UsbIdx);

private:
    explicit USBDevMgr(QObject *parent);
    bool IsMounted(const UsbDevInfo &device) const;

    int m_currentIndex = -1;
    QList<UsbDevInfo> m_list;
    UsbBaseWorker *m_worker = nullptr;
};
