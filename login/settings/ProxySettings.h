#pragma once
// The proxy the client's own connections use: type 0 none, 1 the system proxy, 2 a manual
// HTTP proxy at address and port, with user name and password only when authentication is
// enabled. A plain value; the password is clear in memory only, made (unprotected from the
// settings) when it is first read.

#include <QString>

#include "core/DeferredText.h"

#include <json/json.h>

class ProxySettings
{
public:
    // Keys "ProxyType", "ProxyIP", "ProxyPort", "ProxyAuthEnabled", "ProxyAuthUserName",
    // "ProxyAuthPasswd"; a missing key gives the default.
    static ProxySettings FromJson(const Json::Value &object);
    Json::Value ToJson() const;

    int type = 0;
    QString address = QStringLiteral("0.0.0.0");
    int port = 0;
    bool authEnabled = false;
    QString userName;
    DeferredText password;
};
