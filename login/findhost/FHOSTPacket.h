#pragma once
// Reading and writing LAN discovery packets: an 8-byte header and id-length-value elements
// whose kinds and capacities come from one static element table.

#include <cstdint>
#include <vector>

#include "login/findhost/FHOSTTypes.h"

enum FHOST_FIELD_KIND
{
    FHOST_FIELD_TEXT = 0,
    FHOST_FIELD_INTEGER = 1,
    FHOST_FIELD_CONTINUATION = 2,
};

struct FHOSTFieldAttrib
{
    uint8_t id;
    FHOST_FIELD_KIND kind;
    int capacity;
    int offset;  // of the record field in NASINFO, -1 for the continuation
    int required;
};

// The element table row of id, or null.
const FHOSTFieldAttrib *FHOSTFieldFind(uint8_t id);
int FieldAttribCmp(const void *a, const void *b);

// Parses a packet into info (zeroed first by the caller): bytes parsed, 0 when rejected.
int FHOSTPacketRead(FHOSTLogContext *context, const uint8_t *packet, int length, NASINFO *info);
// Writes the elements of the list: the packet length, 0 on failure. out grows when needed.
int FHOSTPacketWrite(FHOSTLogContext *context, std::vector<uint8_t> &out, const FHOSTSendList *list);
// "in" stands on the element's length byte, "remaining" counts from there. Bytes consumed
// (length byte and value), 1 for an empty value, 0 when the value does not fit.
int FHOSTPacketReadString(const uint8_t *in, int remaining, char *field, int capacity);
int FHOSTPacketReadInteger(const uint8_t *in, int remaining, uint32_t *field);
// Write one element at out: bytes written, or a value below 1 when it does not fit.
int FHOSTPacketWriteString(uint8_t *out, int room, uint8_t id, const char *text, int length);
int FHOSTPacketWriteInteger(uint8_t *out, int room, uint8_t id, uint32_t value);
// Appends ids (a list ended by 0); the number appended.
int FHOSTSendPktIDAdd(FHOSTSendList *list, ...);
// Stores a value in the field of id and appends id when missing: 0, or -1 for an id that has
// no field.
int FHOSTSendPktIDSet(FHOSTLogContext *context, FHOSTSendList *list, uint8_t id, const void *value, int size);

uint32_t FHOSTSocketHtonl(uint32_t v);
uint32_t FHOSTSocketNtohl(uint32_t v);
uint16_t FHOSTSocketHtons(uint16_t v);
uint16_t FHOSTSocketNtohs(uint16_t v);
uint64_t FHOSTSocketHtonll(uint64_t v);
uint64_t FHOSTSocketNtohll(uint64_t v);
uint32_t FHOSTSocketHtoLEl(uint32_t v);
uint32_t FHOSTSocketLEtoHl(uint32_t v);
uint64_t FHOSTSocketHtoLEll(uint64_t v);
uint64_t FHOSTSocketLEtoHll(uint64_t v);
