#pragma once
// The address of one recording server for its status stream: id (0 is the host the user signed
// in to), address, web port and HTTPS flag. CrvInfo(id) reads them from the server list (GUI
// thread: the stores are read there only); the value itself travels freely between threads.

#include <QString>

class CrvInfo
{
public:
    CrvInfo() = default;
    explicit CrvInfo(int crvId);
    CrvInfo(int crvId, const QString &ip, int port, bool https) : crvId(crvId), ip(ip), port(port), https(https) {}

    bool operator==(const CrvInfo &o) const
    {
        return crvId == o.crvId && ip == o.ip && port == o.port && https == o.https;
    }
    bool operator!=(const CrvInfo &o) const { return !(*this == o); }
    // The id is not negative, the address is not empty and the port lies in 1 to 65535.
    bool IsValid() const { return crvId >= 0 && !ip.isEmpty() && port >= 1 && port <= 65535; }
    bool IsLocalHost() const { return crvId == 0; }

    int crvId = -1;
    QString ip;
    int port = 5000;
    bool https = false;
};
