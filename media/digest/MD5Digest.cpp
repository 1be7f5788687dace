/*
 * Computes MD5 incrementally: a context is initialised, fed data in pieces of any size, and
 * finished into 16 bytes. The context keeps the running state, the message length in bits as two
 * 32-bit halves, and up to 63 bytes still waiting for a full block. Whole blocks are hashed
 * straight from the caller's data, and just the remainder is copied. Finishing feeds padding and
 * length through the same update path, so the last block needs no code of its own.
 */
#include "media/digest/MD5Digest.h"

#include <cstring>

namespace MD5Digest_ {

// The shift must lie between 1 and 31, since 0 would shift right by the full 32 bits, which is
// undefined; the steps below use 4 to 23.
inline uint32_t Rotl(uint32_t x, int c)
{
    return (x << c) | (x >> (32 - c));
}

// 32-bit words to little-endian bytes; `length` counts bytes (a multiple of 4).
void Encode(unsigned char *out, const uint32_t *words, unsigned length)
{
    for (unsigned i = 0, j = 0; j < length; ++i, j += 4) {
        out[j] = static_cast<unsigned char>(words[i] & 0xff);
        out[j + 1] = static_cast<unsigned char>((words[i] >> 8) & 0xff);
        out[j + 2] = static_cast<unsigned char>((words[i] >> 16) & 0xff);
        out[j + 3] = static_cast<unsigned char>((words[i] >> 24) & 0xff);
    }
}

// The four rounds of RFC 1321, one step each: w = x + rotl(w + f(x, y, z) + word + sine, shift).
inline void StepF(uint32_t &w, uint32_t x, uint32_t y, uint32_t z, uint32_t word, int shift, uint32_t sine)
{
    // Each bit of x selects: where it is 1 the result takes the bit of y, where it is 0 that of z.
    w = x + Rotl(w + ((x & y) | (~x & z)) + word + sine, shift);
}
inline void StepG(uint32_t &w, uint32_t x, uint32_t y, uint32_t z, uint32_t word, int shift, uint32_t sine)
{
    // The same selection with z as the selector: y where z is 0, x where it is 1.
    w = x + Rotl(w + ((x & z) | (y & ~z)) + word + sine, shift);
}
inline void StepH(uint32_t &w, uint32_t x, uint32_t y, uint32_t z, uint32_t word, int shift, uint32_t sine)
{
    w = x + Rotl(w + (x ^ y ^ z) + word + sine, shift);
}
inline void StepI(uint32_t &w, uint32_t x, uint32_t y, uint32_t z, uint32_t word, int shift, uint32_t sine)
{
    w = x + Rotl(w + (y ^ (x | ~z)) + word + sine, shift);
}

// One 64-byte block into the state.
void MD5Transform(uint32_t state[4], const unsigned char block[64])
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        // Built by shifts, so the host's byte order does not matter: bytes 01 02 03 04 give
        // 0x04030201. The casts come first because a byte promoted to int could be shifted into
        // the sign bit.
        m[i] = static_cast<uint32_t>(block[i * 4]) | (static_cast<uint32_t>(block[i * 4 + 1]) << 8) |
               (static_cast<uint32_t>(block[i * 4 + 2]) << 16) |
               (static_cast<uint32_t>(block[i * 4 + 3]) << 24);
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // The register roles rotate by one each step, so the value just written is the x of the next
    // step. The order of the steps is therefore part of the result.
    StepF(a, b, c, d, m[0], 7, 0xd76aa478);
    StepF(d, a, b, c, m[1], 12, 0xe8c7b756);
    StepF(c, d, a, b, m[2], 17, 0x242070db);
    StepF(b, c, d, a, m[3], 22, 0xc1bdceee);
    StepF(a, b, c, d, m[4], 7, 0xf57c0faf);
    StepF(d, a, b, c, m[5], 12, 0x4787c62a);
    StepF(c, d, a, b, m[6], 17, 0xa8304613);
    StepF(b, c, d, a, m[7], 22, 0xfd469501);
    StepF(a, b, c, d, m[8], 7, 0x698098d8);
    StepF(d, a, b, c, m[9], 12, 0x8b44f7af);
    StepF(c, d, a, b, m[10], 17, 0xffff5bb1);
    StepF(b, c, d, a, m[11], 22, 0x895cd7be);
    StepF(a, b, c, d, m[12], 7, 0x6b901122);
    StepF(d, a, b, c, m[13], 12, 0xfd987193);
    StepF(c, d, a, b, m[14], 17, 0xa679438e);
    StepF(b, c, d, a, m[15], 22, 0x49b40821);
    // This round takes word (5i + 1) mod 16 at step i: 1, 6, 11, 0 and so on.
    StepG(a, b, c, d, m[1], 5, 0xf61e2562);
    StepG(d, a, b, c, m[6], 9, 0xc040b340);
    StepG(c, d, a, b, m[11], 14, 0x265e5a51);
    StepG(b, c, d, a, m[0], 20, 0xe9b6c7aa);
    StepG(a, b, c, d, m[5], 5, 0xd62f105d);
    StepG(d, a, b, c, m[10], 9, 0x02441453);
    StepG(c, d, a, b, m[15], 14, 0xd8a1e681);
    StepG(b, c, d, a, m[4], 20, 0xe7d3fbc8);
    StepG(a, b, c, d, m[9], 5, 0x21e1cde6);
    StepG(d, a, b, c, m[14], 9, 0xc33707d6);
    StepG(c, d, a, b, m[3], 14, 0xf4d50d87);
    StepG(b, c, d, a, m[8], 20, 0x455a14ed);
    StepG(a, b, c, d, m[13], 5, 0xa9e3e905);
    StepG(d, a, b, c, m[2], 9, 0xfcefa3f8);
    StepG(c, d, a, b, m[7], 14, 0x676f02d9);
    StepG(b, c, d, a, m[12], 20, 0x8d2a4c8a);
    // Here the word is (3i + 5) mod 16: 5, 8, 11, 14, 1.
    StepH(a, b, c, d, m[5], 4, 0xfffa3942);
    StepH(d, a, b, c, m[8], 11, 0x8771f681);
    StepH(c, d, a, b, m[11], 16, 0x6d9d6122);
    StepH(b, c, d, a, m[14], 23, 0xfde5380c);
    StepH(a, b, c, d, m[1], 4, 0xa4beea44);
    StepH(d, a, b, c, m[4], 11, 0x4bdecfa9);
    StepH(c, d, a, b, m[7], 16, 0xf6bb4b60);
    StepH(b, c, d, a, m[10], 23, 0xbebfbc70);
    StepH(a, b, c, d, m[13], 4, 0x289b7ec6);
    StepH(d, a, b, c, m[0], 11, 0xeaa127fa);
    StepH(c, d, a, b, m[3], 16, 0xd4ef3085);
    StepH(b, c, d, a, m[6], 23, 0x04881d05);
    StepH(a, b, c, d, m[9], 4, 0xd9d4d039);
    StepH(d, a, b, c, m[12], 11, 0xe6db99e5);
    StepH(c, d, a, b, m[15], 16, 0x1fa27cf8);
    StepH(b, c, d, a, m[2], 23, 0xc4ac5665);
    // Here the word is 7i mod 16: 0, 7, 14, 5.
    StepI(a, b, c, d, m[0], 6, 0xf4292244);
    StepI(d, a, b, c, m[7], 10, 0x432aff97);
    StepI(c, d, a, b, m[14], 15, 0xab9423a7);
    StepI(b, c, d, a, m[5], 21, 0xfc93a039);
    StepI(a, b, c, d, m[12], 6, 0x655b59c3);
    StepI(d, a, b, c, m[3], 10, 0x8f0ccc92);
    StepI(c, d, a, b, m[10], 15, 0xffeff47d);
    StepI(b, c, d, a, m[1], 21, 0x85845dd1);
    StepI(a, b, c, d, m[8], 6, 0x6fa87e4f);
    StepI(d, a, b, c, m[15], 10, 0xfe2ce6e0);
    StepI(c, d, a, b, m[6], 15, 0xa3014314);
    StepI(b, c, d, a, m[13], 21, 0x4e0811a1);
    StepI(a, b, c, d, m[4], 6, 0xf7537e82);
    StepI(d, a, b, c, m[11], 10, 0xbd3af235);
    StepI(c, d, a, b, m[2], 15, 0x2ad7d2bb);
    StepI(b, c, d, a, m[9], 21, 0xeb86d391);
    // Adding to the old state, modulo 2^32, chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace MD5Digest_

void MD5Init(__tag_MD5_CTX *ctx)
{
    ctx->count[0] = ctx->count[1] = 0;
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
    memset(ctx->buffer, 0, sizeof(ctx->buffer));
}

void MD5Update(__tag_MD5_CTX *ctx, const unsigned char *data, unsigned length)
{
    if (!data || !length)
        return;
    // Bytes waiting in the buffer, read before the count advances: after 100 bytes the count is
    // 800 bits, and 100 mod 64 gives 36.
    unsigned used = (ctx->count[0] >> 3) & 0x3F;
    const uint32_t addBits = static_cast<uint32_t>(length) << 3;
    ctx->count[0] += addBits;
    // A sum smaller than what was added has wrapped, so one is carried into the high half.
    if (ctx->count[0] < addBits)
        ++ctx->count[1];
    // These are the top three bits that the shift by 3 pushed out: a length of 0x20000000 adds 0
    // to the low half and 1 here.
    ctx->count[1] += static_cast<uint32_t>(length) >> 29;

    if (used) {
        const unsigned room = 64 - used;
        // A piece that exactly fills the room is not caught here; it completes the block and is
        // hashed at once.
        if (length < room) {
            memcpy(ctx->buffer + used, data, length);
            return;
        }
        memcpy(ctx->buffer + used, data, room);
        MD5Digest_::MD5Transform(ctx->state, ctx->buffer);
        data += room;
        length -= room;
    }
    while (length >= 64) {
        MD5Digest_::MD5Transform(ctx->state, data);
        data += 64;
        length -= 64;
    }
    // Fewer than 64 bytes remain, possibly none, and the buffer is free to be filled from its
    // start.
    memcpy(ctx->buffer, data, length);
}

void MD5Update(__tag_MD5_CTX *ctx, const char *text, unsigned length)
{
    MD5Update(ctx, reinterpret_cast<const unsigned char *>(text), length);
}

void MD5Final(__tag_MD5_CTX *ctx, unsigned char digest[16])
{
    unsigned char bits[8];
    // The length must be saved before padding, because the updates below count their own bytes
    // too.
    MD5Digest_::Encode(bits, ctx->count, 8);
    const unsigned used = (ctx->count[0] >> 3) & 0x3F;
    // Pads to 56 modulo 64, leaving 8 bytes for the length, and always adds at least the 0x80
    // byte. With 55 bytes waiting it adds 1; with 56 it adds 64, the most that is needed and the
    // size of the padding array.
    const unsigned padLen = used < 56 ? 56 - used : 120 - used;
    static const unsigned char kPadding[64] = {0x80};
    MD5Update(ctx, kPadding, padLen);
    // These 8 bytes complete the block, so the state is final before it is encoded.
    MD5Update(ctx, bits, 8);
    MD5Digest_::Encode(digest, ctx->state, 16);
    // The zeroed state is not MD5's starting state, so the context needs MD5Init before another
    // use.
    memset(ctx, 0, sizeof(*ctx));
}
