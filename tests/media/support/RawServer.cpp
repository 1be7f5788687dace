/*
 * Accepts connections on a loopback port and hands each to a handler, one at a time, on a single
 * background thread. Handlers talk to the peer with ReadRequest, ReadSome, Send and WaitClose, and
 * the thread closes the socket when they return. The waits for input are short polls, so that the
 * stop flag set by the destructor is soon noticed. m_lock guards the handlers and the received
 * bytes, which other threads may touch meanwhile.
 */
#include "RawServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>

RawServer::RawServer()
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reports.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0 ||
        ::listen(m_listenFd, 16) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        if (m_listenFd >= 0)
            ::close(m_listenFd);
        m_listenFd = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
    // Started last, when the socket and port are set; after a failure there is no thread at all.
    m_thread = std::thread([this] { Run(); });
}

RawServer::~RawServer()
{
    // The order matters: the thread polls the listening socket, so it must have ended before that
    // is closed.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

void RawServer::Push(Handler handler)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_handlers.append(std::move(handler));
}

QList<QByteArray> RawServer::Received() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_received;
}

void RawServer::Record(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_received.isEmpty())
        m_received.last() += bytes;
}

void RawServer::Run()
{
    while (!m_stop) {
        pollfd p = {m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            const int index = m_accepted.load();
            // Connections beyond the list get the last handler again: with A and B pushed, the
            // third one gets B. The handler is copied so that it runs without the lock, which
            // Record takes.
            if (!m_handlers.isEmpty())
                handler = m_handlers.value(index, m_handlers.last());
            // One entry per connection, even if it sends nothing; Record adds to the newest.
            m_received.append(QByteArray());
        }
        ++m_accepted;
        if (handler)
            handler(fd);
        ::close(fd);
    }
}

QByteArray RawServer::ReadRequest(int fd)
{
    QByteArray head;
    char c;
    while (!head.endsWith("\r\n\r\n") && !m_stop) {
        pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        // Reading single bytes leaves whatever follows the empty line in the socket, for a later
        // ReadSome.
        if (::recv(fd, &c, 1, 0) != 1)
            break;
        head += c;
    }
    // A head cut short by a closed connection is recorded and returned as well.
    Record(head);
    return head;
}

QByteArray RawServer::ReadSome(int fd, int max, int waitMs)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    char buf[4096];
    // The time runs from the call, not from the last byte received.
    while (out.size() < max && clock.elapsed() < waitMs && !m_stop) {
        pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buf, static_cast<size_t>(qMin<int>(sizeof(buf), max - out.size())), 0);
        if (n <= 0)
            break;
        out.append(buf, static_cast<int>(n));
    }
    Record(out);
    return out;
}

bool RawServer::Send(int fd, const QByteArray &bytes)
{
    int sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<int>(n);
    }
    return true;
}

void RawServer::WaitClose(int fd, int ms)
{
    QElapsedTimer clock;
    clock.start();
    char buf[256];
    // With `ms` at 0 or below there is no time limit. Bytes that arrive are discarded without
    // being recorded.
    while (!m_stop && (ms <= 0 || clock.elapsed() < ms)) {
        pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        if (::recv(fd, buf, sizeof(buf), 0) <= 0)
            return;
    }
}

int RawServer::ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr));
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    ::close(fd);
    // The port was bound but never listened on, and its socket is closed again.
    return ntohs(addr.sin_port);
}
