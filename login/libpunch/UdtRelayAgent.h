#pragma once
// Maps the sockets of a tunnel to their clients: UDT connections to relay clients, local TCP
// connections to the relay client that carries them.

#include <functional>
#include <map>

#include "login/libpunch/ClientMap.h"
#include "login/libpunch/UdtRelayClient.h"

namespace LibPunch {

class UdtRelayAgent
{
public:
    using Callback = std::function<void(int tcpSocket, int udtSocket)>;

    UdtRelayAgent() = default;
    UdtRelayAgent(const UdtRelayAgent &) = delete;
    UdtRelayAgent &operator=(const UdtRelayAgent &) = delete;
    ~UdtRelayAgent();

    void InsertUdtRelayClient(UdtRelayClient *relay);
    void InsertTcpPeerClient(UdtRelayClient *relay, TcpPeerClient *session);
    UdtRelayClient *GetUdtRelayClient(int udtSocket) const { return m_relays.Get(udtSocket); }
    UdtRelayClient *GetUdtRelayClientByTcpFd(int tcpSocket) const;
    TcpPeerClient *GetTcpPeerClient(int tcpSocket) const;
    void RemoveTcpPeerClient(int tcpSocket);
    void RemoveTcpPeerClient(TcpPeerClient *session);
    void RemoveUdtRelayClient(int udtSocket);
    void RemoveUdtRelayClient(UdtRelayClient *relay);
    void SetTcpConnectCbk(Callback callback) { m_connect = std::move(callback); }
    void SetTcpDisconnectCbk(Callback callback) { m_disconnect = std::move(callback); }

private:
    ClientMap<UdtRelayClient> m_relays;
    std::map<int, int> m_tcpToUdt;
    Callback m_connect;
    Callback m_disconnect;
};

}  // namespace LibPunch
