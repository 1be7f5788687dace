#pragma once
// Whether an app type may be opened now (build target, the signed-in user's privileges, the
// enabled add-ons), which types may run as the single window of a stand-alone client, the
// mapping between the server's add-on services and app types, and which servers are the maker's
// deep-learning analytics servers. Every answer is computed afresh from the global stores at
// each call; the two tables are constants. GUI thread only.

#include <QString>

#include "desktop/BorvAppDefs.h"
#include "store/BorvAppsStatus.h"

class AppUtils
{
public:
    AppUtils() = delete;

    // The model names of the maker's deep-learning analytics servers.
    static const char *const kQvaModels[2];

    static bool IsValidApp(BORV_APP type);
    // The six stand-alone types: live view, timeline, recordings, snapshots, smart search, help.
    static bool IsAllowStandaloneType(BORV_APP type);
    static QString GetStandaloneIconPath(BORV_APP type);
    // -1 when the service has no app.
    static BORV_APP GetAppTypeFromServiceId(ADDON_SERVICE service);
    // The first service (in service order) of the type; 0 when none.
    static ADDON_SERVICE GetServiceIdFromAppType(BORV_APP type);
    // The server's model (id 0: the signed-in server) is an analytics model (exact match).
    static bool IsCrvHasQva(int crvId);
    // An analytics app of a recording server (never of id 0) that is an analytics server.
    static bool IsValidRecApp(BORV_APP type, int crvId);
};
