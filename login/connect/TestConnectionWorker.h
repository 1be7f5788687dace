#pragma once
// Tests one candidate address and port over HTTP or HTTPS (the probe of AutoConnectWorker).
// On success the result carries the address and port that the server finally answered on
// (after redirects and its port header), not necessarily the probed ones.

#include "login/connect/AutoConnectWorker.h"

class TestConnectionWorker : public AutoConnectWorker
{
    Q_OBJECT
public:
    // serverId: the Farlink server ID the server must prove; empty for typed addresses.
    TestConnectionWorker(const QString &host, unsigned port, bool https,
                         AutoConnectResult::ConnectMethod method, const QString &serverId);

    void DoTask() override;

private:
    bool m_https;
    unsigned m_port;
    QString m_host;
    AutoConnectResult::ConnectMethod m_method;
    QString m_serverId;
};
