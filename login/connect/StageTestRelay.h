#pragma once
// Tests the relay server of the relay service: the one named in the server information, or,
// when none is named, one granted by the service's control host on request.

#include "login/connect/StageBase.h"

class ConnectionFinder::StageTestRelay : public ConnectionFinder::StageBase
{
public:
    explicit StageTestRelay(bool https) : StageBase(QString(), https) {}
    void Go() override;
    // Relay candidates from a "service" object; false when it names no usable relay.
    bool GetRelayConnectionList(const Json::Value &service, QList<Connection> &list);
    // Asks the control host for a tunnel and takes its relay; false on any failure.
    bool FarlinkRequestTunnel(const QString &serverId, QList<Connection> &list);
};
