#pragma once
// The outcome of a connection search: the address and web port to use, how they were found,
// and whether the relay service accepted the typed text as a Farlink ID. Empty (ip empty)
// when nothing was found; emptiness is the only success test of the search. Plain value.

#include <QString>

class AutoConnectResult
{
public:
    enum ConnectMethod
    {
        CONNECT_NONE = 0,
        CONNECT_LAN = 1,            // typed IPv4 address in a private range
        CONNECT_WAN = 2,            // typed IPv4 address outside the private ranges
        CONNECT_DOMAIN_NAME = 3,    // typed host name
        CONNECT_FARLINK_LAN = 4,    // private address from the relay service
        CONNECT_FARLINK_WAN = 5,    // public address from the relay service
        CONNECT_FARLINK_DDNS = 6,   // DDNS name from the relay service
        CONNECT_HOLE_PUNCHING = 7,  // local port of a hole-punched tunnel
        CONNECT_RELAY = 8,          // relay server of the relay service
    };

    AutoConnectResult() = default;
    void Clear() { *this = AutoConnectResult(); }
    bool IsEmpty() const { return ip.isEmpty(); }

    static bool IsFarlink(ConnectMethod method)
    {
        return method >= CONNECT_FARLINK_LAN && method <= CONNECT_RELAY;
    }
    static bool IsRelayConnect(ConnectMethod method) { return method == CONNECT_RELAY; }
    static bool IsLanConnect(ConnectMethod method)
    {
        return method == CONNECT_LAN || method == CONNECT_FARLINK_LAN;
    }
    static bool IsWanConnect(ConnectMethod method)
    {
        return method == CONNECT_WAN || method == CONNECT_FARLINK_WAN;
    }
    static bool IsDomainNameConnect(ConnectMethod method)
    {
        return method == CONNECT_DOMAIN_NAME || method == CONNECT_FARLINK_DDNS;
    }

    // An IPv4 address, a host name (candidates tested by name on the HTTPS port), or
    // "127.0.0.1" for a hole-punched tunnel.
    QString ip;
    int port = 0;
    ConnectMethod method = CONNECT_NONE;
    // Set by the finder only: the relay service answered for the typed text.
    bool farlinkIdResolved = false;
};
