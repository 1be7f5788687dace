#include "login/libpunch/RelayRingBuffer.h"

#include "login/libpunch/UdtLib.h"

namespace LibPunch {

int RelayRingBuffer::Read(int udtSocket)
{
    return Read([udtSocket](char *buffer, int length) -> int {
        int got = UdtLib::Recv(udtSocket, buffer, length, 0);
        if (got > 0)
            return got;
        if (got == UdtLib::kError && UdtLib::GetLastErrorCode() == UdtLib::EAsyncRcv())
            return 0;
        return -2;
    });
}

int RelayRingBuffer::Read(const Receiver &receive)
{
    int total = 0;
    while (!m_full) {
        const int have = m_write - m_parse;
        int need;
        if (have < UDP_RELAY_HEADER_SIZE) {
            need = UDP_RELAY_HEADER_SIZE - have;
        } else {
            udp_relay_header_t header;
            if (!UdpRelayHeaderHandler::parse(m_area + m_parse, header))
                return -1;
            need = UDP_RELAY_HEADER_SIZE + header.size - have;
        }
        if (need > 0) {
            const int got = receive(reinterpret_cast<char *>(m_area + m_write), need);
            if (got < -1)
                return -1;
            if (got <= 0)
                return total;
            m_write += got;
            total += got;
            if (got < need)
                continue;  // ask again: the rest may already be there
        }
        // The header is complete here; once the payload is as well, the frame is known.
        udp_relay_header_t header;
        if (!UdpRelayHeaderHandler::parse(m_area + m_parse, header))
            return -1;
        const int frame = UDP_RELAY_HEADER_SIZE + header.size;
        if (m_write - m_parse >= frame) {
            m_parse += frame;
            if (m_parse > kThreshold)
                m_full = true;
        }
    }
    return total;
}

const uint8_t *RelayRingBuffer::Pop(udp_relay_header_t *header)
{
    if (!header || m_write - m_read < UDP_RELAY_HEADER_SIZE)
        return nullptr;
    udp_relay_header_t h;
    if (!UdpRelayHeaderHandler::parse(m_area + m_read, h))
        return nullptr;
    const int frame = UDP_RELAY_HEADER_SIZE + h.size;
    // Only frames the reader has completed (before the parse position) are handed out.
    if (m_parse - m_read < frame)
        return nullptr;
    const uint8_t *payload = m_area + m_read + UDP_RELAY_HEADER_SIZE;
    *header = h;
    m_read += frame;
    if (m_read > kThreshold) {
        m_read = 0;
        m_write = 0;
        m_parse = 0;
        m_full = false;
    }
    return payload;
}

}  // namespace LibPunch
