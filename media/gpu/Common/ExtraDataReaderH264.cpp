/*
 * Finds the first sequence parameter set in the extradata and computes the picture size from it.
 * Init decides between the two container layouts, moves to the byte after the NAL header and runs
 * the parser. The parser must consume each element in order, even those whose value is dropped,
 * because the codes have variable length and a missed one shifts everything after it.
 * GetResolution turns the stored fields into pixels and gives 0 x 0 unless the parse completed.
 */
#include "media/gpu/Common/ExtraDataReaderH264.h"

#include "core/JournalSender.h"
#include "media/FfmpegLib.h"

namespace ExtraDataReaderH264_ {
// Checks a size in 64 bits, then as FFmpeg would; 0 x 0 for anything it refuses.
void Accept(int64_t w, int64_t h, int &width, int &height)
{
    width = 0;
    height = 0;
    // The upper bound keeps the casts below exact; cropping larger than the frame arrives here as
    // a negative size and is refused.
    if (w <= 0 || h <= 0 || w > 0x7fffffff || h > 0x7fffffff)
        return;
    if (FfmpegLib::av_image_check_size(static_cast<unsigned>(w), static_cast<unsigned>(h), 0, nullptr) < 0)
        return;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

// The syntax's own bound of num_ref_frames_in_pic_order_cnt_cycle.
constexpr uint32_t kMaxPocCycle = 255;
} // namespace ExtraDataReaderH264_

void ExtraDataReaderH264::Init(const unsigned char *data, int size)
{
    *this = ExtraDataReaderH264();
    ExtraDataReaderBase::Init(data, size);
    // Five bytes are the least that hold a 4-byte start code and the NAL header after it, so
    // data[startLen] below stays inside the data.
    if (m_size < 5)
        return;
    // A byte stream opens with a start code (FFmpeg's own extradata often with the 3-byte one) and
    // its SPS, an access unit delimiter, or a PPS before the SPS; a start code followed by anything
    // else (an SEI) is taken for an avcC record.
    const int startLen = ExtraDataReaderBase::StartCodeLength(data, m_size);
    const int firstType = startLen ? data[startLen] & 0x1f : 0;
    const bool annexB = startLen && (firstType == 7 || firstType == 8 || firstType == 9);
    if (annexB) {
        SkipBits(8 * startLen);
        uint32_t header = ReadBits(8);
        // The low five bits of the header are the NAL type: 0x67 gives 7, an SPS. Past the end the
        // header reads as 0, which is not 7, so the check inside ends the search.
        while ((header & 0x1f) != 7) {
            if (IsPastEnd()) {
                VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "fail to Find Sps");
                return;
            }
            SkipToNextNal();
            header = ReadBits(8);
        }
        if (IsPastEnd())
            return;
    } else {
        SkipBits(32);
        ReadBits(8); // lengthSizeMinusOne
        SkipBits(8); // numOfSequenceParameterSets
        // The 16-bit length of the first SPS; the parser is bounded by the whole data instead.
        SkipBits(16);
        if ((ReadBits(8) & 0x1f) != 7 || IsPastEnd())
            return;
    }
    ParseSPS();
}

void ExtraDataReaderH264::ParseSPS()
{
    // Switched on after the NAL header, so zero bytes are counted from the profile byte onwards.
    m_emulationPrevention = true;
    const uint32_t profile_idc = ReadBits(8);
    SkipBits(16);
    ReadUE(); // seq_parameter_set_id
    // These profiles carry chroma format, bit depths and optional scaling lists here; for the
    // others the next element follows directly.
    if (profile_idc == 100 || profile_idc == 110 || profile_idc == 122 || profile_idc == 244 || profile_idc == 44 ||
        profile_idc == 83 || profile_idc == 86 || profile_idc == 118) {
        const uint32_t chroma_format_idc = ReadUE();
        if (chroma_format_idc == 3)
            ReadBit();
        ReadUE();
        ReadUE();
        ReadBit();
        if (ReadBit()) {
            const int lists = chroma_format_idc == 3 ? 12 : 8;
            for (int i = 0; i < lists && !IsPastEnd(); ++i) {
                // The first six lists are 4x4 with 16 entries, the rest 8x8 with 64.
                if (ReadBit())
                    ConsumeScalingList(i < 6 ? 16 : 64);
            }
        }
    }
    ReadUE(); // log2_max_frame_num_minus4
    const uint32_t poc_type = ReadUE();
    // Type 0 has one more element, type 1 a list of offsets; other values add nothing.
    if (poc_type == 0) {
        ReadUE();
    } else if (poc_type == 1) {
        ReadBit();
        ReadSE();
        ReadSE();
        const uint32_t cycle = ReadUE();
        for (uint32_t i = 0; i < cycle && i < ExtraDataReaderH264_::kMaxPocCycle && !IsPastEnd(); ++i)
            ReadSE();
    }
    ReadUE(); // max_num_ref_frames
    ReadBit();
    pic_width_in_mbs_minus1 = ReadUE();
    pic_height_in_map_units_minus1 = ReadUE();
    frame_mbs_only_flag = ReadBit();
    // Streams that may hold field-coded pictures have one extra flag here.
    if (!frame_mbs_only_flag)
        ReadBit();
    ReadBit(); // direct_8x8_inference_flag
    frame_cropping_flag = ReadBit();
    if (frame_cropping_flag) {
        frame_crop_left_offset = ReadUE();
        frame_crop_right_offset = ReadUE();
        frame_crop_top_offset = ReadUE();
        frame_crop_bottom_offset = ReadUE();
    }
    ReadBit(); // vui_parameters_present_flag
    // An SPS cut short before its last element is not trusted.
    m_found = m_bitPos <= static_cast<uint64_t>(m_size) * 8;
    m_emulationPrevention = false;
}

// Reads a list only to get past it. A next scale of 0 means no further deltas are coded: from 8, a
// delta of -8 gives 256 % 256 = 0 and ends the list after one code.
void ExtraDataReaderH264::ConsumeScalingList(int size)
{
    int lastScale = 8;
    int nextScale = 8;
    for (int j = 0; j < size && nextScale != 0 && !IsPastEnd(); ++j) {
        const int32_t delta = ReadSE();
        nextScale = static_cast<int>((static_cast<int64_t>(lastScale) + delta + 256) % 256);
        // The remainder keeps the sign of a large negative delta: from 8, -300 gives -36, which
        // becomes 220.
        if (nextScale < 0)
            nextScale += 256;
        if (nextScale != 0)
            lastScale = nextScale;
    }
}

void ExtraDataReaderH264::GetResolution(int &width, int &height) const
{
    width = 0;
    height = 0;
    if (!m_found)
        return;
    // Worked in 64 bits, since the fields may be any 32-bit value. For progressive 1080p, width
    // field 119 gives 1920, height field 67 gives 1088, and a bottom crop of 4 takes off 8 lines
    // to leave 1080.
    const int64_t mbsOnly = frame_mbs_only_flag ? 1 : 0;
    const int64_t heightInMbs = (2 - mbsOnly) * (static_cast<int64_t>(pic_height_in_map_units_minus1) + 1);
    int64_t w = 16 * (static_cast<int64_t>(pic_width_in_mbs_minus1) + 1);
    int64_t h = 16 * heightInMbs;
    if (frame_cropping_flag) {
        w -= 2 * (static_cast<int64_t>(frame_crop_left_offset) + frame_crop_right_offset);
        // Without frame_mbs_only_flag, height units and vertical crop steps double: height field
        // 33 still gives 1088 and a bottom crop of 2 still takes off 8.
        h -= 2 * (2 - mbsOnly) * (static_cast<int64_t>(frame_crop_top_offset) + frame_crop_bottom_offset);
    }
    ExtraDataReaderH264_::Accept(w, h, width, height);
}
