#pragma once
// What the connection search asks of the network around it: the default web port of a
// scheme (80/443), the server's own web ports (5000/5001) and IPv4 lookups of host names
// (getaddrinfo for IPv4 stream addresses). One process-wide instance; a test installs its
// own (a table of names, free loopback ports) before a search and removes it after.
//
// The lookup is called on a pool thread, the ports on the search's thread.

#include <QString>
#include <QStringList>

class FinderNetwork
{
public:
    struct Lookup
    {
        int code = 0;           // the resolver's code; 0 on success
        int systemError = 0;    // errno after a failed lookup
        QStringList addresses;  // dotted IPv4 addresses in the resolver's order
    };

    virtual ~FinderNetwork() = default;

    virtual int DefaultPort(bool https) const;
    virtual int CrvmDefaultPort(bool https) const;
    virtual Lookup LookupIPv4(const QString &name) const;

    // The installed instance, or the system's.
    static const FinderNetwork &Get();
    // Installs a replacement (not owned); null goes back to the system's. Only while no
    // search runs.
    static void Install(const FinderNetwork *network);
};
