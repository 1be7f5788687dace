#include "login/libpunch/TcpPeerClient.h"

#include "login/libpunch/Socket.h"
#include "login/libpunch/UdtLib.h"

namespace LibPunch {

TcpPeerClient::TcpPeerClient(int fd, int pollId, int sessionId, int serviceId)
    : Client(fd), m_pollId(pollId), m_sessionId(sessionId), m_serviceId(serviceId), m_status(1)
{
}

TcpPeerClient::~TcpPeerClient()
{
    if (m_fd >= 0) {
        if (m_pollId >= 0)
            UdtLib::EpollRemoveSsock(m_pollId, m_fd);
        Socket::close_socket(m_fd);
    }
}

void TcpPeerClient::SetEvent(int mask)
{
    if (m_fd < 0 || m_pollId < 0)
        return;
    UdtLib::EpollRemoveSsock(m_pollId, m_fd);
    UdtLib::EpollAddSsock(m_pollId, m_fd, &mask);
    m_event = mask;
}

}  // namespace LibPunch
