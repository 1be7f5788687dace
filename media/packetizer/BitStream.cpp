/*
 * Reads bits through a cursor made of cur and bits_left. Whenever a read or skip uses up a byte,
 * StepBytes() fetches the next one, either directly or through the forward hook, so the readers
 * need not know about emulation bytes. The Exp-Golomb functions are built on BitStreamRead1() and
 * BitStreamRead().
 */
#include "media/packetizer/BitStream.h"

namespace BitStream {

// Moves the reader `count` whole bytes on and makes it byte-aligned.
void StepBytes(__tag_BITS_STREAN *bs, size_t count)
{
    if (bs->forward) {
        bs->cur = bs->forward(bs->cur, bs->end, bs->forward_priv, count);
    } else {
        // The count is limited before it is added, so the pointer never passes end even for a huge
        // count.
        const size_t left = static_cast<size_t>(bs->end - bs->cur);
        bs->cur += count < left ? count : left;
    }
    if (bs->cur > bs->end)
        bs->cur = bs->end;
    bs->bits_left = 8;
}

}  // namespace BitStream

__tag_BITS_STREAN *BitStreamInit(__tag_BITS_STREAN *bs, const uint8_t *data, size_t len)
{
    bs->start = data;
    bs->cur = data;
    bs->end = data + len;
    bs->bits_left = 8;
    bs->forward = nullptr;
    bs->forward_priv = nullptr;
    return bs;
}

__tag_BITS_STREAN *BitStreamInitRbsp(__tag_BITS_STREAN *bs, const uint8_t *data, size_t len,
                                     unsigned *history)
{
    // The hook only records bytes it steps onto, so it never sees the first one. Unprimed, it
    // would count a single zero in 00 00 03 and keep the 03.
    BitStreamInit(bs, data, len);
    *history = (len > 0 && data[0] == 0) ? 1u : 0u;
    bs->forward = hxxx_bsfw_ep3b_to_rbsp;
    bs->forward_priv = history;
    return bs;
}

uint32_t BitStreamRead(__tag_BITS_STREAN *bs, int n)
{
    if (n <= 0 || bs->cur >= bs->end)
        return 0;
    if (n > 32)
        n = 32;
    uint32_t result = 0;
    while (n > 0 && bs->cur < bs->end) {
        const unsigned byte = *bs->cur;
        // With byte 0xB4 (10110100), 8 bits left and n = 3, this leaves 5 bits and returns 0xB4 >>
        // 5 = 5. When n equals bits_left the code below steps on, so bits_left never rests at 0.
        if (bs->bits_left > n) {
            bs->bits_left -= n;
            return (result << n) | ((byte >> bs->bits_left) & ((1u << n) - 1));
        }
        const int take = bs->bits_left;
        result = (take == 32 ? 0 : result << take) | (byte & ((1u << take) - 1));
        n -= take;
        BitStream::StepBytes(bs, 1);
    }
    return result;
}

uint32_t BitStreamRead1(__tag_BITS_STREAN *bs)
{
    if (bs->cur >= bs->end)
        return 0;
    --bs->bits_left;
    const uint32_t bit = (*bs->cur >> bs->bits_left) & 1;
    if (bs->bits_left == 0)
        BitStream::StepBytes(bs, 1);
    return bit;
}

void BitStreamSkip(__tag_BITS_STREAN *bs, size_t n)
{
    if (n == 0 || bs->cur >= bs->end)
        return;
    if (n < static_cast<size_t>(bs->bits_left)) {
        bs->bits_left -= static_cast<int>(n);
        return;
    }
    // r = bits_left - n <= 0: step (8 - r) / 8 bytes and keep r + 8 * steps bits of the new byte.
    const size_t over = n - static_cast<size_t>(bs->bits_left);  // = -r
    // With 3 bits left and n = 13, over is 10, steps is 2 and 16 - 10 = 6 bits remain in the new
    // byte.
    const size_t steps = (over + 8) / 8;
    BitStream::StepBytes(bs, steps);
    if (bs->cur < bs->end)
        bs->bits_left = static_cast<int>(8 * steps - over);
}

void BitStreamAlign(__tag_BITS_STREAN *bs)
{
    if (bs->bits_left != 8 && bs->cur < bs->end) {
        ++bs->cur;
        bs->bits_left = 8;
    }
}

size_t BitStreamRemain(const __tag_BITS_STREAN *bs)
{
    if (bs->cur >= bs->end)
        return 0;
    // Two bytes left with 3 bits unread in the first give 16 - 8 + 3 = 11.
    return static_cast<size_t>(bs->end - bs->cur) * 8 - 8 + static_cast<size_t>(bs->bits_left);
}

size_t BitStreamPos(const __tag_BITS_STREAN *bs)
{
    return static_cast<size_t>(bs->cur - bs->start) * 8 + 8 - static_cast<size_t>(bs->bits_left);
}

uint32_t bs_read_ue(__tag_BITS_STREAN *bs)
{
    int zeros = 0;
    // The loop also consumes the 1 that ends the zeros. For 00101 it counts 2 zeros, then reads
    // 01, giving 3 + 1 = 4. The limit of 31 keeps the shift and the sum within 32 bits.
    while (BitStreamRead1(bs) == 0 && bs->cur < bs->end && zeros < 31)
        ++zeros;
    return (1u << zeros) - 1 + BitStreamRead(bs, zeros);
}

int32_t bs_read_se(__tag_BITS_STREAN *bs)
{
    const uint32_t v = bs_read_ue(bs);
    // A run of 31 zeros with nothing after it (v = 2^31 - 1) is held at 2^30 - 1. The longest
    // codes (v up to 2^32 - 2) give values up to +-(2^31 - 1): no signed element of a unit is
    // bounded by the reader, only by bs_read_se_in.
    if (v == 0x7FFFFFFFu)
        return 0x3FFFFFFF;
    // Maps 1, 2, 3, 4 to 1, -1, 2, -2.
    return (v & 1) ? static_cast<int32_t>((v + 1) / 2) : -static_cast<int32_t>(v / 2);
}

uint32_t bs_read_ue_in(__tag_BITS_STREAN *bs, uint32_t max, bool *ok)
{
    const uint32_t v = bs_read_ue(bs);
    if (v <= max)
        return v;
    *ok = false;
    return max;
}

int32_t bs_read_se_in(__tag_BITS_STREAN *bs, int32_t min, int32_t max, bool *ok)
{
    const int32_t v = bs_read_se(bs);
    if (v >= min && v <= max)
        return v;
    *ok = false;
    return v < min ? min : max;
}

const uint8_t *hxxx_bsfw_ep3b_to_rbsp(const uint8_t *cur, const uint8_t *end, void *priv, size_t count)
{
    unsigned *history = static_cast<unsigned *>(priv);
    // Goes byte by byte, since each one has to enter the history. Dropped bytes are not part of
    // count.
    for (size_t i = 0; i < count; ++i) {
        if (++cur >= end)
            return end;
        *history = (*history << 1) | (*cur == 0 ? 1u : 0u);
        // Bit 0 of the history is the current byte, so 0x06 tests the two before it. A 03 that
        // ends the range is kept.
        if (*cur == 0x03 && cur + 1 != end && (*history & 0x06) == 0x06) {
            // The dropped byte still separates the zeros before it from those after it:
            // 00 00 03 00 03 reads 00 00 00 03.
            ++cur;
            *history = (*history << 1) | (*cur == 0 ? 1u : 0u);
        }
    }
    return cur;
}
