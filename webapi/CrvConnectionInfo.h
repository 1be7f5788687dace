#pragma once
// Where and how the client reaches the server it signed in to.

#include <QString>

class CrvConnectionInfo
{
public:
    CrvConnectionInfo() { Reset(); }

    void Reset()
    {
        host.clear();
        port = 0;
        https = false;
        farlinkId.clear();
    }

    QString host;        // address or host name, without port
    int port = 0;        // web port of that address
    bool https = false;  // the connection uses HTTPS
    QString farlinkId;   // relay id when reached through a relay, else empty
};
