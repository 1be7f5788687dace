#pragma once
// Address texts: IPv4 and IPv6 with an optional port, private (local) addresses, and the
// default web port. Parsers return 0 or -1 and write their outputs only on success.
// Stateless; any thread.

class NetUtils
{
public:
    static int ParseIPv4(const char *text, unsigned int ip[4], int *port);
    static bool IsIPv4(const char *text);
    static int ParseIPv6(const char *text, unsigned int ip[8], int *port);
    static bool IsIPv6(const char *text);
    static bool IsLocalAddressv4(const unsigned int ip[4]);
    static bool IsLocalAddressv6(const unsigned int ip[8]);
    static int GetDefaultPort(bool https) { return https ? 443 : 80; }
};
