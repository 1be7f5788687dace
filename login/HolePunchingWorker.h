#pragma once
// Runs one hole-punched tunnel to a recording server on the calling thread and reports its
// status and local port.

#include <QMutex>
#include <QString>

#include "login/libpunch/UdtRelayDaemon.h"

enum PunchStatus
{
    PUNCH_STATUS_NONE = 0,
    PUNCH_STATUS_PUNCHING = 1,
    PUNCH_STATUS_PUNCHED = 2,
};

class HolePunchingWorker
{
public:
    HolePunchingWorker(bool https, const QString &serverId, const QString &crvExternalIp,
                       int crvUdpPunchPort);
    virtual ~HolePunchingWorker();

    // Runs the tunnel until punching fails or the tunnel ends.
    void Run();
    // Ends the tunnel and waits for the thread running it.
    void Stop();
    void GetPunchStatus(PunchStatus &status, int &port);
    void ResetStatus();
    static void PunchCallback(LibPunch::RELAYDAEMON_INFO info, void *user);

private:
    QMutex m_mutex;
    bool m_https = false;
    QString m_serverId;
    QString m_crvExternalIp;
    PunchStatus m_status = PUNCH_STATUS_NONE;
    int m_crvUdpPunchPort = 0;
    int m_port = -1;
    LibPunch::UdtRelayDaemon *m_daemon = nullptr;
    QString m_frontEndUrl;
    QString m_regionalFrontEndUrl;
};
