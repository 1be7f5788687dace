// Feeds arbitrary bytes to the LAN discovery packet reader. Besides memory errors (caught by
// the sanitizers) it checks what an accepted packet promises: both required elements were
// there, every text field is terminated, and writing the record back yields a readable packet.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "login/findhost/FHOSTPacket.h"

namespace {
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool Terminated(const char *field, size_t capacity)
{
    return std::memchr(field, 0, capacity) != nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > FHOST_MAX_PACKET)
        return 0;
    auto *info = static_cast<NASINFO *>(std::calloc(1, sizeof(NASINFO)));
    const int parsed = FHOSTPacketRead(nullptr, data, static_cast<int>(size), info);
    if (parsed > 0) {
        Check(parsed == static_cast<int>(size));
        Check(info->pktType != FHOST_PKT_NETSETTING);
        Check(Terminated(info->name, sizeof(info->name)));
        Check(Terminated(info->identity, sizeof(info->identity)));
        Check(Terminated(info->longText, sizeof(info->longText)));
        Check(Terminated(info->model, sizeof(info->model)));
        Check(Terminated(info->version, sizeof(info->version)));
        Check(Terminated(info->mac, sizeof(info->mac)));
        // Round trip of what was understood.
        auto *list = static_cast<FHOSTSendList *>(std::calloc(1, sizeof(FHOSTSendList)));
        list->info = *info;
        FHOSTSendPktIDAdd(list, 0x01, 0xA4, 0x11, 0x12, 0x19, 0x75, 0x78, 0x7F, 0x80, 0x85, 0);
        std::vector<uint8_t> out;
        const int written = FHOSTPacketWrite(nullptr, out, list);
        Check(written > 0);
        auto *again = static_cast<NASINFO *>(std::calloc(1, sizeof(NASINFO)));
        Check(FHOSTPacketRead(nullptr, out.data(), written, again) == written);
        Check(std::strcmp(again->name, info->name) == 0 && again->port == info->port &&
              again->ip == info->ip);
        std::free(again);
        std::free(list);
    }
    std::free(info);
    return 0;
}
