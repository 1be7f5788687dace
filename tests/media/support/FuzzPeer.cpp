#include "FuzzPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <cstring>

FuzzPeer &FuzzPeer::Instance()
{
    static FuzzPeer *peer = new FuzzPeer;  // lives as long as the process
    return *peer;
}

FuzzPeer::FuzzPeer()
{
    // A reader writing to a connection the peer closed must see an error, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 16) != 0 || ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &length) != 0) {
        return;
    }
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
}

FuzzPeer::~FuzzPeer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

void FuzzPeer::Script(const QList<QList<QByteArray>> &connections)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_script = connections;
}

void FuzzPeer::Run()
{
    while (!m_stop) {
        pollfd wait = {m_listenFd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_accepted;
        QList<QByteArray> answers;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_script.isEmpty())
                answers = m_script.takeFirst();
        }
        Serve(fd, answers);
        ::close(fd);
    }
}

void FuzzPeer::Serve(int fd, const QList<QByteArray> &answers)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    for (const QByteArray &answer : answers) {
        // The request: up to its empty line, or what came before a silence.
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n")) {
            pollfd wait = {fd, POLLIN, 0};
            if (::poll(&wait, 1, kSilenceMs) <= 0)
                break;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<int>(got));
        }
        for (int sent = 0; sent < answer.size();) {
            const ssize_t n = ::send(fd, answer.constData() + sent, static_cast<size_t>(answer.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<int>(n);
        }
    }
    // The end of the script: the reader sees the stream end once it has read what was sent.
    ::shutdown(fd, SHUT_WR);
    char buffer[4096];
    pollfd wait = {fd, POLLIN, 0};
    while (::poll(&wait, 1, kSilenceMs) > 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
}
