#pragma once
// A most-significant-bit-first reader over a byte range, with the Exp-Golomb codes of H.264 and
// H.265 and a forward hook that drops the emulation_prevention_three_byte of a NAL unit while
// reading, so that parameter sets and slice headers read as their raw byte sequence payload.
//
// Contract: reads and skips never move the reader past the end of its range; bits read beyond it
// are 0, and a skip beyond it leaves the reader at its end. Nothing allocates. A reader belongs
// to the one thread that reads with it.

#include <cstddef>
#include <cstdint>

// Advances `cur` by `count` bytes (never beyond `end`) and returns the new position.
typedef const uint8_t *(*BitStreamForward)(const uint8_t *cur, const uint8_t *end, void *priv, size_t count);

struct __tag_BITS_STREAN
{
    const uint8_t *start;
    const uint8_t *cur;
    const uint8_t *end;
    int bits_left;  // bits of *cur not read yet, 8..1; 8 = byte-aligned
    BitStreamForward forward;
    void *forward_priv;
};

__tag_BITS_STREAN *BitStreamInit(__tag_BITS_STREAN *bs, const uint8_t *data, size_t len);
// As BitStreamInit, reading through hxxx_bsfw_ep3b_to_rbsp with `history` as its state; the
// history is primed with the first byte of the range, so that a range beginning 00 00 03 reads
// as 00 00 too.
__tag_BITS_STREAN *BitStreamInitRbsp(__tag_BITS_STREAN *bs, const uint8_t *data, size_t len,
                                     unsigned *history);

// The next n bits (1..32), most significant first; 0 for n <= 0 or at the end. A read that runs
// out of data half-way returns the bits it gathered.
uint32_t BitStreamRead(__tag_BITS_STREAN *bs, int n);
uint32_t BitStreamRead1(__tag_BITS_STREAN *bs);
void BitStreamSkip(__tag_BITS_STREAN *bs, size_t n);
// Moves to the next byte border when not on one (a plain step, not through the hook).
void BitStreamAlign(__tag_BITS_STREAN *bs);
// Bits left in the raw range (dropped emulation bytes still count).
size_t BitStreamRemain(const __tag_BITS_STREAN *bs);
// Bits consumed since the start of the range.
size_t BitStreamPos(const __tag_BITS_STREAN *bs);

uint32_t bs_read_ue(__tag_BITS_STREAN *bs);
int32_t bs_read_se(__tag_BITS_STREAN *bs);
// An Exp-Golomb syntax element whose range its codec standard gives: a value outside [min, max]
// clears *ok (the unit is malformed; *ok is never set) and yields the nearest bound, so that no
// arithmetic of the caller sees it. Elements that feed a computation or a table are read so.
uint32_t bs_read_ue_in(__tag_BITS_STREAN *bs, uint32_t max, bool *ok);
int32_t bs_read_se_in(__tag_BITS_STREAN *bs, int32_t min, int32_t max, bool *ok);

// Forward hook dropping emulation-prevention bytes; `priv` points to an unsigned history word
// (one bit per byte: was it zero) that the caller sets up before reading a unit.
const uint8_t *hxxx_bsfw_ep3b_to_rbsp(const uint8_t *cur, const uint8_t *end, void *priv, size_t count);
