#pragma once
// Reassembles relay frames from the UDT byte stream. Frames are received straight into one
// byte area and handed out from it; once more than 9856 bytes have been parsed, reading
// pauses until the consumer has taken the last complete frame, then all positions restart.

#include <cstdint>
#include <functional>

#include "login/libpunch/UdpRelayHeaderHandler.h"

namespace LibPunch {

class RelayRingBuffer
{
public:
    static constexpr int kThreshold = 9856;
    static constexpr int kCapacity = kThreshold + UDP_RELAY_MAX_FRAME;  // 11264

    // Receives up to "length" bytes into "buffer": bytes received, 0 or less when nothing was
    // there (would block), or -2 for a failure of the connection.
    using Receiver = std::function<int(char *buffer, int length)>;

    // Reads from a UDT socket: bytes received in this call, 0 when nothing was received or the
    // buffer is full, -1 on failure (including an invalid frame header).
    int Read(int udtSocket);
    int Read(const Receiver &receive);
    // The payload of the next complete frame (its header in header), or null. The payload stays
    // valid until the next Read.
    const uint8_t *Pop(udp_relay_header_t *header);

    bool IsFull() const { return m_full; }
    int ReadPos() const { return m_read; }
    int WritePos() const { return m_write; }
    int ParsePos() const { return m_parse; }

private:
    uint8_t m_area[kCapacity] = {};
    bool m_full = false;
    int m_read = 0;
    int m_write = 0;
    int m_parse = 0;
};

}  // namespace LibPunch
