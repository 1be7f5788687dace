#pragma once
// Last stage: the typed text ("name[:port]") as any name the system resolver knows, dotted
// or not (a bare local host name), with the default-port twins.

#include "login/connect/StageBase.h"

class ConnectionFinder::StageTryLocalResolve : public ConnectionFinder::StageBase
{
public:
    StageTryLocalResolve(const QString &input, bool https) : StageBase(input, https) {}
    void Go() override;
};
