#pragma once
// The UDT connection of a tunnel: its send queue of relay frames, the frame buffer that
// reassembles what arrives, the local TCP sessions it carries and their flow control.

#include <map>

#include "login/libpunch/Client.h"
#include "login/libpunch/ClientMap.h"
#include "login/libpunch/RelayRingBuffer.h"
#include "login/libpunch/TcpPeerClient.h"

namespace LibPunch {

class UdtRelayClient : public Client
{
public:
    // More frames of one session than this waiting for the UDT connection pause its reading.
    static constexpr int kMaxInFlight = 3;

    UdtRelayClient() = default;
    // Makes the UDT socket's sending and receiving non-blocking.
    UdtRelayClient(int udtSocket, int pollId);
    // Leaves the event poll, sends a close frame, closes the UDT socket and every session.
    ~UdtRelayClient() override;
    void SetEvent(int mask) override;

    void SetReady() { m_ready = true; }
    bool IsReady() const { return m_ready; }
    RelayRingBuffer &FrameBuffer() { return m_frames; }

    TcpPeerClient *GetTcpPeerClientBySessionId(int sessionId) const;
    TcpPeerClient *GetTcpPeerClient(int tcpSocket) const { return m_peers.Get(tcpSocket); }
    std::vector<int> TcpSockets() const { return m_peers.Keys(); }
    // Takes ownership of the session and indexes it by socket and session id.
    void AddTcpPeerClient(TcpPeerClient *session);

    // Queues a teardown frame for a known session.
    void TcpTearDown(int sessionId, int serviceId);
    bool IsSessionBufferFull(int sessionId) const;
    bool IsSessionBufferEmpty(int sessionId) const;
    void IncSessionBuffer(TcpPeerClient *session);
    void DescSessionBuffer(TcpPeerClient *session);
    void UpdateSessionBuffer(TcpPeerClient *session);
    int SessionBufferCount(int sessionId) const;
    // The event mask a session should be watched with: readable unless its reading is paused,
    // writable while it has queued buffers.
    int SessionEventMask(TcpPeerClient *session) const;
    // Tears the session down, forgets it and destroys it (closing the local connection).
    bool RemoveTcpPeerClient(TcpPeerClient *session);
    bool RemoveTcpPeerClient(int tcpSocket);

private:
    int m_pollId = -1;
    std::map<int, int> m_inFlight;  // session id -> frames queued, not yet fully sent
    std::map<int, int> m_sessions;  // session id -> TCP socket
    RelayRingBuffer m_frames;
    bool m_ready = false;
    ClientMap<TcpPeerClient> m_peers;
};

}  // namespace LibPunch
