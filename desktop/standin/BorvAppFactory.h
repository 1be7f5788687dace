#pragma once
// Stand-in: the app table of the app registry, as far as the application shell and the help
// utilities use it. Replaced by the app registry of the window manager and desktop layer; until
// then it knows the names of the few apps the shell names (the stand-alone types, the
// central-management and help apps) and has no icons.

#include <QString>

class BorvAppFactory
{
public:
    // The app name of a type ("HelpBrowser" for 43); empty for a type not in the table.
    static QString GetAppNameByType(int appType);
    // "BORV.VTRY.App.<name>.Instance".
    static QString GetAppJsNameByAppName(const QString &appName);
    // The type whose script name equals that of the name; -1 when none.
    static int GetTypeByAppName(const QString &appName);
    // The icon path of an app in one of its variants (16, 32 ...); empty without icons.
    static QString GetAppIconPath(int appType, int variant);
};
