/*
 * Writes bits from the most significant down, with index and mask as the cursor; each byte is
 * cleared on entry.
 */
#include "media/packetizer/BitsBuffer.h"

#include <cstdlib>

void BitsInitwrite(__tag_BITS_BUFFER *bw, int size, uint8_t *data)
{
    bw->size = size;
    bw->index = 0;
    bw->mask = 0x80;
    bw->data = data;
    // Memory allocated here is not freed in this code. If malloc fails, size becomes 0 and later
    // writes do nothing.
    if (!bw->data && size > 0)
        bw->data = static_cast<uint8_t *>(malloc(static_cast<size_t>(size)));
    if (!bw->data)
        bw->size = 0;
    if (bw->size > 0)
        bw->data[0] = 0;
}

void BitsAlign(__tag_BITS_BUFFER *bw)
{
    if (bw->mask != 0x80 && bw->index < bw->size) {
        bw->mask = 0x80;
        if (++bw->index < bw->size)
            bw->data[bw->index] = 0;
    }
}

void BitsWrite(__tag_BITS_BUFFER *bw, int n, uint64_t value)
{
    // Writing 5 with n = 3 to a fresh buffer gives 0xA0. Bits beyond size are dropped.
    while (n > 0 && n <= 64) {
        --n;
        if (bw->index >= bw->size)
            return;
        if ((value >> n) & 1)
            bw->data[bw->index] |= bw->mask;
        else
            bw->data[bw->index] &= static_cast<uint8_t>(~bw->mask);
        bw->mask >>= 1;
        if (bw->mask == 0) {
            bw->mask = 0x80;
            if (++bw->index < bw->size)
                bw->data[bw->index] = 0;
        }
    }
}
