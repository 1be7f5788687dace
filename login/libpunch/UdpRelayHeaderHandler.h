#pragma once
// The 8-byte relay frame header that multiplexes local TCP sessions over one UDT connection,
// and the service ids the frames carry.

#include <cstdint>

namespace LibPunch {

enum SERVICE_ID : uint8_t
{
    SERVICE_ID_HTTP = 1,
    SERVICE_ID_HTTPS = 2,
};

enum RELAY_FRAME_TYPE : uint8_t
{
    RELAY_FRAME_OPEN = 1,
    RELAY_FRAME_DATA = 2,
    RELAY_FRAME_TEARDOWN = 3,
    RELAY_FRAME_CLOSE = 4,
};

constexpr int UDP_RELAY_HEADER_SIZE = 8;
constexpr int UDP_RELAY_MAX_PAYLOAD = 1400;
constexpr int UDP_RELAY_MAX_FRAME = UDP_RELAY_HEADER_SIZE + UDP_RELAY_MAX_PAYLOAD;
// Shared with the far end of the relay service; folded into every header checksum.
constexpr uint16_t UDP_RELAY_CHECKSUM_KEY = 0x5A3C;

struct udp_relay_header_t
{
    uint16_t session_id = 0;
    uint8_t service_id = 0;
    uint8_t type = 0;
    uint16_t checksum = 0;
    uint16_t size = 0;
};

class UdpRelayHeaderHandler
{
public:
    // Writes the 8 wire bytes; false (nothing written) for a null output, a service of 8 or
    // more, a type of 5 or more or a size above 1400.
    static bool set(uint8_t *out, uint16_t sessionId, uint8_t serviceId, uint8_t type, uint16_t size);
    // Reads 8 wire bytes into header (host order); false for an invalid header.
    static bool parse(const uint8_t *in, udp_relay_header_t &header);
    static uint16_t compute_checksum(const udp_relay_header_t &header);
    // Sends a close frame on the UDT socket, closes it and returns the send's result.
    static int close_peer(int udtSocket);
};

}  // namespace LibPunch
