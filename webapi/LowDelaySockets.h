#pragma once
// Turns Nagle's algorithm off (TCP_NODELAY) on the request path's connections. Qt 5's HTTP
// client writes a POST's header and body in two writes and never sets TCP_NODELAY, so on a
// kept-alive connection the body waits for the server's delayed ACK of the header (about 40 ms
// on Linux). Its sockets are out of reach, so the process's descriptors are searched for
// connected TCP sockets to the given peer ports that still have Nagle on (one system call per
// descriptor, more only for TCP sockets without the option). Any thread.

#include <QList>

class LowDelaySockets
{
public:
    // Sets TCP_NODELAY on every TCP socket of the process connected to one of peerPorts that
    // does not have it yet; the number of sockets changed.
    static int Apply(const QList<quint16> &peerPorts);
    // True when the TCP socket fd has TCP_NODELAY set.
    static bool IsLowDelay(int fd);
};
