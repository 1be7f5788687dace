// What the relay service and a recording server behind it send, on arbitrary bytes: the UDT
// byte stream cut into relay frames (handed out in chunks of arbitrary size) and delivered to
// the sessions of a tunnel by a local peer that takes frames at an arbitrary pace, a punch
// server's command, and the front end's punch-server list. Besides memory errors it checks the
// promises: every frame handed out has a valid header and its whole payload, and no session
// ever holds more frames for its local peer than the bound.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/FuzzSupport.h"
#include "login/libpunch/CommandHandler.h"
#include "login/libpunch/RelayRingBuffer.h"
#include "login/libpunch/UdpRelayHeaderHandler.h"
#include "login/libpunch/UdtRelayClient.h"
#include "login/libpunch/UdtRelayDaemon.h"

using namespace LibPunch;

namespace {

// Socket numbers of the sessions: far above any real descriptor, so closing them at the
// session's end touches nothing.
const int kFakeSocket = 1 << 29;

void Frames(FuzzedDataProvider &input)
{
    UdtRelayClient relay;
    const int sessions = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < sessions; ++i)
        relay.AddTcpPeerClient(new TcpPeerClient(kFakeSocket + i, -1, i + 1, SERVICE_ID_HTTP));
    const auto remove = [&relay](TcpPeerClient *session) { relay.RemoveTcpPeerClient(session); };
    bool closed = false;
    for (int round = 0; round < 200 && !closed && input.remaining_bytes() > 0; ++round) {
        if (!relay.IsReadPaused()) {
            const int got = relay.FrameBuffer().Read([&input](char *buffer, int length) -> int {
                if (input.remaining_bytes() == 0)
                    return 0;
                const int chunk = input.ConsumeIntegralInRange(0, length);
                const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(static_cast<size_t>(chunk));
                std::copy(bytes.begin(), bytes.end(), buffer);
                return static_cast<int>(bytes.size());
            });
            if (got < 0)
                return;  // an invalid header ends the connection
            closed = relay.DeliverFrames(remove) == UdtRelayClient::DeliverClose;
        }
        // The local peers take some of their frames.
        const int taken = input.ConsumeIntegralInRange(0, 8);
        for (int fd = kFakeSocket; fd < kFakeSocket + sessions; ++fd) {
            TcpPeerClient *session = relay.GetTcpPeerClient(fd);
            if (!session)
                continue;
            FuzzSupport::Require(session->BufferQueueSize() <= UdtRelayClient::kMaxQueuedToPeer);
            for (int n = 0; n < taken && session->GetBuffer(); ++n) {
                FuzzSupport::Require(session->GetBuffer()->length <= UDP_RELAY_MAX_PAYLOAD);
                session->BufferDequeue();
            }
        }
        if (relay.IsReadPaused() && relay.ResumeReadingIfDrained())
            closed = relay.DeliverFrames(remove) == UdtRelayClient::DeliverClose;
    }
}

void Command(FuzzedDataProvider &input)
{
    command_t command;
    const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(sizeof(command_t));
    std::memset(&command, 0, sizeof command);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t *>(&command));
    if (CommandHandler::get(command))
        FuzzSupport::Require(command.length <= COMMAND_DATA_SIZE);
}

void ServerList(FuzzedDataProvider &input)
{
    std::vector<IpPortPair> list;
    if (UdtRelayDaemon::ParsePunchServerList(input.ConsumeRemainingBytesAsString(), list)) {
        for (const IpPortPair &entry : list)
            FuzzSupport::Require(entry.port > 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            Frames(input);
            break;
        case 1:
            Command(input);
            break;
        default:
            ServerList(input);
            break;
    }
    return 0;
}
