#pragma once
// Stand-in for the user settings manager of the desktop layer (the signed-in user's desktop
// state, kept on the server), which replaces it by installing itself through
// UserSettingMgrIf::Install(). It keeps the app types' "restoreSizePos" records in memory for the
// life of the process, and the category panel widths and tab-panel collapse states per app type
// likewise; it stores no keyboard layout.
// GUI thread.

#include <json/json.h>

#include <QHash>

#include "widget/interface/UserSettingMgrIf.h"

enum BORV_APP : int;

class UserSettingMgrStandIn : public UserSettingMgrIf
{
public:
    Json::Value GetAppStateParam(BorvAppWindow *app) override;
    QRect GetAppPosSize(BorvAppWindow *app) override;
    bool IsAppRestoreMaximized(BorvAppWindow *app) override;
    void UpdateAppSizePos(BorvAppWindow *app) override;
    void SaveAppStateForCrashRestore(BorvAppWindow *app) override;
    int GetKeyboardLayout(int defaultLayout) override;
    void SaveKeyboardLayout(int layout) override;
    int GetAppCategWidth(BorvAppWindow *app) override;
    void UpdateAppCategWidth(BorvAppWindow *app, int width) override;
    bool GetAppTabCollapse(BorvAppWindow *app) override;
    void UpdateAppTabCollapse(BorvAppWindow *app, bool collapsed) override;

    // The stored "restoreSizePos" record of an app type (null when none).
    Json::Value GetRestoreSizePos(BORV_APP app) const;
    void Clear();

private:
    QHash<int, Json::Value> m_restoreSizePos;
    QHash<int, int> m_categWidth;
    QHash<int, bool> m_tabCollapse;
};
