#include "login/settings/ProxySettings.h"

#include "core/VTRYJson.h"

ProxySettings ProxySettings::FromJson(const Json::Value &object)
{
    ProxySettings settings;
    settings.type = JsonIn(object, "ProxyType", settings.type);
    settings.address = QString::fromStdString(JsonIn(object, "ProxyIP", "0.0.0.0"));
    settings.port = JsonIn(object, "ProxyPort", settings.port);
    settings.authEnabled = JsonIn(object, "ProxyAuthEnabled", settings.authEnabled);
    settings.userName = QString::fromStdString(JsonIn(object, "ProxyAuthUserName", ""));
    settings.password = QString::fromStdString(JsonIn(object, "ProxyAuthPasswd", ""));
    return settings;
}

Json::Value ProxySettings::ToJson() const
{
    Json::Value object(Json::objectValue);
    object["ProxyType"] = type;
    object["ProxyIP"] = address.toStdString();
    object["ProxyPort"] = port;
    object["ProxyAuthEnabled"] = authEnabled;
    object["ProxyAuthUserName"] = userName.toStdString();
    object["ProxyAuthPasswd"] = password.Get().toStdString();
    return object;
}
