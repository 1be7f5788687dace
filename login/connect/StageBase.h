#pragma once
// Base of the connection finder's stages: the search's HTTPS choice and typed text, the
// shared stage manager and aborter, and the helpers every stage uses to build and test its
// candidate list. Stages run on the finder's (GUI) thread.

#include "login/connect/ConnectionFinder.h"

class ConnectionFinder::StageBase
{
public:
    StageBase(const QString &input, bool https);
    virtual ~StageBase();

    virtual void Go() = 0;

    void SetManager(StageManager *manager) { m_manager = manager; }
    void SetAborter(AutoConnAborter *aborter) { m_aborter = aborter; }

    // 443 with HTTPS, 80 without.
    int GetDefaultPort() const;
    // The server's own web ports: 5001 with HTTPS, 5000 without.
    int GetCrvmDefaultPort() const;

    // Appends {port, ip, method} for an IPv4 text ("a.b.c.d[:port]"); a missing or zero port
    // becomes defaultPort. typed: the user typed it (methods 1/2), else it came from the relay
    // service (4/5). -1 when the text is no IPv4 address.
    static int ResolveIPv4(const QString &text, int defaultPort, bool typed, QList<Connection> &list);
    static int ResolveIPv6(const QString &text, int defaultPort, bool typed, QList<Connection> &list);
    // Appends the name itself on the HTTPS port, else one candidate per IPv4 address of the
    // name (looked up on a pool thread while a nested event loop runs; an abort stops the
    // wait). -1 when the lookup failed.
    static int ResolveName(const QString &name, unsigned port, AutoConnectResult::ConnectMethod method,
                           QList<Connection> &list, AutoConnAborter *aborter = nullptr);
    int TestConnectionList(const QList<Connection> &list, AutoConnectResult &result);
    // After each candidate on the scheme's default port, the same on the server's own port.
    void AddDefaultPortTwins(QList<Connection> &list) const;

protected:
    bool m_https;
    QString m_input;
    StageManager *m_manager = nullptr;
    AutoConnAborter *m_aborter = nullptr;
};
