#pragma once
// Stand-in: what the sign-in tells the server about this client (type and name). Replaced by
// the decoder devices and connected clients layer's client utilities. Until then the type is
// the desktop client's 7 and the name is "Name" of the local client settings; with takeDefault
// an empty name becomes the computer's host name, which is then stored. GUI thread only.

#include <QString>

class ClientAppUtils
{
public:
    ClientAppUtils() = delete;

    static int GetClientType() { return 7; }
    static QString GetName(bool takeDefault);
};
