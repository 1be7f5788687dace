#pragma once
// The UDT connection of a tunnel: its send queue of relay frames, the frame buffer that
// reassembles what arrives, the local TCP sessions it carries and their flow control in both
// directions. Towards the server: a session with too many frames waiting for the UDT
// connection is no longer read. Towards the local peers: once a session holds
// kMaxQueuedToPeer frames its local peer has not taken yet, the connection stops reading from
// the server (UDT's own flow control then holds the server back) until every session is down
// to half of that. Nothing is dropped: the tunnel carries TLS. Used on the tunnel thread only.

#include <functional>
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
    // Frames from the server queued for one local peer at which reading from the server pauses
    // (about 90 KB).
    static constexpr int kMaxQueuedToPeer = 64;

    enum DeliverResult
    {
        DeliverDrained,  // every complete frame was handed on
        DeliverPaused,   // reading is paused: frames stay in the frame buffer
        DeliverClose     // the server closed the connection
    };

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

    // Hands the complete frames of the frame buffer to their sessions, in order: data is queued
    // for its session's local peer (dropped for an unknown session); a teardown removes a
    // session without queued data through removeSession (which must forget and destroy it)
    // and lets one with queued data close once that is written. Stops early, leaving the
    // remaining frames in the buffer, when reading pauses or at a close frame.
    DeliverResult DeliverFrames(const std::function<void(TcpPeerClient *)> &removeSession);
    // While paused the connection is not watched for reading and its frame buffer is not read.
    bool IsReadPaused() const { return m_readPaused; }
    // Ends a pause once no session holds more than half of kMaxQueuedToPeer frames; true when
    // reading may go on (the caller delivers what the frame buffer still holds first).
    bool ResumeReadingIfDrained();

private:
    int m_pollId = -1;
    std::map<int, int> m_inFlight;  // session id -> frames queued, not yet fully sent
    std::map<int, int> m_sessions;  // session id -> TCP socket
    RelayRingBuffer m_frames;
    bool m_ready = false;
    bool m_readPaused = false;
    ClientMap<TcpPeerClient> m_peers;
};

}  // namespace LibPunch
