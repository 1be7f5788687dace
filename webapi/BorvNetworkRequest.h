#pragma once
// An HTTP request to one server that carries that server's session: for the signed-in
// host (server id 0) the whole session of the login connection, for a recording server
// its own session id only.

#include <QNetworkRequest>
#include <QString>

class BorvNetworkRequest : public QNetworkRequest
{
public:
    BorvNetworkRequest(const QString &url, int serverId);
};
