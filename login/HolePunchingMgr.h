#pragma once
// Process-wide owner of the hole-punched tunnel to a recording server: starts it on a thread
// of its own, reports its status and local port, and tears it down.

#include <pthread.h>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include "login/HolePunchingWorker.h"

class HolePunchingMgr : public QObject
{
    Q_OBJECT
public:
    static void CreatInstance();
    static HolePunchingMgr *GetInstance();
    static void FreeInstance();

    // Starts a tunnel, replacing any running one. Other threads invoke it by name ("Connect"
    // with "bool", "QString", "QString", "int") so that it runs on the manager's thread.
    Q_INVOKABLE void Connect(bool blHttps, QString strServerId, QString strCrvExternalIp,
                             int CrvUdpPunchPort);
    // Ends the running tunnel, if any, and deletes its worker.
    Q_INVOKABLE void Disconnect();
    // Copies the worker's status and port; without a worker both are left untouched.
    void GetPunchStatus(PunchStatus &status, int &port);
    static void *Execute(void *worker);

private:
    HolePunchingMgr() = default;
    ~HolePunchingMgr() override;

    static HolePunchingMgr *m_pMgr;
    HolePunchingWorker *m_pWorker = nullptr;
    pthread_t m_thread = 0;
    pthread_attr_t m_threadAttr;
    bool m_threadAttrSet = false;
    QRecursiveMutex m_mutex;
};
