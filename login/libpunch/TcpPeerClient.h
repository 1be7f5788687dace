#pragma once
// One local TCP connection accepted on the tunnel's port: a session of the UDT connection.

#include "login/libpunch/Client.h"

namespace LibPunch {

class TcpPeerClient : public Client
{
public:
    // Status values: created, data from the server queued, teardown received while data was
    // still queued (the connection closes once that data has been written).
    static constexpr int kStatusCreated = 1;
    static constexpr int kStatusData = 2;
    static constexpr int kStatusClosing = 3;

    TcpPeerClient() = default;
    TcpPeerClient(int fd, int pollId, int sessionId, int serviceId);
    // Leaves the event poll and closes the connection.
    ~TcpPeerClient() override;
    // Re-registers the socket with the event poll under mask.
    void SetEvent(int mask) override;

    int GetSessionId() const { return m_sessionId; }
    int GetServiceId() const { return m_serviceId; }
    void SetStatus(int status) { m_status = status; }
    int GetStatus() const { return m_status; }
    bool CheckStatus(int status) const { return status == 3 || status == 4 || status == m_status; }

private:
    int m_pollId = -1;
    int m_sessionId = -1;
    int m_serviceId = 0;
    int m_status = 0;
};

}  // namespace LibPunch
