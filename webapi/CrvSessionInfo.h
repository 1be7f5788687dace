#pragma once
// Credentials of the signed-in session that travel with every request: the session id
// (cookie "id"), the dual-authentication cookie ("vnt_dual_auth"), the session token
// (header "X-BORV-TOKEN") and the trusted-device id (cookie "did").

#include <QString>

class CrvSessionInfo
{
public:
    CrvSessionInfo() { Reset(); }

    void Reset()
    {
        sid.clear();
        dualAuthCookie.clear();
        token.clear();
        deviceId.clear();
    }

    QString sid;
    QString dualAuthCookie;
    QString token;
    QString deviceId;
};
