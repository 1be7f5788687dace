#pragma once
// First stage: the typed text as an IPv4 address ("a.b.c.d[:port]") or, failing that, as a
// dotted host name ("name.domain[:port]"); a candidate on the scheme's default port gets its
// twin on the server's own port.

#include "login/connect/StageBase.h"

class ConnectionFinder::StageTryAsIpOrDomainName : public ConnectionFinder::StageBase
{
public:
    StageTryAsIpOrDomainName(const QString &input, bool https) : StageBase(input, https) {}
    void Go() override;

private:
    void TryDomainName(QList<Connection> &list);
};
