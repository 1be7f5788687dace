#pragma once
// Stand-in for the proxy record of the client's connection settings: the media engine's socket
// asks it which proxy to use. Until the client settings manager exists
// (ClientSettingManager::GetProxySettings, which replaces this file), it always answers
// "no proxy". Any thread.

#include <QString>

struct SocketProxySettings
{
    int type = 0;  // 1 the application's proxy, 2 an HTTP proxy at host:port, anything else none
    QString host;
    int port = 0;
    bool authEnabled = false;
    QString user;
    QString password;
};

// Always type 0 (no proxy).
SocketProxySettings GetSocketProxySettings();
