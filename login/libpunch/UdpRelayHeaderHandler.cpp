#include "login/libpunch/UdpRelayHeaderHandler.h"

#include "login/libpunch/UdtLib.h"

namespace LibPunch {

namespace UdpRelayHeaderHandlerFile {
void Put16(uint8_t *out, uint16_t value)
{
    out[0] = static_cast<uint8_t>(value >> 8);
    out[1] = static_cast<uint8_t>(value & 0xFF);
}
uint16_t Get16(const uint8_t *in)
{
    return static_cast<uint16_t>((uint16_t(in[0]) << 8) | in[1]);
}
}  // namespace UdpRelayHeaderHandlerFile

uint16_t UdpRelayHeaderHandler::compute_checksum(const udp_relay_header_t &header)
{
    return static_cast<uint16_t>(header.session_id ^ header.size ^ header.service_id ^ header.type ^
                                 UDP_RELAY_CHECKSUM_KEY);
}

bool UdpRelayHeaderHandler::set(uint8_t *out, uint16_t sessionId, uint8_t serviceId, uint8_t type,
                                uint16_t size)
{
    using namespace UdpRelayHeaderHandlerFile;
    if (!out || serviceId >= 8 || type >= 5 || size > UDP_RELAY_MAX_PAYLOAD)
        return false;
    udp_relay_header_t header;
    header.session_id = sessionId;
    header.service_id = serviceId;
    header.type = type;
    header.size = size;
    header.checksum = compute_checksum(header);
    Put16(out, header.session_id);
    out[2] = header.service_id;
    out[3] = header.type;
    Put16(out + 4, header.checksum);
    Put16(out + 6, header.size);
    return true;
}

bool UdpRelayHeaderHandler::parse(const uint8_t *in, udp_relay_header_t &header)
{
    using namespace UdpRelayHeaderHandlerFile;
    if (!in)
        return false;
    header.session_id = Get16(in);
    header.service_id = in[2];
    header.type = in[3];
    header.checksum = Get16(in + 4);
    header.size = Get16(in + 6);
    if (header.service_id > 7 || header.type > 4 || header.size > UDP_RELAY_MAX_PAYLOAD)
        return false;
    return header.checksum == compute_checksum(header);
}

int UdpRelayHeaderHandler::close_peer(int udtSocket)
{
    uint8_t frame[UDP_RELAY_HEADER_SIZE];
    set(frame, 0, 0, RELAY_FRAME_CLOSE, 0);
    int result = UdtLib::Send(udtSocket, reinterpret_cast<const char *>(frame), sizeof(frame), 0);
    UdtLib::Close(udtSocket);
    return result;
}

}  // namespace LibPunch
