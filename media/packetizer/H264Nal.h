#pragma once
// NAL-unit helpers of the H.264 and H.265 packetizers: removing emulation prevention, building
// an Annex B unit from a bare NAL unit, and turning an avcC configuration record into Annex B.
// Pure functions, any thread.

#include <cstdint>

class Block;

// A malloc'd copy of `size` bytes with the 03 of each 00 00 03 dropped when a byte follows it;
// `*out` null and `*outLen` 0 when nothing could be allocated.
void CreateDecodedNAL(uint8_t **out, int *outLen, const uint8_t *data, int size);
// A block of 00 00 00 01 and the bytes; null when it cannot be allocated.
Block *CreateAnnexbNAL(const uint8_t *data, int size);
// The SPS and PPS of an avcC record as 00 00 00 01 + NAL each, SPS first, in a malloc'd buffer,
// with the record's NAL length size; null (size 0) when the record is malformed or holds none.
uint8_t *h264_avcC_to_AnnexB_NAL(const uint8_t *record, int size, int *outSize, int *lengthSize);
