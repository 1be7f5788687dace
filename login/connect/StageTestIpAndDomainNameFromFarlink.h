#pragma once
// Tests the server's own addresses named in its relay-service information: its LAN
// interfaces (only when the client sits behind the server's public address), its external
// address and its DDNS name. Each candidate must prove the server ID.

#include "login/connect/StageBase.h"

class ConnectionFinder::StageTestIpAndDomainNameFromFarlink : public ConnectionFinder::StageBase
{
public:
    explicit StageTestIpAndDomainNameFromFarlink(bool https) : StageBase(QString(), https) {}
    void Go() override;
    // 0 when the list is not empty.
    int GetConnectionListFromServerInfo(const Json::Value &serverInfo, const QString &clientIp,
                                        QList<Connection> &list);
};
