#include "login/settings/LoginSettings.h"

#include "core/VTRYJson.h"

LoginSettings LoginSettings::FromJson(const Json::Value &object)
{
    LoginSettings settings;
    settings.IsSavingPwd = JsonIn(object, "IsSavingPwd", false);
    settings.IsAutoLogin = JsonIn(object, "IsAutoLogin", false);
    settings.IsHttpsAllowed = JsonIn(object, "IsHttpsAllowed", false);
    return settings;
}

Json::Value LoginSettings::ToJson() const
{
    Json::Value object(Json::objectValue);
    object["IsSavingPwd"] = IsSavingPwd;
    object["IsAutoLogin"] = IsAutoLogin;
    object["IsHttpsAllowed"] = IsHttpsAllowed;
    return object;
}
