#pragma once
// What the widget kit needs of the app registry (the app table and the per-type window
// factories of the desktop layer). The registry implements this interface and installs itself
// at start-up; until then GetInstance() answers with a marked stand-in (AppFactoryStandIn) that
// knows only the apps registered with it.
//
// BORV_APP, the app enumeration, is defined with its values by the registry; the kit only
// passes app ids around, so the opaque declaration is all it needs.
//
// All calls on the GUI thread.

#include <QString>

enum BORV_APP : int;

class BorvAppWindow;
class ScreenBaseIf;

class AppFactoryIf
{
public:
    virtual ~AppFactoryIf() = default;

    // The installed registry, or the stand-in while none is installed.
    static AppFactoryIf *GetInstance();
    // Installs the registry; null returns to the stand-in. The caller keeps ownership.
    static void Install(AppFactoryIf *factory);

    // The app's icon path of that icon type (24 for a window header) with the pixel-ratio folder
    // resolved; empty for an unknown app.
    virtual QString GetAppIconPath(BORV_APP app, int iconType) = 0;
    // A new, hidden app window of the type for the server on the screen; null for an unknown app.
    virtual BorvAppWindow *CreateAppWindow(BORV_APP app, int serverId, ScreenBaseIf *screen) = 0;
    // How many windows of the type may be open at once (the class's GetMaxInstance()).
    virtual int GetMaxInstance(BORV_APP app) = 0;
    // Whether the last window of the type is closed to make room at the limit (the class's
    // CloseLastApp()).
    virtual bool CloseLastApp(BORV_APP app) = 0;
};
