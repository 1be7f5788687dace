#pragma once
// Stand-in for the central-management helpers (CmsUtil of the desktop layer), which replace it
// by installing themselves through CmsUtilIf::Install(). It reads the server list of the global
// stores directly.
// GUI thread.

#include "widget/interface/CmsUtilIf.h"

class CmsUtilStandIn : public CmsUtilIf
{
public:
    QString CrvId2Name(int serverId) override;
};
