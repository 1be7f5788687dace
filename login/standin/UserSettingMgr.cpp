#include "login/standin/UserSettingMgr.h"

namespace UserSettingMgrFile {

Json::Value &Settings()
{
    static Json::Value settings(Json::objectValue);
    return settings;
}

}  // namespace UserSettingMgrFile

void UserSettingMgr::SetUserSetting(const Json::Value &settings)
{
    UserSettingMgrFile::Settings() = settings;
}

Json::Value UserSettingMgr::GetUserSetting()
{
    return UserSettingMgrFile::Settings();
}
