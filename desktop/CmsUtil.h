#pragma once
// Short questions about central management (mode, host, pairing, failover) and a server's name,
// answered from the global stores at each call. Install() makes CmsUtilKit the kit's
// CmsUtilIf, so that app windows of recording servers name their server through it.
// Static members only; GUI thread.

#include <QString>

class CmsUtil
{
public:
    CmsUtil() = delete;

    static int GetCmsMode();
    static bool IsEnableCms();
    static bool IsCmsHost();
    static bool IsCmsPaired();
    // The server's name from the server list (id 0: the signed-in server); empty when unknown.
    static QString CrvId2Name(int crvId);
    // Id 0: the signed-in server is under failover; else the listed server's failover status
    // says so; false for an unknown server.
    static bool IsCrvUnderFailover(int crvId);

    static void Install();
    static void Uninstall();
};
