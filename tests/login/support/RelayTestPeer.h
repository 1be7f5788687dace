#pragma once
// Loopback stand-in for a recording server behind the relay service, for tests: a UDP punch
// server speaking the punch command, and a UDT peer that takes the client's connection,
// speaks the relay frames and forwards every session to a local HTTP port.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class RelayTestPeer
{
public:
    enum Mode
    {
        ModeRendezvous,     // answer both exchanges, meet the client's first port in rendezvous
        ModeAcceptPath,     // answer both exchanges, connect to the client's listening port
        ModeSilent,         // never answer
        ModeUnlistedSource  // answer from a socket that is not the listed punch server
    };

    RelayTestPeer(int httpPort, Mode mode);
    ~RelayTestPeer();

    bool Start();
    void Stop();
    // The punch server's UDP port on 127.0.0.1.
    int PunchPort() const { return m_punchPort; }
    int RequestsSeen() const { return m_requests; }
    bool Connected() const { return m_connected; }
    int SessionsOpened() const { return m_sessionsOpened; }
    // Sends a close frame and drops the UDT connection, as a server ending the tunnel does.
    void CloseConnection();
    // The server IDs the punch requests carried.
    std::vector<std::string> ServerIds();

private:
    void PunchLoop();
    void ConnectLoop(uint32_t clientIp, uint16_t clientPort, bool rendezvous);
    void RelayLoop();
    void SessionReader(int sessionId, int fd);
    bool SendFrame(uint16_t session, uint8_t type, const uint8_t *payload, uint16_t size);
    void CloseSession(int sessionId);

    int m_httpPort;
    Mode m_mode;
    int m_punchFd = -1;
    int m_otherFd = -1;
    int m_punchPort = 0;
    int m_udtPort = 0;
    std::atomic<int> m_udt{-1};
    std::atomic<int> m_connecting{-1};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_connected{false};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_sessionsOpened{0};
    std::mutex m_sendMutex;
    std::mutex m_sessionMutex;
    std::map<int, int> m_sessions;  // session id -> TCP socket to the HTTP port
    void Spawn(std::thread thread);
    std::mutex m_threadsMutex;
    std::vector<std::thread> m_threads;
    std::mutex m_idsMutex;
    std::vector<std::string> m_serverIds;
    uint8_t m_serviceId = 1;
};
