#include "login/libpunch/Client.h"

namespace LibPunch {

Client::~Client() = default;

void Client::BufferDequeue()
{
    if (!m_queue.empty())
        m_queue.pop_front();
}

void Client::BufferEnqueue(BinaryBuffer *buffer)
{
    if (buffer)
        m_queue.emplace_back(buffer);
}

}  // namespace LibPunch
