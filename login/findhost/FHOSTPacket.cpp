#include "login/findhost/FHOSTPacket.h"

#include <arpa/inet.h>
#include <endian.h>
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "login/findhost/FHOSTLog.h"

namespace FHOSTPacketFile {
const char kSource[] = "findhost/packet";
const uint8_t kHeader[FHOSTHeaderSize] = {0x12, 0x34, 0x56, 0x78, 'B', 'O', 'R', 'V'};
constexpr int kRequiredType = 1;
constexpr int kRequiredA4 = 2;

#define FHOST_TEXT(id, field, req)                                                            \
    {                                                                                         \
        id, FHOST_FIELD_TEXT, int(sizeof(NASINFO::field)), int(offsetof(NASINFO, field)), req \
    }
#define FHOST_INT(id, field, req)                                      \
    {                                                                  \
        id, FHOST_FIELD_INTEGER, 4, int(offsetof(NASINFO, field)), req \
    }
const FHOSTFieldAttrib kTable[] = {
    FHOST_INT(0x01, pktType, kRequiredType),
    FHOST_INT(0x10, value10, 0),
    FHOST_TEXT(0x11, name, 0),
    FHOST_INT(0x12, ip, 0),
    FHOST_INT(0x13, value13, 0),
    FHOST_INT(0x14, value14, 0),
    FHOST_INT(0x15, value15, 0),
    FHOST_INT(0x16, value16, 0),
    FHOST_INT(0x18, value18, 0),
    FHOST_TEXT(0x19, identity, 0),
    FHOST_TEXT(0x1A, longText, 0),
    FHOST_INT(0x1E, value1E, 0),
    FHOST_INT(0x1F, value1F, 0),
    FHOST_TEXT(0x2A, longText, 0),
    FHOST_INT(0x48, value48, 0),
    FHOST_TEXT(0x4A, text4A, 0),
    FHOST_INT(0x60, value60, 0),
    FHOST_TEXT(0x70, text70, 0),
    {0x72, FHOST_FIELD_CONTINUATION, 0, -1, 0},
    FHOST_INT(0x75, port, 0),
    FHOST_INT(0x76, value76, 0),
    FHOST_TEXT(0x78, model, 0),
    FHOST_TEXT(0x7C, mac, 0),
    FHOST_TEXT(0x7F, version, 0),
    FHOST_INT(0x80, values[0], 0),
    FHOST_INT(0x81, values[1], 0),
    FHOST_INT(0x82, values[2], 0),
    FHOST_INT(0x83, values[3], 0),
    FHOST_INT(0x84, values[4], 0),
    FHOST_INT(0x85, values[5], 0),
    FHOST_INT(0xA0, valueA0, 0),
    FHOST_TEXT(0xA1, textA1, 0),
    FHOST_TEXT(0xA2, textA2, 0),
    FHOST_INT(0xA3, valueA3, 0),
    FHOST_INT(0xA4, valueA4, kRequiredA4),
    FHOST_INT(0xA6, valueA6, 0),
};
#undef FHOST_TEXT
#undef FHOST_INT
constexpr size_t kTableSize = sizeof(kTable) / sizeof(kTable[0]);

char *TextField(NASINFO *info, const FHOSTFieldAttrib *row)
{
    return reinterpret_cast<char *>(info) + row->offset;
}
uint32_t *IntField(NASINFO *info, const FHOSTFieldAttrib *row)
{
    return reinterpret_cast<uint32_t *>(reinterpret_cast<char *>(info) + row->offset);
}
const char *TextField(const NASINFO *info, const FHOSTFieldAttrib *row)
{
    return reinterpret_cast<const char *>(info) + row->offset;
}
uint32_t IntValue(const NASINFO *info, const FHOSTFieldAttrib *row)
{
    uint32_t value;
    std::memcpy(&value, reinterpret_cast<const char *>(info) + row->offset, 4);
    return value;
}
// Length of a text field's content, never beyond its capacity.
int TextLength(const char *field, int capacity)
{
    const void *end = std::memchr(field, 0, static_cast<size_t>(capacity));
    return end ? static_cast<int>(static_cast<const char *>(end) - field) : capacity;
}
}  // namespace FHOSTPacketFile

int FieldAttribCmp(const void *a, const void *b)
{
    const auto *x = static_cast<const FHOSTFieldAttrib *>(a);
    const auto *y = static_cast<const FHOSTFieldAttrib *>(b);
    return int(x->id) - int(y->id);
}

const FHOSTFieldAttrib *FHOSTFieldFind(uint8_t id)
{
    FHOSTFieldAttrib key{id, FHOST_FIELD_TEXT, 0, 0, 0};
    return static_cast<const FHOSTFieldAttrib *>(std::bsearch(&key, FHOSTPacketFile::kTable,
                                                              FHOSTPacketFile::kTableSize,
                                                              sizeof(FHOSTFieldAttrib), FieldAttribCmp));
}

int FHOSTPacketReadString(const uint8_t *in, int remaining, char *field, int capacity)
{
    if (!in || remaining < 1 || !field || capacity < 1)
        return 0;
    const int length = in[0];
    if (length == 0) {
        field[0] = '\0';
        return 1;
    }
    // The value must be inside the packet and leave room for the terminator.
    if (length > remaining - 1 || length > capacity - 1)
        return 0;
    int copied = 0;
    while (copied < length && in[1 + copied] != 0) {
        field[copied] = static_cast<char>(in[1 + copied]);
        ++copied;
    }
    field[copied] = '\0';
    return 1 + length;
}

int FHOSTPacketReadInteger(const uint8_t *in, int remaining, uint32_t *field)
{
    if (!in || remaining < 1 || !field)
        return 0;
    const int length = in[0];
    if (length != 4 || remaining < 5)
        return 0;
    uint32_t value =
        uint32_t(in[1]) | (uint32_t(in[2]) << 8) | (uint32_t(in[3]) << 16) | (uint32_t(in[4]) << 24);
    *field = value;
    return 5;
}

int FHOSTPacketRead(FHOSTLogContext *context, const uint8_t *packet, int length, NASINFO *info)
{
    if (!packet || !info || length <= FHOSTHeaderSize || length > FHOST_MAX_PACKET)
        return 0;
    if (std::memcmp(packet, FHOSTPacketFile::kHeader, FHOSTHeaderSize) != 0)
        return 0;
    int pos = FHOSTHeaderSize;
    int elements = 0;
    int required = 0;
    int longTextLength = FHOSTPacketFile::TextLength(info->longText, FHOST_LONG_TEXT_CAPACITY);
    while (pos < length) {
        if (++elements > FHOST_MAX_ELEMENTS) {
            FHOSTLog(context, 2, "%s:%d Maybe some virus try to hack me\n", FHOSTPacketFile::kSource,
                     __LINE__);
            return 0;
        }
        // Every element needs its id and length byte, and its whole value inside the packet.
        if (length - pos < 2)
            return 0;
        const uint8_t id = packet[pos];
        const int valueLength = packet[pos + 1];
        if (valueLength > length - pos - 2)
            return 0;
        const uint8_t *lengthByte = packet + pos + 1;
        const int remaining = length - pos - 1;
        const FHOSTFieldAttrib *row = FHOSTFieldFind(id);
        if (!row) {
            FHOSTLog(context, 2, "%s:%d unknown id: [0x%02X] at offset (%d)\n", FHOSTPacketFile::kSource,
                     __LINE__, id, pos);
        } else if (row->kind == FHOST_FIELD_TEXT) {
            if (FHOSTPacketReadString(lengthByte, remaining, FHOSTPacketFile::TextField(info, row),
                                      row->capacity) > 0) {
                required |= row->required;
                if (row->offset == int(offsetof(NASINFO, longText)))
                    longTextLength = FHOSTPacketFile::TextLength(info->longText, FHOST_LONG_TEXT_CAPACITY);
            }
        } else if (row->kind == FHOST_FIELD_INTEGER) {
            if (FHOSTPacketReadInteger(lengthByte, remaining, FHOSTPacketFile::IntField(info, row)) > 0)
                required |= row->required;
        } else {
            // Next piece of the long text, appended as far as the limit allows.
            const uint8_t *value = packet + pos + 2;
            for (int i = 0; i < valueLength && longTextLength < FHOST_LONG_TEXT_LIMIT && value[i] != 0; ++i)
                info->longText[longTextLength++] = static_cast<char>(value[i]);
            info->longText[longTextLength] = '\0';
        }
        pos += 2 + valueLength;
    }
    if (required != (FHOSTPacketFile::kRequiredType | FHOSTPacketFile::kRequiredA4)) {
        FHOSTLog(context, 2, "%s:%d Basic is not satifsfied\n", FHOSTPacketFile::kSource, __LINE__);
        return 0;
    }
    if (info->pktType == FHOST_PKT_NETSETTING) {
        FHOSTLog(context, 1, "%s:%d not enough fields for netsetting 0x%X\n", FHOSTPacketFile::kSource,
                 __LINE__, info->pktType);
        return 0;
    }
    return pos;
}

int FHOSTPacketWriteString(uint8_t *out, int room, uint8_t id, const char *text, int length)
{
    if (!out || length < 0 || length > 255)
        return -1;
    if (room < 2 + length)
        return 0;
    out[0] = id;
    out[1] = static_cast<uint8_t>(length);
    if (length > 0)
        std::memcpy(out + 2, text, static_cast<size_t>(length));
    return 2 + length;
}

int FHOSTPacketWriteInteger(uint8_t *out, int room, uint8_t id, uint32_t value)
{
    if (!out)
        return -1;
    if (room < 6)
        return 0;
    out[0] = id;
    out[1] = 4;
    out[2] = static_cast<uint8_t>(value & 0xFF);
    out[3] = static_cast<uint8_t>((value >> 8) & 0xFF);
    out[4] = static_cast<uint8_t>((value >> 16) & 0xFF);
    out[5] = static_cast<uint8_t>((value >> 24) & 0xFF);
    return 6;
}

int FHOSTPacketWrite(FHOSTLogContext *context, std::vector<uint8_t> &out, const FHOSTSendList *list)
{
    if (!list || list->count < 0 || list->count > FHOST_MAX_SEND_IDS)
        return 0;
    uint8_t work[FHOST_MAX_PACKET];
    std::memcpy(work, FHOSTPacketFile::kHeader, FHOSTHeaderSize);
    int pos = FHOSTHeaderSize;
    for (int i = 0; i < list->count; ++i) {
        const uint8_t id = list->ids[i];
        if (id == 0x72)
            continue;
        if (id == 0x2A) {
            const char *text = list->info.longText;
            const int total = FHOSTPacketFile::TextLength(text, FHOST_LONG_TEXT_CAPACITY);
            int done = 0;
            uint8_t pieceId = 0x2A;
            do {
                const int piece = total - done > 255 ? 255 : total - done;
                const int written =
                    FHOSTPacketWriteString(work + pos, FHOST_MAX_PACKET - pos, pieceId, text + done, piece);
                if (written < 1) {
                    FHOSTLog(context, 1, "%s:%d fail to write!\n", FHOSTPacketFile::kSource, __LINE__);
                    return 0;
                }
                pos += written;
                done += piece;
                pieceId = 0x72;
            } while (done < total);
            continue;
        }
        const FHOSTFieldAttrib *row = FHOSTFieldFind(id);
        if (!row) {
            FHOSTLog(context, 1, "%s:%d unknown PKT-ID: [0x%X]\n", FHOSTPacketFile::kSource, __LINE__, id);
            return 0;
        }
        int written;
        if (row->kind == FHOST_FIELD_TEXT) {
            const char *text = FHOSTPacketFile::TextField(&list->info, row);
            // A text longer than one element can carry is refused rather than cut.
            written = FHOSTPacketWriteString(work + pos, FHOST_MAX_PACKET - pos, id, text,
                                             FHOSTPacketFile::TextLength(text, row->capacity));
        } else {
            written = FHOSTPacketWriteInteger(work + pos, FHOST_MAX_PACKET - pos, id,
                                              FHOSTPacketFile::IntValue(&list->info, row));
        }
        if (written < 1) {
            FHOSTLog(context, 1, "%s:%d fail to write [0x%X]!\n", FHOSTPacketFile::kSource, __LINE__, id);
            return 0;
        }
        pos += written;
    }
    try {
        if (out.size() < static_cast<size_t>(pos))
            out.resize(static_cast<size_t>(pos));
    } catch (...) {
        FHOSTLog(context, 1, "%s:%d Reallocate memory failed!\n", FHOSTPacketFile::kSource, __LINE__);
        return 0;
    }
    std::memcpy(out.data(), work, static_cast<size_t>(pos));
    return pos;
}

int FHOSTSendPktIDAdd(FHOSTSendList *list, ...)
{
    if (!list)
        return 0;
    va_list args;
    va_start(args, list);
    int added = 0;
    for (;;) {
        const int id = va_arg(args, int);
        if (id == 0)
            break;
        if (list->count >= FHOST_MAX_SEND_IDS)
            continue;
        list->ids[list->count++] = static_cast<uint8_t>(id);
        ++added;
    }
    va_end(args);
    return added;
}

int FHOSTSendPktIDSet(FHOSTLogContext *context, FHOSTSendList *list, uint8_t id, const void *value, int size)
{
    if (!list)
        return -1;
    const FHOSTFieldAttrib *row = FHOSTFieldFind(id);
    if (!row || row->kind == FHOST_FIELD_CONTINUATION) {
        FHOSTLog(context, 1, "%s:%d unknown PKT-ID: [0x%X]\n", FHOSTPacketFile::kSource, __LINE__, id);
        return -1;
    }
    if (size < 0)
        size = 0;
    if (row->kind == FHOST_FIELD_TEXT) {
        char *field = FHOSTPacketFile::TextField(&list->info, row);
        std::memset(field, 0, static_cast<size_t>(row->capacity));
        int n = size < row->capacity - 1 ? size : row->capacity - 1;
        if (value)
            n = FHOSTPacketFile::TextLength(static_cast<const char *>(value), n);
        if (n > 0 && value)
            std::memcpy(field, value, static_cast<size_t>(n));
    } else {
        uint32_t number = 0;
        if (value)
            std::memcpy(&number, value, static_cast<size_t>(size < 4 ? size : 4));
        std::memcpy(FHOSTPacketFile::IntField(&list->info, row), &number, 4);
    }
    for (int i = 0; i < list->count; ++i) {
        if (list->ids[i] == id)
            return 0;
    }
    if (list->count < FHOST_MAX_SEND_IDS)
        list->ids[list->count++] = id;
    return 0;
}

uint32_t FHOSTSocketHtonl(uint32_t v)
{
    return htonl(v);
}
uint32_t FHOSTSocketNtohl(uint32_t v)
{
    return ntohl(v);
}
uint16_t FHOSTSocketHtons(uint16_t v)
{
    return htons(v);
}
uint16_t FHOSTSocketNtohs(uint16_t v)
{
    return ntohs(v);
}
uint64_t FHOSTSocketHtonll(uint64_t v)
{
    return htobe64(v);
}
uint64_t FHOSTSocketNtohll(uint64_t v)
{
    return be64toh(v);
}
uint32_t FHOSTSocketHtoLEl(uint32_t v)
{
    return htole32(v);
}
uint32_t FHOSTSocketLEtoHl(uint32_t v)
{
    return le32toh(v);
}
uint64_t FHOSTSocketHtoLEll(uint64_t v)
{
    return htole64(v);
}
uint64_t FHOSTSocketLEtoHll(uint64_t v)
{
    return le64toh(v);
}
