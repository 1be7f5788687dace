#pragma once
// What the widget kit needs of the central-management helpers: the name of a recording server.
// The helpers install themselves at start-up; until then GetInstance() answers with a marked
// stand-in (CmsUtilStandIn) that reads the server list of the global stores.
// GUI thread.

#include <QString>

class CmsUtilIf
{
public:
    virtual ~CmsUtilIf() = default;

    // The installed helpers, or the stand-in while none are installed.
    static CmsUtilIf *GetInstance();
    // Installs the helpers; null returns to the stand-in. The caller keeps ownership.
    static void Install(CmsUtilIf *util);

    // The name of a server of the server list; empty when unknown.
    virtual QString CrvId2Name(int serverId) = 0;
};
