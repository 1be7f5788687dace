#pragma once
// A TCP peer on 127.0.0.1 (free port) for the fuzz programs of the engine's network readers:
// each accepted connection gets the answers scripted for it, one after each request it sends,
// and is then closed. A request counts as complete at its empty line, or after a short silence,
// so that a reader stuck on an answer that a broken script never completes meets the closed
// connection rather than its time-out. Connections beyond the script are closed at once.
// Connections are served one after the other by a RawServer, on its own thread.
//
//     FuzzPeer &peer = FuzzPeer::Instance();
//     peer.Script({{"HTTP/1.0 200 OK\r\n..."}});   // one connection, one answer
//     ... point the reader at 127.0.0.1:peer.Port() ...

#include <QByteArray>
#include <QList>
#include <mutex>

#include "RawServer.h"

class FuzzPeer
{
public:
    static constexpr int kSilenceMs = 20;

    // The process's peer, started on first use.
    static FuzzPeer &Instance();

    int Port() const { return m_server.Port(); }
    // Replaces the script: connection i (from now on) gets the answers connections[i].
    void Script(const QList<QList<QByteArray>> &connections);
    int Accepted() const { return m_server.Accepted(); }

private:
    FuzzPeer();
    void Serve(int fd);

    std::mutex m_lock;
    QList<QList<QByteArray>> m_script;
    // Last, so that its thread ends before the script goes.
    RawServer m_server;
};
