/*
 * Locates the first H.265 sequence parameter set and reads the coded luma size out of it. Data
 * that open with a start code are searched NAL by NAL; otherwise they are walked as a record of
 * arrays of length-prefixed NAL units. Either way the parser starts right after the two-byte NAL
 * header, and the size is reported only if it was read without running past the end.
 */
#include "media/gpu/Common/ExtraDataReaderHevc.h"

#include "media/FfmpegLib.h"

namespace ExtraDataReaderHevc_ {
constexpr uint32_t kSpsNut = 33;

uint32_t NalType(uint32_t header)
{
    // The type is the six bits after the top bit of the 16-bit header: 0x4201 gives 33, an SPS,
    // and 0x4001 gives 32.
    return (header >> 9) & 0x3f;
}
} // namespace ExtraDataReaderHevc_

void ExtraDataReaderHevc::Init(const unsigned char *data, int size)
{
    *this = ExtraDataReaderHevc();
    ExtraDataReaderBase::Init(data, size);
    if (m_size < 5)
        return;
    if (const int startLen = ExtraDataReaderBase::StartCodeLength(data, m_size)) {
        SkipBits(8 * startLen);
        uint32_t header = ReadBits(16);
        // Past the end the header reads as 0, so its type never matches and the check inside ends
        // the loop.
        while (ExtraDataReaderHevc_::NalType(header) != ExtraDataReaderHevc_::kSpsNut) {
            if (IsPastEnd())
                return;
            SkipToNextNal();
            header = ReadBits(16);
        }
        if (!IsPastEnd())
            ParseSPS();
        return;
    }
    // The fixed part of the record is 22 bytes; the number of arrays follows.
    SkipBits(176);
    const uint32_t arrays = ReadBits(8);
    for (uint32_t a = 0; a < arrays && !IsPastEnd(); ++a) {
        SkipBits(8);
        const uint32_t nalus = ReadBits(16);
        for (uint32_t n = 0; n < nalus && !IsPastEnd(); ++n) {
            const uint32_t length = ReadBits(16);
            const uint32_t header = ReadBits(16);
            if (ExtraDataReaderHevc_::NalType(header) == ExtraDataReaderHevc_::kSpsNut) {
                ParseSPS();
                return;
            }
            // The length includes the two header bytes already read. A unit of 24 bytes leaves 176
            // bits to skip; the test keeps a length below 2 from wrapping the unsigned
            // subtraction.
            if (length * 8 > 16)
                SkipBits(length * 8 - 16);
        }
    }
}

void ExtraDataReaderHevc::ParseSPS()
{
    m_emulationPrevention = true;
    ReadBits(4);
    // Three bits give 0 to 7, which keeps the indexes in ParseProfileTierLevel within its arrays
    // of 8.
    const int maxSubLayersMinus1 = static_cast<int>(ReadBits(3));
    ReadBit();
    ParseProfileTierLevel(maxSubLayersMinus1);
    ReadUE(); // sps_seq_parameter_set_id
    // Chroma format 3 (4:4:4) is followed by one extra flag.
    if (ReadUE() == 3)
        ReadBit();
    pic_width_in_luma_samples = ReadUE();
    pic_height_in_luma_samples = ReadUE();
    // Ending exactly at the last bit is accepted. A height code cut off there reads as 0, which
    // GetResolution refuses.
    m_found = m_bitPos <= static_cast<uint64_t>(m_size) * 8;
    m_emulationPrevention = false;
}

void ExtraDataReaderHevc::ParseProfileTierLevel(int maxSubLayersMinus1)
{
    // The general profile takes 88 bits in four steps, then 8 bits of level.
    SkipBits(8);
    SkipBits(32);
    SkipBits(4);
    SkipBits(44);
    SkipBits(8);
    if (maxSubLayersMinus1 == 0)
        return;
    // The sub-layer flags and, per flagged sub-layer, its profile and level (H.265 7.3.3).
    bool profilePresent[8] = {};
    bool levelPresent[8] = {};
    for (int i = 0; i < maxSubLayersMinus1; ++i) {
        profilePresent[i] = ReadBit();
        levelPresent[i] = ReadBit();
    }
    // Padding fills the flags to 16 bits: with 2 sub-layers flagged, 4 bits are read and 6 x 2
    // skipped.
    for (int i = maxSubLayersMinus1; i < 8; ++i)
        SkipBits(2);
    for (int i = 0; i < maxSubLayersMinus1; ++i) {
        if (profilePresent[i])
            SkipBits(88);
        if (levelPresent[i])
            SkipBits(8);
    }
}

void ExtraDataReaderHevc::GetResolution(int &width, int &height) const
{
    width = 0;
    height = 0;
    if (!m_found || pic_width_in_luma_samples == 0 || pic_height_in_luma_samples == 0 ||
        pic_width_in_luma_samples > 0x7fffffff || pic_height_in_luma_samples > 0x7fffffff)
        return;
    if (FfmpegLib::av_image_check_size(pic_width_in_luma_samples, pic_height_in_luma_samples, 0, nullptr) < 0)
        return;
    width = static_cast<int>(pic_width_in_luma_samples);
    height = static_cast<int>(pic_height_in_luma_samples);
}
