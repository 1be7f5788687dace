#pragma once
// G.711 mu-law encoding of signed 16-bit PCM (ITU-T G.711, the common encoder on the 14-bit
// magnitude with bias 33 and clipping), and the level of a chunk for a talk meter.
//
// Contract: Linear2Ulaw is the encoder itself; EncodeChunk gives the same bytes through a
// table built once from it, and the chunk's level: the mean of the absolute sample values
// shifted right by 7 bits, at most kMaxLevel (0 for an empty chunk).
//
// Threads: any (the table is built on first use, thread-safely).

#include <cstdint>

class MulawEncoder
{
public:
    static constexpr int kMaxLevel = 30;

    MulawEncoder() = delete;

    static unsigned char Linear2Ulaw(int sample);
    // Writes one mu-law byte per sample into `out` (room for `count` bytes); returns the level.
    static int EncodeChunk(const int16_t *samples, int count, unsigned char *out);
};
