#pragma once
// Asks the hole-punching manager for a UDP tunnel to a Farlink server, waits for it
// (polling its status every 500 ms on the manager's thread), then probes the server through
// the tunnel's local port, proving the server ID. A tunnel that works stays up; on any
// failure (or a stop) the manager is told to disconnect.
//
// DoTask runs on a pool thread with an event loop of its own; CheckPunched runs on the
// worker's (GUI) thread, where the manager lives; the manager is only reached through
// queued calls and its locked status query.

#include <atomic>

#include "login/connect/AutoConnectWorker.h"

class TestHolePunchingWorker : public AutoConnectWorker
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 500;

    TestHolePunchingWorker(bool https, const QString &serverId, const QString &externalIp, int udpPunchPort);
    ~TestHolePunchingWorker() override;

    void DoTask() override;

public slots:
    void CheckPunched();

signals:
    void SigPunchCompleted();
    void SigDeleted();

private:
    bool m_https;
    QString m_serverId;
    QString m_externalIp;
    int m_udpPunchPort;
    std::atomic<int> m_tcpListenPort{-1};
};
