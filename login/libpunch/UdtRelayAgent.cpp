#include "login/libpunch/UdtRelayAgent.h"

namespace LibPunch {

UdtRelayAgent::~UdtRelayAgent()
{
    m_relays.Clear();
}

void UdtRelayAgent::InsertUdtRelayClient(UdtRelayClient *relay)
{
    if (relay)
        m_relays.Insert(relay->GetSockFd(), relay);
}

void UdtRelayAgent::InsertTcpPeerClient(UdtRelayClient *relay, TcpPeerClient *session)
{
    if (!relay || !session)
        return;
    const int tcpSocket = session->GetSockFd();
    m_tcpToUdt[tcpSocket] = relay->GetSockFd();
    relay->AddTcpPeerClient(session);
    if (m_connect)
        m_connect(tcpSocket, relay->GetSockFd());
}

UdtRelayClient *UdtRelayAgent::GetUdtRelayClientByTcpFd(int tcpSocket) const
{
    auto it = m_tcpToUdt.find(tcpSocket);
    return it == m_tcpToUdt.end() ? nullptr : m_relays.Get(it->second);
}

TcpPeerClient *UdtRelayAgent::GetTcpPeerClient(int tcpSocket) const
{
    UdtRelayClient *relay = GetUdtRelayClientByTcpFd(tcpSocket);
    return relay ? relay->GetTcpPeerClient(tcpSocket) : nullptr;
}

void UdtRelayAgent::RemoveTcpPeerClient(int tcpSocket)
{
    auto it = m_tcpToUdt.find(tcpSocket);
    if (it == m_tcpToUdt.end())
        return;
    const int udtSocket = it->second;
    m_tcpToUdt.erase(it);
    UdtRelayClient *relay = m_relays.Get(udtSocket);
    if (!relay)
        return;
    if (m_disconnect)
        m_disconnect(tcpSocket, udtSocket);
    relay->RemoveTcpPeerClient(tcpSocket);
}

void UdtRelayAgent::RemoveTcpPeerClient(TcpPeerClient *session)
{
    if (session)
        RemoveTcpPeerClient(session->GetSockFd());
}

void UdtRelayAgent::RemoveUdtRelayClient(int udtSocket)
{
    UdtRelayClient *relay = m_relays.Get(udtSocket);
    if (!relay)
        return;
    for (int tcpSocket : relay->TcpSockets()) {
        m_tcpToUdt.erase(tcpSocket);
        if (m_disconnect)
            m_disconnect(tcpSocket, udtSocket);
    }
    m_relays.Remove(udtSocket);
}

void UdtRelayAgent::RemoveUdtRelayClient(UdtRelayClient *relay)
{
    if (relay)
        RemoveUdtRelayClient(relay->GetSockFd());
}

}  // namespace LibPunch
