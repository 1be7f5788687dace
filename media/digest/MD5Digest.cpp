#include "media/digest/MD5Digest.h"

#include <cstring>

namespace MD5Digest_ {

inline uint32_t Rotl(uint32_t x, int c)
{
    return (x << c) | (x >> (32 - c));
}

const uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

const int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                         5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                         4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                         6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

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

// One 64-byte block into the state.
void MD5Transform(uint32_t state[4], const unsigned char block[64])
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = static_cast<uint32_t>(block[i * 4]) | (static_cast<uint32_t>(block[i * 4 + 1]) << 8) |
               (static_cast<uint32_t>(block[i * 4 + 2]) << 16) |
               (static_cast<uint32_t>(block[i * 4 + 3]) << 24);
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t next = b + Rotl(a + f + kSines[i] + m[g], kShifts[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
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
    unsigned used = (ctx->count[0] >> 3) & 0x3F;
    const uint32_t addBits = static_cast<uint32_t>(length) << 3;
    ctx->count[0] += addBits;
    if (ctx->count[0] < addBits)
        ++ctx->count[1];
    ctx->count[1] += static_cast<uint32_t>(length) >> 29;

    if (used) {
        const unsigned room = 64 - used;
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
    memcpy(ctx->buffer, data, length);
}

void MD5Update(__tag_MD5_CTX *ctx, const char *text, unsigned length)
{
    MD5Update(ctx, reinterpret_cast<const unsigned char *>(text), length);
}

void MD5Final(__tag_MD5_CTX *ctx, unsigned char digest[16])
{
    unsigned char bits[8];
    MD5Digest_::Encode(bits, ctx->count, 8);
    const unsigned used = (ctx->count[0] >> 3) & 0x3F;
    const unsigned padLen = used < 56 ? 56 - used : 120 - used;
    static const unsigned char kPadding[64] = {0x80};
    MD5Update(ctx, kPadding, padLen);
    MD5Update(ctx, bits, 8);
    MD5Digest_::Encode(digest, ctx->state, 16);
    memset(ctx, 0, sizeof(*ctx));
}
