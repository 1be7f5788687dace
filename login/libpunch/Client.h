#pragma once
// Base of the relay's socket clients: a socket, the event mask last registered with the
// event poll, and a FIFO queue of buffers waiting to be sent on the socket.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace LibPunch {

// Event masks registered with the UDT event poll (same values as the UDT poll flags).
constexpr int RELAY_EVENT_READ = 0x1;
constexpr int RELAY_EVENT_WRITE = 0x4;
constexpr int RELAY_EVENT_ERROR = 0x8;
constexpr int RELAY_EVENT_IDLE = RELAY_EVENT_READ | RELAY_EVENT_ERROR;
constexpr int RELAY_EVENT_BUSY = RELAY_EVENT_READ | RELAY_EVENT_WRITE | RELAY_EVENT_ERROR;

struct BinaryBuffer
{
    BinaryBuffer(const uint8_t *bytes, int size, int session)
        : data(bytes, bytes + size), length(size), sessionId(session)
    {
    }
    std::vector<uint8_t> data;
    int length = 0;
    int sessionId = 0;
    // Drops the first "sent" bytes after a partial send.
    void Consume(int sent)
    {
        data.erase(data.begin(), data.begin() + sent);
        length -= sent;
    }
};

class Client
{
public:
    Client() = default;
    explicit Client(int fd) : m_fd(fd) {}
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;
    virtual ~Client();
    virtual void SetEvent(int mask) = 0;

    int GetSockFd() const { return m_fd; }
    int GetEvent() const { return m_event; }
    bool BufferQueueEmpty() const { return m_queue.empty(); }
    BinaryBuffer *GetBuffer() const { return m_queue.empty() ? nullptr : m_queue.front().get(); }
    void BufferDequeue();
    void BufferEnqueue(BinaryBuffer *buffer);
    int BufferQueueSize() const { return static_cast<int>(m_queue.size()); }

protected:
    std::deque<std::unique_ptr<BinaryBuffer>> m_queue;
    int m_event = 0;
    int m_fd = -1;
};

}  // namespace LibPunch
