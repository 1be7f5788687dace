#include "FuzzPeer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <csignal>

FuzzPeer &FuzzPeer::Instance()
{
    static FuzzPeer *peer = new FuzzPeer;  // lives as long as the process
    return *peer;
}

FuzzPeer::FuzzPeer()
{
    // A reader writing to a connection the peer closed must see an error, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // The one handler serves every connection.
    m_server.Push([this](int fd) { Serve(fd); });
}

void FuzzPeer::Script(const QList<QList<QByteArray>> &connections)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_script = connections;
}

void FuzzPeer::Serve(int fd)
{
    QList<QByteArray> answers;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_script.isEmpty())
            answers = m_script.takeFirst();
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    char buffer[4096];
    for (const QByteArray &answer : answers) {
        // The request: up to its empty line, or what came before a silence.
        QByteArray request;
        while (!request.contains("\r\n\r\n")) {
            pollfd wait = {fd, POLLIN, 0};
            if (::poll(&wait, 1, kSilenceMs) <= 0)
                break;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<int>(got));
        }
        if (!RawServer::Send(fd, answer))
            return;
    }
    // The end of the script: the reader sees the stream end once it has read what was sent.
    ::shutdown(fd, SHUT_WR);
    pollfd wait = {fd, POLLIN, 0};
    while (::poll(&wait, 1, kSilenceMs) > 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
}
