#pragma once
// The user's sign-in preferences: remember the password in the login history, sign in
// automatically at start-up, HTTPS allowed at sign-in. A plain value; all false when new.

#include <json/json.h>

class LoginSettings
{
public:
    // Keys "IsSavingPwd", "IsAutoLogin", "IsHttpsAllowed"; a missing key gives false.
    static LoginSettings FromJson(const Json::Value &object);
    Json::Value ToJson() const;

    bool IsSavingPwd = false;
    bool IsAutoLogin = false;
    bool IsHttpsAllowed = false;
};
