#pragma once
// The start-code scanner of Annex B byte streams (H.264, H.265, MPEG-4 Part 2): finds the next
// 00 00 01 that has at least one byte after it. It looks at a 32-bit word at a time and only
// looks closer at words holding a zero byte. Pure function, any thread.

#include <cstdint>

// The first position p in [begin, end) with p[0] = 0, p[1] = 0, p[2] = 1 and p + 3 < end, or null.
const uint8_t *startcode_FindAnnexB(const uint8_t *begin, const uint8_t *end);
