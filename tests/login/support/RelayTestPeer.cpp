/*
 * Plays a punch server and the recording server behind it on loopback. PunchLoop answers UDP
 * requests with a UDT port and, depending on the mode, starts ConnectLoop, which connects to the
 * client over UDT and goes on as RelayLoop. That loop turns frames into TCP connections to the
 * local HTTP port, while one SessionReader thread per session carries the answers back. The
 * threads share the UDT socket and the session map, and Stop joins them before it closes the TCP
 * and UDP descriptors.
 */
#include "RelayTestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <udt/udt.h>
#include <unistd.h>
#include <cstring>

#include "login/libpunch/CommandHandler.h"
#include "login/libpunch/UdpRelayHeaderHandler.h"

using namespace LibPunch;

namespace {
// Port 0 lets the system pick a free one, which LocalPort then reads back. Returns -1 on failure,
// with nothing left open.
int BoundUdp(uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

int LocalPort(int fd)
{
    sockaddr_in sa{};
    socklen_t len = sizeof(sa);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&sa), &len);
    return ntohs(sa.sin_port);
}

// The socket is closed again because only the number is wanted: UDT binds that port itself in
// ConnectLoop.
int FreeUdpPort()
{
    int fd = BoundUdp(0);
    int port = LocalPort(fd);
    ::close(fd);
    return port;
}

// UDT::recv may return part of what was asked for, so this repeats until size bytes are in. False
// means the connection closed or failed, perhaps after some bytes.
bool RecvAll(int u, uint8_t *out, int size)
{
    int got = 0;
    while (got < size) {
        int n = UDT::recv(u, reinterpret_cast<char *>(out + got), size - got, 0);
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}
}  // namespace

RelayTestPeer::RelayTestPeer(int httpPort, Mode mode) : m_httpPort(httpPort), m_mode(mode)
{
    UDT::startup();
}

RelayTestPeer::~RelayTestPeer()
{
    Stop();
    UDT::cleanup();
}

// Called from the test's thread and from the peer's own threads, hence the lock. The list is what
// Stop joins.
void RelayTestPeer::Spawn(std::thread thread)
{
    std::lock_guard<std::mutex> lock(m_threadsMutex);
    m_threads.push_back(std::move(thread));
}

bool RelayTestPeer::Start()
{
    m_punchFd = BoundUdp(0);
    m_otherFd = BoundUdp(0);
    if (m_punchFd < 0 || m_otherFd < 0)
        return false;
    // Both ports are set before the thread starts, because PunchLoop puts m_udtPort into its
    // replies.
    m_punchPort = LocalPort(m_punchFd);
    m_udtPort = FreeUdpPort();
    Spawn(std::thread(&RelayTestPeer::PunchLoop, this));
    return true;
}

void RelayTestPeer::Stop()
{
    // The flag ends the polling loop, closing the UDT sockets breaks off a blocking connect or
    // receive, and shutdown wakes readers blocked in recv. The TCP descriptors stay open until the
    // joins are done, so their numbers can't be reused under a running reader.
    m_stop = true;
    if (m_connecting >= 0)
        UDT::close(m_connecting);
    if (m_udt >= 0)
        UDT::close(m_udt);
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        for (auto &entry : m_sessions)
            ::shutdown(entry.second, SHUT_RDWR);
    }
    // A thread being joined may itself spawn another, as PunchLoop does with ConnectLoop, so the
    // list is taken again until it comes back empty. The joins run without the lock, since Spawn
    // needs it and would otherwise deadlock.
    for (;;) {
        std::vector<std::thread> running;
        {
            std::lock_guard<std::mutex> lock(m_threadsMutex);
            running.swap(m_threads);
        }
        if (running.empty())
            break;
        for (std::thread &t : running)
            t.join();
    }
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        for (auto &entry : m_sessions)
            ::close(entry.second);
        m_sessions.clear();
    }
    m_udt = -1;
    if (m_punchFd >= 0)
        ::close(m_punchFd);
    if (m_otherFd >= 0)
        ::close(m_otherFd);
    m_punchFd = m_otherFd = -1;
}

std::vector<std::string> RelayTestPeer::ServerIds()
{
    std::lock_guard<std::mutex> lock(m_idsMutex);
    return m_serverIds;
}

void RelayTestPeer::PunchLoop()
{
    while (!m_stop) {
        // Waits 100 ms at most, so that m_stop is noticed without a packet.
        pollfd waiter{m_punchFd, POLLIN, 0};
        if (::poll(&waiter, 1, 100) <= 0)
            continue;
        command_t request;
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        ssize_t n = ::recvfrom(m_punchFd, &request, sizeof(request), 0, reinterpret_cast<sockaddr *>(&from),
                               &fromLength);
        if (n != static_cast<ssize_t>(sizeof(request)) || !CommandHandler::get(request))
            continue;
        // Counts valid requests in every mode, and the id is recorded too, before a silent peer
        // skips its reply.
        const int seen = ++m_requests;
        {
            std::lock_guard<std::mutex> lock(m_idsMutex);
            m_serverIds.emplace_back(reinterpret_cast<const char *>(request.data), request.length);
        }
        if (m_mode == ModeSilent)
            continue;
        uint8_t data[6];
        const uint32_t ip = htonl(INADDR_LOOPBACK);
        const uint16_t port = htons(static_cast<uint16_t>(m_udtPort));
        std::memcpy(data, &ip, 4);
        std::memcpy(data + 4, &port, 2);
        command_t reply;
        CommandHandler::set(reply, request.code, data, sizeof(data), COMMAND_OPTION_CRYPTO);
        // The second socket has another port, so the reply comes from a source the client did not
        // send its request to.
        const int fd = m_mode == ModeUnlistedSource ? m_otherFd : m_punchFd;
        ::sendto(fd, &reply, sizeof(reply), 0, reinterpret_cast<sockaddr *>(&from), fromLength);
        if (m_mode == ModeRendezvous && seen == 1)
            Spawn(std::thread(&RelayTestPeer::ConnectLoop, this, from.sin_addr.s_addr, from.sin_port, true));
        if (m_mode == ModeAcceptPath && seen == 2)
            Spawn(std::thread(&RelayTestPeer::ConnectLoop, this, from.sin_addr.s_addr, from.sin_port, false));
    }
}

void RelayTestPeer::ConnectLoop(uint32_t clientIp, uint16_t clientPort, bool rendezvous)
{
    UDTSOCKET u = UDT::socket(AF_INET, SOCK_STREAM, 0);
    // In a rendezvous both ends connect to each other, so this end must use the port announced in
    // the reply. Without it, UDT picks the local port.
    if (rendezvous) {
        const bool yes = true;
        UDT::setsockopt(u, 0, UDT_RENDEZVOUS, &yes, sizeof(yes));
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<uint16_t>(m_udtPort));
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        UDT::bind(u, reinterpret_cast<sockaddr *>(&local), sizeof(local));
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = clientIp;
    target.sin_port = clientPort;
    // The client opens its listening port just after the reply; retry a few times.
    bool ok = false;
    for (int attempt = 0; attempt < 5 && !m_stop && !ok; ++attempt) {
        // Published only during the blocking call, so that Stop can close the socket and end the
        // wait.
        m_connecting = u;
        ok = UDT::connect(u, reinterpret_cast<sockaddr *>(&target), sizeof(target)) != UDT::ERROR;
        m_connecting = -1;
        // An ordinary attempt starts over on a new socket; the rendezvous socket is kept along
        // with its bound port.
        if (!ok && !rendezvous) {
            UDT::close(u);
            u = UDT::socket(AF_INET, SOCK_STREAM, 0);
        }
    }
    if (!ok || m_stop) {
        UDT::close(u);
        return;
    }
    // Set before m_connected, so that whoever sees the flag finds the socket in place.
    m_udt = u;
    m_connected = true;
    RelayLoop();
}

bool RelayTestPeer::SendFrame(uint16_t session, uint8_t type, const uint8_t *payload, uint16_t size)
{
    uint8_t frame[UDP_RELAY_MAX_FRAME];
    if (!UdpRelayHeaderHandler::set(frame, session, type == RELAY_FRAME_CLOSE ? 0 : m_serviceId, type, size))
        return false;
    if (size)
        std::memcpy(frame + UDP_RELAY_HEADER_SIZE, payload, size);
    // Session readers and the relay loop send on one stream. The lock covers the whole frame,
    // since a partial send interleaved with another frame would break the framing for the client.
    std::lock_guard<std::mutex> lock(m_sendMutex);
    int total = UDP_RELAY_HEADER_SIZE + size;
    int sent = 0;
    while (sent < total) {
        int n = UDT::send(m_udt, reinterpret_cast<const char *>(frame + sent), total - sent, 0);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Only shuts the socket down: the reader's recv then returns, and the reader sends the teardown
// frame. The descriptor stays in the map until Stop. An unknown id is ignored.
void RelayTestPeer::CloseSession(int sessionId)
{
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    auto it = m_sessions.find(sessionId);
    if (it == m_sessions.end())
        return;
    ::shutdown(it->second, SHUT_RDWR);
}

// The buffer is one payload long, so whatever a recv returns fits in a single frame. The end of
// the TCP stream, from either side, is reported as a teardown.
void RelayTestPeer::SessionReader(int sessionId, int fd)
{
    uint8_t buffer[UDP_RELAY_MAX_PAYLOAD];
    for (;;) {
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        if (!SendFrame(static_cast<uint16_t>(sessionId), RELAY_FRAME_DATA, buffer, static_cast<uint16_t>(n)))
            break;
    }
    SendFrame(static_cast<uint16_t>(sessionId), RELAY_FRAME_TEARDOWN, nullptr, 0);
}

void RelayTestPeer::RelayLoop()
{
    for (;;) {
        uint8_t head[UDP_RELAY_HEADER_SIZE];
        udp_relay_header_t header;
        if (!RecvAll(m_udt, head, sizeof(head)) || !UdpRelayHeaderHandler::parse(head, header))
            break;
        // The payload is read before the type is looked at, so the stream stands at the next
        // header whatever the frame was.
        uint8_t payload[UDP_RELAY_MAX_PAYLOAD];
        if (header.size && !RecvAll(m_udt, payload, header.size))
            break;
        if (header.type == RELAY_FRAME_CLOSE)
            break;
        if (header.type == RELAY_FRAME_OPEN) {
            // Stored before the connect, since SendFrame puts it into the teardown for a refused
            // connection as well.
            m_serviceId = header.service_id;
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in http{};
            http.sin_family = AF_INET;
            http.sin_port = htons(static_cast<uint16_t>(m_httpPort));
            http.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr *>(&http), sizeof(http)) != 0) {
                ::close(fd);
                SendFrame(header.session_id, RELAY_FRAME_TEARDOWN, nullptr, 0);
                continue;
            }
            {
                // Entered before the next frame is read, so that data following the open frame
                // finds its session.
                std::lock_guard<std::mutex> lock(m_sessionMutex);
                m_sessions[header.session_id] = fd;
            }
            ++m_sessionsOpened;
            Spawn(std::thread(&RelayTestPeer::SessionReader, this, int(header.session_id), fd));
        } else if (header.type == RELAY_FRAME_DATA) {
            // Data for an unknown session is dropped. MSG_NOSIGNAL turns a write to a closed
            // connection into an error instead of a SIGPIPE that would end the test.
            std::lock_guard<std::mutex> lock(m_sessionMutex);
            auto it = m_sessions.find(header.session_id);
            if (it != m_sessions.end())
                ::send(it->second, payload, header.size, MSG_NOSIGNAL);
        } else if (header.type == RELAY_FRAME_TEARDOWN) {
            CloseSession(header.session_id);
        }
    }
    m_connected = false;
}

void RelayTestPeer::CloseConnection()
{
    if (m_udt < 0)
        return;
    // The close frame belongs to no session and has to go out while the socket is still open.
    // Closing the socket then makes RelayLoop's receive fail, which ends that loop.
    SendFrame(0, RELAY_FRAME_CLOSE, nullptr, 0);
    UDT::close(m_udt);
}
