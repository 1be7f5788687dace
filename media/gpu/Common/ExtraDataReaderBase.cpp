/*
 * Walks a byte array with a 64-bit bit position that keeps advancing past the end, so a parser can
 * tell afterwards whether it read more than there was. Every decoded value is built from ReadBit,
 * which is also where emulation-prevention bytes are dropped. Init must come first, and the
 * derived parser switches the dropping on for the payload it reads.
 */
#include "media/gpu/Common/ExtraDataReaderBase.h"

void ExtraDataReaderBase::Init(const unsigned char *data, int size)
{
    m_data = data;
    m_size = data && size > 0 ? static_cast<uint32_t>(size) : 0;
    m_bitPos = 0;
    m_zeroCount = 0;
    m_emulationPrevention = false;
}

// Acts only at a byte boundary, just before the byte is read. For 00 00 03 01 the count reaches 2,
// the 03 is stepped over and 01 is read next. A second call at the same boundary would count a
// zero byte twice.
void ExtraDataReaderBase::CheckEmulatePrevention()
{
    if (!m_emulationPrevention || (m_bitPos & 7) != 0 || IsPastEnd())
        return;
    if (m_zeroCount >= 2 && m_data[m_bitPos >> 3] == 0x03) {
        m_bitPos += 8;
        m_zeroCount = 0;
    }
    if (!IsPastEnd())
        m_zeroCount = m_data[m_bitPos >> 3] == 0x00 ? m_zeroCount + 1 : 0;
}

int ExtraDataReaderBase::ReadBit()
{
    CheckEmulatePrevention();
    int bit = 0;
    if (!IsPastEnd())
        bit = (m_data[m_bitPos >> 3] >> (7 - (m_bitPos & 7))) & 1;
    ++m_bitPos;
    return bit;
}

uint32_t ExtraDataReaderBase::ReadBits(int n)
{
    uint32_t value = 0;
    for (int i = 0; i < n && i < 32; ++i)
        value = (value << 1) | static_cast<uint32_t>(ReadBit());
    return value;
}

void ExtraDataReaderBase::SkipBits(uint32_t n)
{
    // Without removal a skip is plain addition; with it, the bits must be read so that dropped
    // bytes are not counted.
    if (!m_emulationPrevention) {
        m_bitPos += n;
        return;
    }
    for (uint32_t i = 0; i < n && !IsPastEnd(); ++i)
        ReadBit();
}

uint32_t ExtraDataReaderBase::ReadUE()
{
    int zeros = 0;
    while (zeros < 32 && ReadBit() == 0) {
        ++zeros;
        // Past the end every bit is 0: stop counting there rather than after 32 more reads.
        if (IsPastEnd())
            return 0;
    }
    // The bits 00101 give two zeros, then 3 + 1 = 4.
    const uint64_t value = (uint64_t(1) << zeros) - 1 + ReadBits(zeros);
    return static_cast<uint32_t>(value);
}

int32_t ExtraDataReaderBase::ReadSE()
{
    // Odd codes are positive and even ones negative or zero: 3 gives 2, 4 gives -2.
    const uint32_t k = ReadUE();
    if (k & 1)
        return static_cast<int32_t>((static_cast<uint64_t>(k) + 1) / 2);
    return -static_cast<int32_t>(k / 2);
}

bool ExtraDataReaderBase::SkipToNextNal()
{
    // Goes back to the start of a partly read byte, then scans raw bytes, since start codes lie
    // outside the escaped payload.
    m_bitPos &= ~uint64_t(7);
    int zeros = 0;
    while (!IsPastEnd()) {
        const unsigned char byte = m_data[m_bitPos >> 3];
        m_bitPos += 8;
        if (byte == 0x01 && zeros >= 2)
            break;
        zeros = byte == 0x00 ? zeros + 1 : 0;
    }
    return !IsPastEnd();
}

int ExtraDataReaderBase::StartCodeLength(const unsigned char *data, uint32_t size)
{
    if (size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 1)
        return 4;
    if (size >= 3 && data[0] == 0 && data[1] == 0 && data[2] == 1)
        return 3;
    return 0;
}
