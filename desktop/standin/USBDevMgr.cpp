#include "desktop/standin/USBDevMgr.h"

#include "desktop/standin/StandInTrace.h"

USBDevMgr *USBDevMgr::GetInstance()
{
    static USBDevMgr instance;
    return &instance;
}

void USBDevMgr::GetCap(QObject *receiver, const char *slot)
{
    StandInTrace::Add(QStringLiteral("USBDevMgr::GetCap"));
    connect(this, SIGNAL(SigGetCapDone(QString, int)), receiver, slot,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}
