#pragma once
// Stand-in for the per-user desktop state's settings manager: keeps the "UserSettings" object
// the sign-in delivers, in memory only. Replaced by the per-user desktop state (its
// UserSettingMgr applies and saves the settings). GUI thread only.

#include <json/json.h>

class UserSettingMgr
{
public:
    UserSettingMgr() = delete;

    static void SetUserSetting(const Json::Value &settings);
    static Json::Value GetUserSetting();
};
