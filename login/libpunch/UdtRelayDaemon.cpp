#include "login/libpunch/UdtRelayDaemon.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <json/json.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/libpunch/CommandHandler.h"
#include "login/libpunch/CurlLib.h"
#include "login/libpunch/Socket.h"
#include "login/libpunch/UdtLib.h"
#include "login/libpunch/UdtRelayAgent.h"
#include "platform/SocketCompat.h"

namespace LibPunch {

namespace UdtRelayDaemonFile {
constexpr int kEventWaitMs = 1000;
// Waits during punching are cut into slices so that a stop is seen quickly.
constexpr int kPunchSliceMs = 500;

void MonotonicNow(int64_t &sec, int64_t &usec)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    sec = ts.tv_sec;
    usec = ts.tv_nsec / 1000;
}

size_t WriteMemoryCallback(char *data, size_t size, size_t count, void *user)
{
    auto *body = static_cast<std::string *>(user);
    const size_t bytes = size * count;
    try {
        body->append(data, bytes);
    } catch (...) {
        return 0;  // ends the transfer
    }
    return bytes;
}

int ProgressCallback(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool> *>(user)->load() ? 1 : 0;
}

}  // namespace UdtRelayDaemonFile

UdtRelayDaemon::UdtRelayDaemon() : UdtRelayDaemon(RELAYDAEMON_CONFIG())
{
}

UdtRelayDaemon::UdtRelayDaemon(const RELAYDAEMON_CONFIG &config) : m_config(config)
{
    CurlLib::Load();  // its global set-up, before any worker thread runs
    UdtLib::Startup();
}

UdtRelayDaemon::~UdtRelayDaemon()
{
    CloseSockets();
    UdtLib::Cleanup();
}

void UdtRelayDaemon::CloseSockets()
{
    if (m_tcpListen >= 0) {
        if (m_pollId >= 0)
            UdtLib::EpollRemoveSsock(m_pollId, m_tcpListen);
        Socket::close_socket(m_tcpListen);
        m_tcpListen = -1;
    }
    if (m_agent && m_udtSocket >= 0) {
        m_agent->RemoveUdtRelayClient(m_udtSocket);
    } else if (m_udtSocket >= 0) {
        UdtLib::Close(m_udtSocket);
    }
    m_udtSocket = -1;
    if (m_pollId >= 0) {
        UdtLib::EpollRelease(m_pollId);
        m_pollId = -1;
    }
    m_agent.reset();
}

void UdtRelayDaemon::ResetCounters()
{
    m_nextSessionId = 1;
    m_tcpPort = -1;
    m_udtPort = -1;
    m_text.clear();
    m_idleSeconds = 0;
    m_bytesReceived = 0;
    m_bytesSent = 0;
    m_reserved = 0;
}

void UdtRelayDaemon::Init(RELAYDAEMON_STATUS status, RELAYDAEMON_CODE code)
{
    CloseSockets();
    ResetCounters();
    m_status = status;
    m_code = code;
}

RELAYDAEMON_INFO UdtRelayDaemon::GetRelayInfo() const
{
    RELAYDAEMON_INFO info;
    info.tcpPort = m_tcpPort;
    info.udtPort = m_udtPort;
    info.idleSeconds = m_idleSeconds;
    info.bytesReceived = m_bytesReceived;
    info.bytesSent = m_bytesSent;
    info.stopRequested = m_stop;
    info.reserved = 0;
    info.code = static_cast<RELAYDAEMON_CODE>(m_code.load());
    info.status = static_cast<RELAYDAEMON_STATUS>(m_status.load());
    return info;
}

void UdtRelayDaemon::MarkStartTime()
{
    UdtRelayDaemonFile::MonotonicNow(m_startSec, m_startUsec);
}

int64_t UdtRelayDaemon::ElapsedMs() const
{
    int64_t sec, usec;
    UdtRelayDaemonFile::MonotonicNow(sec, usec);
    return (sec - m_startSec) * 1000 + (usec - m_startUsec) / 1000;
}

bool UdtRelayDaemon::CheckPoint()
{
    if (m_stop) {
        m_code = RELAYDAEMON_CODE_STOPPED;
        return false;
    }
    if (ElapsedMs() >= m_config.preStartTimeoutMs) {
        m_code = RELAYDAEMON_CODE_PRESTART_TIMEOUT;
        return false;
    }
    return true;
}

int UdtRelayDaemon::GetNextPreStartMsTimeout() const
{
    const int64_t left = m_config.preStartTimeoutMs - ElapsedMs();
    return left > 0 ? static_cast<int>(left) : -1;
}

bool UdtRelayDaemon::CheckIdleTimeout() const
{
    return m_config.idleTimeoutSec != -1 && m_idleSeconds > m_config.idleTimeoutSec;
}

int UdtRelayDaemon::Start(const std::string &frontEndUrl, const std::string &fallbackFrontEndUrl,
                          const std::string &serverId, SERVICE_ID serviceId, RelayDaemonCallback callback,
                          void *user)
{
    RELAYDAEMON_OPTIONS options;
    options.frontEndUrl = frontEndUrl;
    options.fallbackFrontEndUrl = fallbackFrontEndUrl;
    options.serverId = serverId;
    options.serviceId = serviceId;
    options.useFallbackFrontEnd = true;
    return Start(options, callback, user);
}

int UdtRelayDaemon::Start(RELAYDAEMON_OPTIONS options, RelayDaemonCallback callback, void *user)
{
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        m_startBegun = true;
        m_running = true;
    }
    m_startCond.notify_all();
    int result = PreStart(options, callback, user);
    if (result == 0)
        EventLoop(options);
    PostStop(result);
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        m_running = false;
    }
    m_startCond.notify_all();
    return result;
}

int UdtRelayDaemon::Stop()
{
    std::unique_lock<std::mutex> lock(m_startMutex);
    // Start has about three seconds to begin.
    for (int attempt = 0; attempt < 4 && !m_startBegun; ++attempt) {
        if (attempt < 3)
            m_startCond.wait_for(lock, std::chrono::milliseconds(1000), [this] { return m_startBegun; });
    }
    if (m_startBegun && !m_running) {
        // The tunnel has already ended on its own; nothing is left to stop.
        return m_status == RELAYDAEMON_STATUS_STOPPED ? 0 : -1;
    }
    m_status = RELAYDAEMON_STATUS_STOPPING;
    m_stop = true;
    if (!m_startBegun)
        return -1;
    m_startCond.wait(lock, [this] { return !m_running; });
    return m_status == RELAYDAEMON_STATUS_STOPPED ? 0 : -1;
}

bool UdtRelayDaemon::ParsePunchServerList(const std::string &body, std::vector<IpPortPair> &list)
{
    Json::Value root;
    if (VTRYJson::ParseWith(Json::CharReaderBuilder(), body.data(), body.data() + body.size(), root) != 0)
        return false;
    if (!root.isObject())
        return false;
    const Json::Value &err = root["errno"];
    const Json::Value &sites = root["sites"];
    const Json::Value &port = root["port"];
    if (!err.isInt() || err.asInt() != 0 || !sites.isArray() || !port.isInt())
        return false;
    const int portValue = port.asInt();
    if (portValue <= 0 || portValue > 65535)
        return false;
    list.clear();
    for (const Json::Value &site : sites) {
        if (!site.isString())
            continue;
        list.push_back({site.asString(), static_cast<uint16_t>(portValue)});
    }
    return true;
}

int UdtRelayDaemon::GetPunchServerList(const std::string &url, std::vector<IpPortPair> &list)
{
    if (m_stop) {
        m_code = RELAYDAEMON_CODE_STOPPED;
        return -1;
    }
    if (!CheckPoint())
        return -1;
    CURL *curl = CurlLib::EasyInit();
    if (!curl) {
        m_code = RELAYDAEMON_CODE_LIST_SETUP;
        return -1;
    }
    const int left = GetNextPreStartMsTimeout();
    if (left < 0) {
        CurlLib::EasyCleanup(curl);
        m_code = RELAYDAEMON_CODE_PRESTART_TIMEOUT;
        return -1;
    }
    const long connectSec = std::max(1, std::min(left, m_config.listConnectTimeoutMs) / 1000);
    const long totalSec = std::max(1, std::min(left, m_config.listTimeoutMs) / 1000);
    static const char kBody[] = "{\n\"version\":\"1\",\n\"command\":\"get_echo_list\"\n}\n";
    std::string reply;
    bool ok =
        CurlLib::EasySetopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_POSTFIELDS, kBody) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_POSTFIELDSIZE, long(sizeof(kBody) - 1)) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_CONNECTTIMEOUT, connectSec) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_TIMEOUT, totalSec) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_WRITEFUNCTION, UdtRelayDaemonFile::WriteMemoryCallback) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_WRITEDATA, &reply) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_XFERINFOFUNCTION, UdtRelayDaemonFile::ProgressCallback) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_XFERINFODATA, &m_stop) == CURLE_OK &&
        CurlLib::EasySetopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    if (ok && !m_config.caBundlePath.empty())
        ok = CurlLib::EasySetopt(curl, CURLOPT_CAINFO, m_config.caBundlePath.c_str()) == CURLE_OK;
    if (!ok) {
        CurlLib::EasyCleanup(curl);
        m_code = RELAYDAEMON_CODE_LIST_SETUP;
        return -1;
    }
    const CURLcode rc = CurlLib::EasyPerform(curl);
    CurlLib::EasyCleanup(curl);
    if (rc != CURLE_OK) {
        if (m_stop) {
            m_code = RELAYDAEMON_CODE_STOPPED;
        } else {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "punch-server list request failed: %s",
                     CurlLib::EasyStrerror(rc));
            m_code = RELAYDAEMON_CODE_LIST_REQUEST;
        }
        return -1;
    }
    if (!ParsePunchServerList(reply, list)) {
        m_code = RELAYDAEMON_CODE_LIST_REPLY;
        return -1;
    }
    return 0;
}

int UdtRelayDaemon::GetRemoteServerAddress(sockaddr_in &target, int localPort,
                                           const std::vector<IpPortPair> &list, const std::string &serverId,
                                           bool firstKind, bool openPath)
{
    if (m_stop) {
        m_code = RELAYDAEMON_CODE_STOPPED;
        return -1;
    }
    if (!CheckPoint())
        return -1;
    command_t request;
    const int idLength = static_cast<int>(std::min<size_t>(serverId.size(), COMMAND_DATA_SIZE - 1));
    if (!CommandHandler::set(request, firstKind ? COMMAND_CODE_QUERY : COMMAND_CODE_QUERY_OTHER,
                             serverId.data(), idLength, COMMAND_OPTION_CRYPTO)) {
        // The server ID does not fit the scrambled data field: no punch server could answer it.
        m_code = RELAYDAEMON_CODE_RECEIVE;
        return -1;
    }
    const uint32_t requestCode = ntohl(request.code);
    const int fd = Socket::create_udp_socket(localPort, true);
    if (fd < 0) {
        m_code = RELAYDAEMON_CODE_SOCKET;
        return -1;
    }
    int result = -1;
    do {
        if (openPath) {
            Socket::set_ip_ttl(fd, 3);
            for (int attempt = 0; attempt < 3; ++attempt) {
                if (SocketCompat::SendTo(fd, "", 0, 0, &target, sizeof(target)) >= 0)
                    break;
            }
            Socket::set_ip_ttl(fd, 64);
        }
        std::vector<sockaddr_in> servers;
        for (const IpPortPair &pair : list) {
            sockaddr_in sa;
            if (Socket::initial_sockaddr(&sa, AF_INET, pair.port, pair.ip.c_str()) != 0)
                continue;
            servers.push_back(sa);
            SocketCompat::SendTo(fd, &request, sizeof(request), 0, &sa, sizeof(sa));
        }
        bool done = false;
        while (!done) {
            const int left = GetNextPreStartMsTimeout();
            if (left < 0) {
                m_code = RELAYDAEMON_CODE_PRESTART_TIMEOUT;
                break;
            }
            if (m_stop) {
                m_code = RELAYDAEMON_CODE_STOPPED;
                break;
            }
            Socket::set_recv_timeout(fd, std::max(1, std::min(left, UdtRelayDaemonFile::kPunchSliceMs)));
            command_t reply;
            sockaddr_in from;
            socklen_t fromLength = sizeof(from);
            const ssize_t got =
                ::recvfrom(fd, &reply, sizeof(reply), 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
            if (got < 0) {
                const int error = SocketCompat::LastError();
                if (SocketCompat::IsInterrupted(error))
                    continue;
                if (SocketCompat::IsWouldBlock(error) && left > UdtRelayDaemonFile::kPunchSliceMs)
                    continue;
                m_code = RELAYDAEMON_CODE_RECEIVE;
                break;
            }
            if (got != static_cast<ssize_t>(sizeof(command_t)))
                continue;
            // Only a listed punch server may tell where the server is.
            bool listed = false;
            for (const sockaddr_in &sa : servers) {
                if (sa.sin_addr.s_addr == from.sin_addr.s_addr && sa.sin_port == from.sin_port)
                    listed = true;
            }
            if (!listed)
                continue;
            if (!CommandHandler::get(reply) || reply.code != requestCode || reply.length < 6)
                continue;
            std::memset(&target, 0, sizeof(target));
            target.sin_family = AF_INET;
            std::memcpy(&target.sin_addr.s_addr, reply.data, 4);
            std::memcpy(&target.sin_port, reply.data + 4, 2);
            done = true;
        }
        if (done)
            result = 0;
    } while (false);
    Socket::close_socket(fd);
    return result;
}

int UdtRelayDaemon::PreStart(RELAYDAEMON_OPTIONS &options, RelayDaemonCallback callback, void *user)
{
    MarkStartTime();
    m_tcpPort = -1;
    m_udtPort = -1;
    m_code = RELAYDAEMON_CODE_NONE;
    m_status = RELAYDAEMON_STATUS_PRESTART;
    if (m_stop) {
        m_code = RELAYDAEMON_CODE_STOPPED;
        m_status = RELAYDAEMON_STATUS_FAILED;
        return -1;
    }
    int tcpListen = -1;
    int rendezvous = -1;
    int listener = -1;
    int connection = -1;
    int pollId = -1;
    int listenPort = -1;
    std::vector<IpPortPair> list;
    // Ends punching: records the code (when one is given), closes what was opened so far and
    // reports the failure.
    auto fail = [&](int code = RELAYDAEMON_CODE_NONE) -> int {
        if (code != RELAYDAEMON_CODE_NONE)
            m_code = code;
        m_status = RELAYDAEMON_STATUS_FAILED;
        if (pollId >= 0)
            UdtLib::EpollRelease(pollId);
        if (rendezvous >= 0)
            UdtLib::Close(rendezvous);
        if (listener >= 0)
            UdtLib::Close(listener);
        if (connection >= 0)
            UdtLib::Close(connection);
        if (tcpListen >= 0)
            Socket::close_socket(tcpListen);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "punching failed with code %d", m_code.load());
        if (!m_stop && callback)
            callback(GetRelayInfo(), user);
        return -1;
    };
    if (!CheckPoint())
        return fail();
    tcpListen = Socket::create_tcp_listen_socket(0, m_config.listenAnyAddress ? "" : "127.0.0.1");
    if (tcpListen < 0)
        return fail(RELAYDAEMON_CODE_SOCKET);
    listenPort = Socket::get_socket_port(tcpListen);
    if (listenPort < 0)
        return fail(RELAYDAEMON_CODE_PORT);
    if (GetPunchServerList(options.frontEndUrl, list) != 0) {
        const int code = m_code;
        if ((code == RELAYDAEMON_CODE_LIST_REQUEST || code == RELAYDAEMON_CODE_LIST_REPLY) &&
            options.useFallbackFrontEnd && !options.fallbackFrontEndUrl.empty()) {
            m_code = RELAYDAEMON_CODE_NONE;
            options.frontEndUrl = options.fallbackFrontEndUrl;
            options.useFallbackFrontEnd = false;
            if (GetPunchServerList(options.frontEndUrl, list) != 0)
                return fail();
        } else {
            return fail();
        }
    }
    // First exchange: the port of the rendezvous connection.
    const int p1 = Socket::get_unused_udp_port();
    if (p1 < 0)
        return fail(RELAYDAEMON_CODE_SOCKET);
    sockaddr_in target;
    std::memset(&target, 0, sizeof(target));
    bool openPath = false;
    if (!options.externalIp.empty() && options.udpPunchPort != 0 &&
        Socket::initial_sockaddr(&target, AF_INET, options.udpPunchPort, options.externalIp.c_str()) == 0)
        openPath = true;
    if (GetRemoteServerAddress(target, p1, list, options.serverId, true, openPath) != 0)
        return fail();
    rendezvous = Socket::create_udt_channel_socket(p1);
    if (rendezvous < 0)
        return fail(RELAYDAEMON_CODE_SOCKET);
    if (UdtLib::Connect(rendezvous, reinterpret_cast<sockaddr *>(&target), sizeof(target)) == UdtLib::kError)
        return fail(RELAYDAEMON_CODE_CONNECT);
    // Second exchange: the port the server may connect to instead.
    const int p2 = Socket::get_unused_udp_port();
    if (p2 < 0)
        return fail(RELAYDAEMON_CODE_SOCKET);
    sockaddr_in second;
    std::memset(&second, 0, sizeof(second));
    if (GetRemoteServerAddress(second, p2, list, options.serverId, true, false) != 0)
        return fail();
    listener = Socket::create_udt_listen_socket(p2);
    if (listener < 0)
        return fail(RELAYDAEMON_CODE_SOCKET);
    pollId = UdtLib::EpollCreate();
    if (pollId < 0)
        return fail(RELAYDAEMON_CODE_SOCKET);
    const int writeMask = UDT_EPOLL_OUT | UDT_EPOLL_ERR;
    const int readMask = UDT_EPOLL_IN | UDT_EPOLL_ERR;
    UdtLib::EpollAddUsock(pollId, rendezvous, &writeMask);
    UdtLib::EpollAddUsock(pollId, listener, &readMask);
    while (connection < 0) {
        const int left = GetNextPreStartMsTimeout();
        if (left < 0)
            return fail(RELAYDAEMON_CODE_PRESTART_TIMEOUT);
        if (m_stop)
            return fail(RELAYDAEMON_CODE_STOPPED);
        std::set<UDTSOCKET> readable, writable;
        const int n =
            UdtLib::EpollWait(pollId, &readable, &writable, std::min(left, UdtRelayDaemonFile::kPunchSliceMs));
        if (n < 0) {
            if (UdtLib::GetLastErrorCode() == UdtLib::ETimeout())
                continue;
            m_code = RELAYDAEMON_CODE_CONNECT;
            return fail();
        }
        if (rendezvous >= 0 && writable.count(rendezvous) && UdtLib::GetSockState(rendezvous) == CONNECTED) {
            connection = rendezvous;
            rendezvous = -1;
        } else if (listener >= 0 && readable.count(listener)) {
            sockaddr_in peer;
            int peerLength = sizeof(peer);
            const UDTSOCKET accepted =
                UdtLib::Accept(listener, reinterpret_cast<sockaddr *>(&peer), &peerLength);
            if (accepted == UdtLib::kInvalidSock) {
                if (UdtLib::GetLastErrorCode() == UdtLib::EAsyncRcv())
                    continue;
                m_code = RELAYDAEMON_CODE_CONNECT;
                return fail();
            }
            connection = accepted;
        } else if (rendezvous >= 0 && UdtLib::GetSockState(rendezvous) > CONNECTED) {
            // The rendezvous attempt broke; the server may still connect to the listener.
            UdtLib::EpollRemoveUsock(pollId, rendezvous);
            UdtLib::Close(rendezvous);
            rendezvous = -1;
        }
    }
    if (rendezvous >= 0) {
        UdtLib::EpollRemoveUsock(pollId, rendezvous);
        UdtLib::Close(rendezvous);
        rendezvous = -1;
    }
    UdtLib::EpollRemoveUsock(pollId, listener);
    UdtLib::Close(listener);
    listener = -1;

    m_pollId = pollId;
    m_tcpListen = tcpListen;
    m_udtSocket = connection;
    m_agent.reset(new UdtRelayAgent());
    auto *relay = new UdtRelayClient(connection, pollId);
    relay->SetEvent(RELAY_EVENT_IDLE);
    m_agent->InsertUdtRelayClient(relay);
    const int listenMask = RELAY_EVENT_IDLE;
    UdtLib::EpollAddSsock(pollId, tcpListen, &listenMask);
    m_nextSessionId = 1;
    m_code = RELAYDAEMON_CODE_OK;
    m_status = RELAYDAEMON_STATUS_RUNNING;
    m_tcpPort = listenPort;
    m_udtPort = Socket::get_udt_channel_port(connection);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "tunnel stands: local port %d, udt port %d", m_tcpPort.load(),
             m_udtPort.load());
    if (!m_stop && callback)
        callback(GetRelayInfo(), user);
    return 0;
}

void UdtRelayDaemon::AcceptTcp(const RELAYDAEMON_OPTIONS &options)
{
    const int fd = ::accept(m_tcpListen, nullptr, nullptr);
    if (fd < 0)
        return;
    UdtRelayClient *relay = m_agent ? m_agent->GetUdtRelayClient(m_udtSocket) : nullptr;
    if (Socket::set_blocking(fd, false) != 0 || !relay) {
        Socket::close_socket(fd);
        return;
    }
    const uint16_t sessionId = m_nextSessionId++;
    if (m_nextSessionId == 0)
        m_nextSessionId = 1;  // 0 belongs to the close frame
    auto *session = new TcpPeerClient(fd, m_pollId, sessionId, options.serviceId);
    session->SetEvent(RELAY_EVENT_IDLE);
    m_agent->InsertTcpPeerClient(relay, session);
    uint8_t frame[UDP_RELAY_HEADER_SIZE];
    UdpRelayHeaderHandler::set(frame, sessionId, options.serviceId, RELAY_FRAME_OPEN, 0);
    relay->BufferEnqueue(new BinaryBuffer(frame, sizeof(frame), sessionId));
    relay->SetEvent(RELAY_EVENT_BUSY);
    relay->IncSessionBuffer(session);
}

void UdtRelayDaemon::EventLoop(const RELAYDAEMON_OPTIONS &options)
{
    auto reference = std::chrono::steady_clock::now();
    for (;;) {
        std::set<UDTSOCKET> udtRead, udtWrite;
        std::set<int> tcpRead, tcpWrite;
        const int n = UdtLib::EpollWait(m_pollId, &udtRead, &udtWrite, UdtRelayDaemonFile::kEventWaitMs,
                                      &tcpRead, &tcpWrite);
        if (n < 0 && UdtLib::GetLastErrorCode() != UdtLib::ETimeout())
            break;
        if (m_stop || CheckIdleTimeout() || !m_agent->GetUdtRelayClient(m_udtSocket))
            break;
        bool active = false;
        for (int fd : tcpRead) {
            if (fd == m_tcpListen) {
                AcceptTcp(options);
            } else if (TcpPeerClient *session = m_agent->GetTcpPeerClient(fd)) {
                HandleTcpRead(session);
                active = true;
            }
        }
        for (int fd : tcpWrite) {
            if (TcpPeerClient *session = m_agent->GetTcpPeerClient(fd)) {
                HandleTcpWrite(session);
                active = true;
            }
        }
        for (UDTSOCKET u : udtRead) {
            if (UdtRelayClient *relay = m_agent->GetUdtRelayClient(u)) {
                HandleUdtRead(relay);
                active = true;
            }
        }
        for (UDTSOCKET u : udtWrite) {
            if (UdtRelayClient *relay = m_agent->GetUdtRelayClient(u)) {
                HandleUdtWrite(relay);
                active = true;
            }
        }
        // Local peers that caught up (or went away) let the server send again.
        ResumePausedReading();
        const auto now = std::chrono::steady_clock::now();
        if (active) {
            m_idleSeconds = 0;
            reference = now;
        } else {
            const auto whole = std::chrono::duration_cast<std::chrono::seconds>(now - reference);
            if (whole.count() > 0) {
                m_idleSeconds += static_cast<int>(whole.count());
                reference += whole;
            }
        }
    }
}

void UdtRelayDaemon::HandleTcpRead(TcpPeerClient *session)
{
    const int fd = session->GetSockFd();
    const ssize_t got = Socket::my_recv(fd, m_buffer + UDP_RELAY_HEADER_SIZE, UDP_RELAY_MAX_PAYLOAD, 0);
    if (got == 0 || (got < 0 && !SocketCompat::IsRetryable(SocketCompat::LastError()))) {
        m_agent->RemoveTcpPeerClient(fd);
        return;
    }
    if (got < 0)
        return;
    UdpRelayHeaderHandler::set(m_buffer, static_cast<uint16_t>(session->GetSessionId()),
                               static_cast<uint8_t>(session->GetServiceId()), RELAY_FRAME_DATA,
                               static_cast<uint16_t>(got));
    UdtRelayClient *relay = m_agent->GetUdtRelayClientByTcpFd(fd);
    if (!relay)
        return;
    relay->BufferEnqueue(
        new BinaryBuffer(m_buffer, UDP_RELAY_HEADER_SIZE + static_cast<int>(got), session->GetSessionId()));
    relay->SetEvent(RELAY_EVENT_BUSY);
    relay->IncSessionBuffer(session);
}

void UdtRelayDaemon::HandleTcpWrite(TcpPeerClient *session)
{
    const int fd = session->GetSockFd();
    UdtRelayClient *relay = m_agent->GetUdtRelayClientByTcpFd(fd);
    if (BinaryBuffer *buffer = session->GetBuffer()) {
        const ssize_t sent = Socket::my_send(fd, buffer->data.data(), static_cast<size_t>(buffer->length), 0);
        if (sent < 0) {
            if (!SocketCompat::IsRetryable(SocketCompat::LastError())) {
                m_agent->RemoveTcpPeerClient(fd);
                return;
            }
        } else if (sent >= buffer->length) {
            session->BufferDequeue();
        } else {
            buffer->Consume(static_cast<int>(sent));
        }
    }
    if (session->BufferQueueEmpty()) {
        if (session->GetStatus() == TcpPeerClient::kStatusClosing) {
            m_agent->RemoveTcpPeerClient(fd);
            return;
        }
        if (relay)
            session->SetEvent(relay->SessionEventMask(session));
    }
}

void UdtRelayDaemon::HandleUdtRead(UdtRelayClient *relay)
{
    relay->SetReady();
    const int udtSocket = relay->GetSockFd();
    // While paused the frame buffer keeps what it holds and the server is left to wait; only a
    // broken connection (reported as readable) is acted on.
    if (relay->IsReadPaused()) {
        const UDTSTATUS state = UdtLib::GetSockState(udtSocket);
        if (state == BROKEN || state == CLOSING || state == CLOSED || state == NONEXIST)
            m_agent->RemoveUdtRelayClient(udtSocket);
        return;
    }
    const int got = relay->FrameBuffer().Read(udtSocket);
    if (got < 0) {
        m_agent->RemoveUdtRelayClient(udtSocket);
        return;
    }
    m_bytesReceived += static_cast<uint64_t>(got);
    DeliverFrames(relay);
}

void UdtRelayDaemon::DeliverFrames(UdtRelayClient *relay)
{
    const UdtRelayClient::DeliverResult result = relay->DeliverFrames(
        [this](TcpPeerClient *session) { m_agent->RemoveTcpPeerClient(session->GetSockFd()); });
    if (result == UdtRelayClient::DeliverClose)
        m_agent->RemoveUdtRelayClient(relay->GetSockFd());
}

void UdtRelayDaemon::ResumePausedReading()
{
    UdtRelayClient *relay = m_agent ? m_agent->GetUdtRelayClient(m_udtSocket) : nullptr;
    if (!relay || !relay->IsReadPaused() || !relay->ResumeReadingIfDrained())
        return;
    // The frames left in the buffer go first; they may pause reading again.
    DeliverFrames(relay);
}

void UdtRelayDaemon::HandleUdtWrite(UdtRelayClient *relay)
{
    const int udtSocket = relay->GetSockFd();
    if (BinaryBuffer *buffer = relay->GetBuffer()) {
        const int sent =
            UdtLib::Send(udtSocket, reinterpret_cast<const char *>(buffer->data.data()), buffer->length, 0);
        if (sent == UdtLib::kError || sent < 0) {
            if (UdtLib::GetLastErrorCode() != UdtLib::EAsyncSnd()) {
                m_agent->RemoveUdtRelayClient(udtSocket);
                return;
            }
        } else {
            m_bytesSent += static_cast<uint64_t>(sent);
            if (sent >= buffer->length) {
                const int tagged = buffer->sessionId;
                relay->BufferDequeue();
                if (tagged != 0) {
                    if (TcpPeerClient *session = relay->GetTcpPeerClientBySessionId(tagged))
                        relay->DescSessionBuffer(session);
                }
            } else {
                buffer->Consume(sent);
            }
        }
    }
    if (relay->BufferQueueEmpty())
        relay->SetEvent(RELAY_EVENT_IDLE);
}

void UdtRelayDaemon::PostStop(int result)
{
    const bool relayed = m_agent != nullptr;
    CloseSockets();
    m_tcpPort = -1;
    if (relayed)
        m_udtPort = -1;
    if (m_stop) {
        m_code = RELAYDAEMON_CODE_NONE;
        m_status = RELAYDAEMON_STATUS_STOPPED;
        m_stop = false;
        ResetCounters();
    } else if (CheckIdleTimeout()) {
        m_code = RELAYDAEMON_CODE_IDLE_TIMEOUT;
        m_status = RELAYDAEMON_STATUS_STOPPED;
        ResetCounters();
    } else if (result != 0) {
        // punching failed: code and status tell why
    } else {
        m_code = RELAYDAEMON_CODE_NONE;
        m_status = RELAYDAEMON_STATUS_STOPPED;
        ResetCounters();
    }
}

}  // namespace LibPunch
