#pragma once
// Test stand-in for the connection search's view of the network: a table of host names and
// the four default ports mapped to chosen loopback ports. Installed while it lives.

#include <QHostAddress>
#include <QMap>
#include <QStringList>

#include "login/connect/FinderNetwork.h"

class TableNetwork : public FinderNetwork
{
public:
    TableNetwork() { FinderNetwork::Install(this); }
    ~TableNetwork() override { FinderNetwork::Install(nullptr); }

    int DefaultPort(bool https) const override { return https ? httpsPort : httpPort; }
    int CrvmDefaultPort(bool https) const override { return https ? crvmHttpsPort : crvmHttpPort; }
    Lookup LookupIPv4(const QString &name) const override
    {
        Lookup lookup;
        if (QHostAddress(name).protocol() == QAbstractSocket::IPv4Protocol) {
            lookup.addresses << name;  // as the system resolver answers a numeric address
            return lookup;
        }
        if (!names.contains(name)) {
            lookup.code = -2;  // EAI_NONAME
            return lookup;
        }
        lookup.addresses = names.value(name);
        return lookup;
    }

    int httpPort = 80;
    int httpsPort = 443;
    int crvmHttpPort = 5000;
    int crvmHttpsPort = 5001;
    QMap<QString, QStringList> names;
};
