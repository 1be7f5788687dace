#include "login/libpunch/UdtRelayClient.h"

#include "login/libpunch/UdpRelayHeaderHandler.h"
#include "login/libpunch/UdtLib.h"

namespace LibPunch {

UdtRelayClient::UdtRelayClient(int udtSocket, int pollId) : Client(udtSocket), m_pollId(pollId)
{
    const bool no = false;
    UdtLib::SetSockOpt(udtSocket, 0, UDT_SNDSYN, &no, sizeof(no));
    UdtLib::SetSockOpt(udtSocket, 0, UDT_RCVSYN, &no, sizeof(no));
}

UdtRelayClient::~UdtRelayClient()
{
    if (m_fd >= 0) {
        if (m_pollId >= 0)
            UdtLib::EpollRemoveUsock(m_pollId, m_fd);
        UdpRelayHeaderHandler::close_peer(m_fd);
    }
    m_peers.Clear();
}

void UdtRelayClient::SetEvent(int mask)
{
    if (m_readPaused)
        mask &= ~RELAY_EVENT_READ;
    if (m_fd < 0 || m_pollId < 0)
        return;
    UdtLib::EpollRemoveUsock(m_pollId, m_fd);
    UdtLib::EpollAddUsock(m_pollId, m_fd, &mask);
    m_event = mask;
}

TcpPeerClient *UdtRelayClient::GetTcpPeerClientBySessionId(int sessionId) const
{
    auto it = m_sessions.find(sessionId);
    return it == m_sessions.end() ? nullptr : m_peers.Get(it->second);
}

void UdtRelayClient::AddTcpPeerClient(TcpPeerClient *session)
{
    if (!session)
        return;
    m_sessions[session->GetSessionId()] = session->GetSockFd();
    m_peers.Insert(session->GetSockFd(), session);
}

void UdtRelayClient::TcpTearDown(int sessionId, int serviceId)
{
    if (m_sessions.find(sessionId) == m_sessions.end())
        return;
    uint8_t frame[UDP_RELAY_HEADER_SIZE];
    if (!UdpRelayHeaderHandler::set(frame, static_cast<uint16_t>(sessionId), static_cast<uint8_t>(serviceId),
                                    RELAY_FRAME_TEARDOWN, 0))
        return;
    BufferEnqueue(new BinaryBuffer(frame, sizeof(frame), 0));
    SetEvent(RELAY_EVENT_BUSY);
}

int UdtRelayClient::SessionBufferCount(int sessionId) const
{
    auto it = m_inFlight.find(sessionId);
    return it == m_inFlight.end() ? 0 : it->second;
}

bool UdtRelayClient::IsSessionBufferFull(int sessionId) const
{
    return SessionBufferCount(sessionId) > kMaxInFlight;
}

bool UdtRelayClient::IsSessionBufferEmpty(int sessionId) const
{
    return SessionBufferCount(sessionId) <= 0;
}

void UdtRelayClient::IncSessionBuffer(TcpPeerClient *session)
{
    if (!session)
        return;
    ++m_inFlight[session->GetSessionId()];
    UpdateSessionBuffer(session);
}

void UdtRelayClient::DescSessionBuffer(TcpPeerClient *session)
{
    if (!session)
        return;
    int &count = m_inFlight[session->GetSessionId()];
    if (count > 0)
        --count;
    UpdateSessionBuffer(session);
}

int UdtRelayClient::SessionEventMask(TcpPeerClient *session) const
{
    int mask = RELAY_EVENT_ERROR;
    if (session->GetStatus() != TcpPeerClient::kStatusClosing &&
        !IsSessionBufferFull(session->GetSessionId()))
        mask |= RELAY_EVENT_READ;
    if (!session->BufferQueueEmpty())
        mask |= RELAY_EVENT_WRITE;
    return mask;
}

void UdtRelayClient::UpdateSessionBuffer(TcpPeerClient *session)
{
    if (!session || session->GetStatus() == TcpPeerClient::kStatusClosing)
        return;
    const int count = SessionBufferCount(session->GetSessionId());
    const int current = session->GetEvent();
    if (count > kMaxInFlight) {
        if (current & RELAY_EVENT_READ)
            session->SetEvent(current & ~RELAY_EVENT_READ);
    } else if (count <= 0) {
        if (!(current & RELAY_EVENT_READ))
            session->SetEvent(current | RELAY_EVENT_READ | RELAY_EVENT_ERROR);
    }
}

bool UdtRelayClient::RemoveTcpPeerClient(TcpPeerClient *session)
{
    if (!session)
        return false;
    const int sessionId = session->GetSessionId();
    const int fd = session->GetSockFd();
    TcpTearDown(sessionId, session->GetServiceId());
    m_sessions.erase(sessionId);
    m_inFlight.erase(sessionId);
    return m_peers.Remove(fd);
}

bool UdtRelayClient::RemoveTcpPeerClient(int tcpSocket)
{
    return RemoveTcpPeerClient(m_peers.Get(tcpSocket));
}

UdtRelayClient::DeliverResult UdtRelayClient::DeliverFrames(
    const std::function<void(TcpPeerClient *)> &removeSession)
{
    udp_relay_header_t header;
    while (!m_readPaused) {
        const uint8_t *payload = m_frames.Pop(&header);
        if (!payload)
            return DeliverDrained;
        if (header.type == RELAY_FRAME_CLOSE)
            return DeliverClose;
        TcpPeerClient *session = GetTcpPeerClientBySessionId(header.session_id);
        if (!session)
            continue;
        if (header.type == RELAY_FRAME_DATA) {
            session->BufferEnqueue(new BinaryBuffer(payload, header.size, header.session_id));
            if (session->BufferQueueSize() >= kMaxQueuedToPeer) {
                // The local peer reads slower than the server sends: hold the server back.
                m_readPaused = true;
                SetEvent(m_event);
            }
            if (session->GetStatus() == TcpPeerClient::kStatusClosing)
                continue;
            session->SetEvent(SessionEventMask(session));
            session->SetStatus(TcpPeerClient::kStatusData);
        } else if (session->BufferQueueEmpty()) {
            removeSession(session);
        } else {
            // Data of the session is still on its way to the local peer: close once it has
            // been written, not before (it would be lost).
            session->SetStatus(TcpPeerClient::kStatusClosing);
            session->SetEvent(RELAY_EVENT_WRITE | RELAY_EVENT_ERROR);
        }
    }
    return DeliverPaused;
}

bool UdtRelayClient::ResumeReadingIfDrained()
{
    if (!m_readPaused)
        return true;
    for (int tcpSocket : m_peers.Keys()) {
        const TcpPeerClient *session = m_peers.Get(tcpSocket);
        if (session && session->BufferQueueSize() > kMaxQueuedToPeer / 2)
            return false;
    }
    m_readPaused = false;
    SetEvent(m_event | RELAY_EVENT_READ);
    return true;
}

}  // namespace LibPunch
