#include "media/MD5.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace MD5_ {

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

}  // namespace MD5_

MD5::MD5()
{
    Init();
}

void MD5::Init()
{
    m_bits[0] = m_bits[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    memset(m_buffer, 0, sizeof(m_buffer));
}

void MD5::Transform(const unsigned char *block)
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = static_cast<uint32_t>(block[i * 4]) | (static_cast<uint32_t>(block[i * 4 + 1]) << 8) |
               (static_cast<uint32_t>(block[i * 4 + 2]) << 16) |
               (static_cast<uint32_t>(block[i * 4 + 3]) << 24);
    }
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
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
        const uint32_t next = b + MD5_::Rotl(a + f + MD5_::kSines[i] + m[g], MD5_::kShifts[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::AddMD5(const unsigned char *data, unsigned int len)
{
    if (!data || !len)
        return;
    unsigned int used = (m_bits[0] >> 3) & 0x3F;
    const uint32_t addBits = len << 3;
    m_bits[0] += addBits;
    if (m_bits[0] < addBits)
        ++m_bits[1];
    m_bits[1] += len >> 29;

    if (used) {
        const unsigned int room = 64 - used;
        if (len < room) {
            memcpy(m_buffer + used, data, len);
            return;
        }
        memcpy(m_buffer + used, data, room);
        Transform(m_buffer);
        data += room;
        len -= room;
    }
    while (len >= 64) {
        Transform(data);
        data += 64;
        len -= 64;
    }
    memcpy(m_buffer, data, len);
}

void MD5::EndMD5()
{
    unsigned char length[8];
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<unsigned char>(m_bits[0] >> (8 * i));
        length[i + 4] = static_cast<unsigned char>(m_bits[1] >> (8 * i));
    }
    const unsigned int used = (m_bits[0] >> 3) & 0x3F;
    const unsigned int padLen = used < 56 ? 56 - used : 120 - used;
    unsigned char padding[64] = {0x80};
    AddMD5(padding, padLen);
    AddMD5(length, 8);
}

char *MD5::psz_md5_hash() const
{
    char *text = static_cast<char *>(malloc(33));
    if (!text)
        return nullptr;
    for (int i = 0; i < 4; ++i) {
        const uint32_t w = m_state[i];
        snprintf(text + i * 8, 9, "%02x%02x%02x%02x", w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF,
                 (w >> 24) & 0xFF);
    }
    return text;
}
