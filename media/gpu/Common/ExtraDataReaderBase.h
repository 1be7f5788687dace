#pragma once
// A bit reader over a codec's extradata (the parameter sets a demultiplexer attached to a
// stream, which come from the network): bits most significant first, Exp-Golomb codes, start
// codes, and, while switched on, removal of emulation-prevention bytes (00 00 03). Reading never
// touches memory outside the data: bits past the end read as 0, and callers stop their loops
// there (IsPastEnd). A plain value on the caller's stack; the data are not owned. Any thread.

#include <cstdint>

class ExtraDataReaderBase
{
public:
    void Init(const unsigned char *data, int size);

    int ReadBit();
    // Up to 32 bits, most significant first.
    uint32_t ReadBits(int n);
    void SkipBits(uint32_t n);
    // ue(v), modulo 2^32.
    uint32_t ReadUE();
    // se(v).
    int32_t ReadSE();
    // Moves just past the next 00 00 01 start code; false when that is past the data.
    bool SkipToNextNal();
    void CheckEmulatePrevention();
    // 4 for data opening with 00 00 00 01, 3 for 00 00 01, else 0.
    static int StartCodeLength(const unsigned char *data, uint32_t size);
    bool IsPastEnd() const { return m_bitPos >= static_cast<uint64_t>(m_size) * 8; }

protected:
    const unsigned char *m_data = nullptr;
    uint32_t m_size = 0;
    uint64_t m_bitPos = 0;
    int m_zeroCount = 0;
    bool m_emulationPrevention = false;
};
