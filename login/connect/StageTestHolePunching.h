#pragma once
// Tests the server through a hole-punched UDP tunnel (TestHolePunchingWorker) when the relay
// service named the server's external address. A tunnel that works stays up.

#include "login/connect/StageBase.h"

class ConnectionFinder::StageTestHolePunching : public ConnectionFinder::StageBase
{
public:
    explicit StageTestHolePunching(bool https) : StageBase(QString(), https) {}
    void Go() override;
};
