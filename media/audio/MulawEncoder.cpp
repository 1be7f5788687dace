/*
 * Encodes PCM to mu-law bytes by table lookup and measures loudness in the same pass. Linear2Ulaw
 * fills the table on the first non-empty EncodeChunk, and later calls only read it.
 */
#include "media/audio/MulawEncoder.h"

#include <cstdlib>

namespace MulawEncoder_ {

constexpr int kClip = 8159;
constexpr int kBias = 33;
// The largest biased magnitude of each of the eight segments.
constexpr int kSegmentEnd[8] = {0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF, 0x1FFF};

// The code of every 14-bit value (the sample shifted right by two), index value + 8192.
struct Table
{
    Table()
    {
        // Multiplying by 4 undoes the encoder's shift by two, so each entry matches the sample
        // values that share its index.
        for (int i = 0; i < 16384; ++i)
            codes[i] = MulawEncoder::Linear2Ulaw((i - 8192) * 4);
    }
    unsigned char codes[16384];
};

const Table &GetTable()
{
    static const Table table;
    return table;
}

}  // namespace MulawEncoder_

unsigned char MulawEncoder::Linear2Ulaw(int sample)
{
    using namespace MulawEncoder_;
    int magnitude = sample >> 2;
    int mask = 0xFF;
    if (magnitude < 0) {
        magnitude = -magnitude;
        mask = 0x7F;
    }
    if (magnitude > kClip)
        magnitude = kClip;
    magnitude += kBias;
    int segment = 0;
    while (segment < 8 && magnitude > kSegmentEnd[segment])
        ++segment;
    // Reached at full scale: 8159 + 33 = 8192 exceeds the last segment end, giving 0x80 for
    // positive and 0x00 for negative samples.
    if (segment >= 8)
        return static_cast<unsigned char>(0x7F ^ mask);
    // Sample 1000: 250 + 33 = 283, segment 3, low bits 1, code 0x31, sent inverted as 0xCE.
    const int code = (segment << 4) | ((magnitude >> (segment + 1)) & 0x0F);
    return static_cast<unsigned char>(code ^ mask);
}

int MulawEncoder::EncodeChunk(const int16_t *samples, int count, unsigned char *out)
{
    if (!samples || count <= 0)
        return 0;
    const unsigned char *codes = MulawEncoder_::GetTable().codes;
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        const int sample = samples[i];
        out[i] = codes[(sample >> 2) + 8192];
        sum += std::abs(sample);
    }
    // A mean of 1000 gives level 7.
    const long long level = (sum / count) >> 7;
    return level > kMaxLevel ? kMaxLevel : static_cast<int>(level);
}
