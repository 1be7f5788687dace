#pragma once
// NAL-unit helpers of the H.264 and H.265 packetizers: removing emulation prevention, building
// an Annex B unit from a bare NAL unit, and turning an avcC configuration record into Annex B
// (its two-pass copy of the parameter sets also serves the hvcC record). Pure functions, any
// thread.

#include <cstdint>

class Block;

// A malloc'd copy of `size` bytes with the 03 of each 00 00 03 dropped when a byte follows it;
// `*out` null and `*outLen` 0 when nothing could be allocated.
void CreateDecodedNAL(uint8_t **out, int *outLen, const uint8_t *data, int size);
// A block of 00 00 00 01 and the bytes; null when it cannot be allocated.
Block *CreateAnnexbNAL(const uint8_t *data, int size);
// Takes the `count` units of a configuration record's array at `*pos` (each a 16-bit length and
// the NAL unit) as 00 00 00 01 + NAL into `out` at `*written`, only measuring while `out` is
// null; `*pos` and `*written` move past them. False when the record runs short.
bool CopyConfigRecordUnits(const uint8_t *record, int size, int count, int *pos, uint8_t *out, int *written);
// Goes over a configuration record's arrays with CopyConfigRecordUnits; false when it is malformed.
using ConfigRecordWalk = bool (*)(const uint8_t *record, int size, uint8_t *out, int *written);
// The units `walk` finds in the record as Annex B in a malloc'd buffer: a first walk measures, a
// second copies. Null (`*outSize` untouched) when the walk fails or finds nothing.
uint8_t *ConfigRecordToAnnexB(const uint8_t *record, int size, ConfigRecordWalk walk, int *outSize);
// The SPS and PPS of an avcC record as 00 00 00 01 + NAL each, SPS first, in a malloc'd buffer,
// with the record's NAL length size; null (size 0) when the record is malformed or holds none.
uint8_t *h264_avcC_to_AnnexB_NAL(const uint8_t *record, int size, int *outSize, int *lengthSize);
