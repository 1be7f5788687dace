#pragma once
// A most-significant-bit-first bit writer for bit-level headers. The caller sizes the buffer:
// writes past `size` are dropped. No locking.

#include <cstdint>

struct __tag_BITS_BUFFER
{
    int size;      // capacity in bytes
    int index;     // byte being written
    uint8_t mask;  // bit of that byte written next; 0x80 = most significant
    uint8_t *data;
};

// Starts at bit 7 of byte 0 of `data` (or of `size` bytes allocated with malloc when `data` is
// null; the caller frees `bw->data` then) and clears that byte.
void BitsInitwrite(__tag_BITS_BUFFER *bw, int size, uint8_t *data);
// Moves to the next byte, clearing it, when the current one is partly written.
void BitsAlign(__tag_BITS_BUFFER *bw);
// Writes the low n bits (1..64) of `value`, most significant first.
void BitsWrite(__tag_BITS_BUFFER *bw, int n, uint64_t value);
