#pragma once
// What the widget kit needs of the per-user desktop state (the user settings manager of the
// desktop layer, which keeps the signed-in user's state on the server). The manager installs
// itself at start-up; until then GetInstance() answers with a marked stand-in
// (UserSettingMgrStandIn) that keeps the records in memory for the life of the process.
// GUI thread.

#include <QRect>

namespace Json {
class Value;
}
class BorvAppWindow;

class UserSettingMgrIf
{
public:
    virtual ~UserSettingMgrIf() = default;

    // The installed manager, or the stand-in while none is installed.
    static UserSettingMgrIf *GetInstance();
    // Installs the manager; null returns to the stand-in. The caller keeps ownership.
    static void Install(UserSettingMgrIf *manager);

    // The app's state record: "screenId", "pageX", "pageY", "height", "width", "minimized",
    // "maximized", then the app's own AppendAppParams.
    virtual Json::Value GetAppStateParam(BorvAppWindow *app) = 0;
    // Stores the app type's "restoreSizePos" record ("fromRestore", "maximized", "width",
    // "height", "pageX", "pageY") from the window's GetWinGeometry() and IsMaximized().
    virtual void UpdateAppSizePos(BorvAppWindow *app) = 0;
    // The geometry saved for the app's type, in the window's parent coordinates; null when none
    // is saved (the default).
    virtual QRect GetAppPosSize(BorvAppWindow *) { return QRect(); }
    // Whether the app's type was saved maximised.
    virtual bool IsAppRestoreMaximized(BorvAppWindow *) { return false; }
    // Keeps the app's state for a restore after a crash (this client stores nothing).
    virtual void SaveAppStateForCrashRestore(BorvAppWindow *app) = 0;
    // The stored on-screen keyboard layout, or defaultLayout.
    virtual int GetKeyboardLayout(int defaultLayout) = 0;
    virtual void SaveKeyboardLayout(int layout) = 0;
    // The width of the app type's category panel; 0 when none is stored (or no app).
    virtual int GetAppCategWidth(BorvAppWindow *app);
    virtual void UpdateAppCategWidth(BorvAppWindow *app, int width);
    // Whether the app type's tab panel is collapsed; false when nothing is stored.
    virtual bool GetAppTabCollapse(BorvAppWindow *app);
    virtual void UpdateAppTabCollapse(BorvAppWindow *app, bool collapsed);
};
