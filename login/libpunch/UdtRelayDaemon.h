#pragma once
// The tunnel engine: fetches the punch-server list, learns the server's public UDP endpoint
// from the punch servers, sets up one UDT connection from the same local ports, opens a local
// TCP port and relays every TCP connection accepted there as a session of the UDT connection.
// Frames from the server wait in a bounded queue per session for a slow local peer; a full
// queue stops reading from the server (see UdtRelayClient).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "login/libpunch/UdpRelayHeaderHandler.h"

struct sockaddr_in;

namespace LibPunch {

class UdtRelayAgent;
class UdtRelayClient;
class TcpPeerClient;

struct RELAYDAEMON_CONFIG
{
    int preStartTimeoutMs = 30000;
    int idleTimeoutSec = -1;
    int listConnectTimeoutMs = 3000;
    int listTimeoutMs = 10000;
    bool listenAnyAddress = false;
    // Certificate authorities trusted for the front end in addition to none: empty uses the
    // system's trust store.
    std::string caBundlePath;
};

struct RELAYDAEMON_OPTIONS
{
    std::string frontEndUrl;
    std::string fallbackFrontEndUrl;
    std::string serverId;
    SERVICE_ID serviceId = SERVICE_ID_HTTP;
    std::string externalIp;
    uint16_t udpPunchPort = 0;
    bool useFallbackFrontEnd = false;
};

struct IpPortPair
{
    std::string ip;
    uint16_t port = 0;
};

enum RELAYDAEMON_CODE : int
{
    RELAYDAEMON_CODE_OK = 0,
    RELAYDAEMON_CODE_STOPPED = 1,
    RELAYDAEMON_CODE_SOCKET = 2,
    RELAYDAEMON_CODE_PORT = 3,
    RELAYDAEMON_CODE_CONNECT = 4,
    RELAYDAEMON_CODE_RECEIVE = 6,
    RELAYDAEMON_CODE_LIST_SETUP = 8,
    RELAYDAEMON_CODE_LIST_REQUEST = 9,
    RELAYDAEMON_CODE_LIST_REPLY = 10,
    RELAYDAEMON_CODE_PRESTART_TIMEOUT = 11,
    RELAYDAEMON_CODE_IDLE_TIMEOUT = 12,
    RELAYDAEMON_CODE_NONE = 255,
};

enum RELAYDAEMON_STATUS : int
{
    RELAYDAEMON_STATUS_INIT = 0,
    RELAYDAEMON_STATUS_FAILED = 1,
    RELAYDAEMON_STATUS_PRESTART = 2,
    RELAYDAEMON_STATUS_RUNNING = 3,
    RELAYDAEMON_STATUS_STOPPING = 4,
    RELAYDAEMON_STATUS_STOPPED = 5,
};

struct RELAYDAEMON_INFO
{
    int tcpPort = -1;
    int udtPort = -1;
    int idleSeconds = 0;
    uint64_t bytesReceived = 0;
    uint64_t bytesSent = 0;
    bool stopRequested = false;
    int reserved = 0;
    std::string text;
    RELAYDAEMON_CODE code = RELAYDAEMON_CODE_NONE;
    RELAYDAEMON_STATUS status = RELAYDAEMON_STATUS_INIT;
};

using RelayDaemonCallback = void (*)(RELAYDAEMON_INFO info, void *user);

class UdtRelayDaemon
{
public:
    UdtRelayDaemon();
    explicit UdtRelayDaemon(const RELAYDAEMON_CONFIG &config);
    UdtRelayDaemon(const UdtRelayDaemon &) = delete;
    UdtRelayDaemon &operator=(const UdtRelayDaemon &) = delete;
    ~UdtRelayDaemon();

    // Punches and then relays on the calling thread: 0 when punching succeeded (returned after
    // the tunnel has ended), -1 when it failed. The callback runs once when punching ends,
    // unless a stop was requested.
    int Start(RELAYDAEMON_OPTIONS options, RelayDaemonCallback callback, void *user);
    int Start(const std::string &frontEndUrl, const std::string &fallbackFrontEndUrl,
              const std::string &serverId, SERVICE_ID serviceId, RelayDaemonCallback callback, void *user);
    // Ends a running Start from another thread and waits for it: 0 when the daemon stopped.
    int Stop();

    RELAYDAEMON_INFO GetRelayInfo() const;
    void Init(RELAYDAEMON_STATUS status, RELAYDAEMON_CODE code);
    bool CheckPoint();
    int GetNextPreStartMsTimeout() const;
    bool CheckIdleTimeout() const;

    // The punch-server list request on its own (used by Start; open for tests of the reply
    // handling). 0 or -1 with the code set.
    int GetPunchServerList(const std::string &url, std::vector<IpPortPair> &list);
    // One punch exchange from localPort: 0 with target set to the server's public endpoint.
    int GetRemoteServerAddress(sockaddr_in &target, int localPort, const std::vector<IpPortPair> &list,
                               const std::string &serverId, bool firstKind, bool openPath);
    // Interprets a list reply body; false when it is not usable.
    static bool ParsePunchServerList(const std::string &body, std::vector<IpPortPair> &list);

private:
    int PreStart(RELAYDAEMON_OPTIONS &options, RelayDaemonCallback callback, void *user);
    void EventLoop(const RELAYDAEMON_OPTIONS &options);
    void PostStop(int result);
    void HandleTcpRead(TcpPeerClient *session);
    void HandleTcpWrite(TcpPeerClient *session);
    void HandleUdtRead(UdtRelayClient *relay);
    // Hands the frames read so far to the sessions; removes the connection at a close frame.
    void DeliverFrames(UdtRelayClient *relay);
    void ResumePausedReading();
    void HandleUdtWrite(UdtRelayClient *relay);
    void AcceptTcp(const RELAYDAEMON_OPTIONS &options);
    void MarkStartTime();
    int64_t ElapsedMs() const;
    void CloseSockets();
    void ResetCounters();

    int m_pollId = -1;
    int m_tcpListen = -1;
    int m_udtSocket = -1;
    uint16_t m_nextSessionId = 1;
    int64_t m_startSec = 0;
    int64_t m_startUsec = 0;
    // Start has begun / is running; guarded by m_startMutex, signalled through m_startCond.
    std::mutex m_startMutex;
    std::condition_variable m_startCond;
    bool m_startBegun = false;
    bool m_running = false;
    std::atomic<int> m_tcpPort{-1};
    std::atomic<int> m_udtPort{-1};
    std::atomic<int> m_idleSeconds{0};
    std::atomic<uint64_t> m_bytesReceived{0};
    std::atomic<uint64_t> m_bytesSent{0};
    std::atomic<bool> m_stop{false};
    int m_reserved = 0;
    std::string m_text;
    std::atomic<int> m_code{RELAYDAEMON_CODE_NONE};
    std::atomic<int> m_status{RELAYDAEMON_STATUS_INIT};
    RELAYDAEMON_CONFIG m_config;
    std::unique_ptr<UdtRelayAgent> m_agent;
    uint8_t m_buffer[UDP_RELAY_MAX_FRAME] = {};
};

}  // namespace LibPunch
