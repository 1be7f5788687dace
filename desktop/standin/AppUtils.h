#pragma once
// Stand-in: the app helpers of the window manager and desktop layer that the application shell
// uses. Replaced by that layer's app helpers, whose answers these are.

#include <QString>

#include "store/BorvAppsStatus.h"

class AppUtils
{
public:
    // The six types that may run stand-alone: live view (0), timeline (1), events (3),
    // snapshots (6), smart search (42), help (43).
    static bool IsAllowStandaloneType(int appType);
    static QString GetStandaloneIconPath(int appType);
    // The app tied to an add-on service; -1 for a service of no app.
    static int GetAppTypeFromServiceId(ADDON_SERVICE service);
};
