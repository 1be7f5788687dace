#pragma once
// Stand-in: the USB device manager, as far as the screen printer uses it. Replaced by the USB
// storage support of the taskbar layer; the desktop client has no USB drive of its own, so a
// capacity request is never answered by it (the asker's time-out decides). SigGetCapDone can be
// emitted to act as a drive that answers. GUI thread only.

#include <QObject>

class USBDevMgr : public QObject
{
    Q_OBJECT
public:
    static USBDevMgr *GetInstance();

    // Connects SigGetCapDone to receiver's slot (queued, once) and asks the current device for its
    // capacity.
    void GetCap(QObject *receiver, const char *slot);

signals:
    // The current device's mount path (empty without one) and its free space in megabytes.
    void SigGetCapDone(const QString &path, int freeMb);
};
