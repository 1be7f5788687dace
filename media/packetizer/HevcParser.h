#pragma once
// H.265 parsing behind the video packetizer: groups the NAL units the start-code cutter (or the
// length-prefixed path) hands over into pictures, marks picture types from the NAL types and
// slice headers, decodes VPS, SPS and PPS into small records, and fills the format: the decoder
// configuration from the first VPS, SPS and PPS seen, the frame rate and the colour description.
// Also the hvcC record test and its conversion to Annex B.
//
// Contract: units begin with 00 00 00 01 (NAL header at byte 4). All state lives in the stream
// holder; records are freed by HevcFreeParameterSets. Malformed sets are journalled and left
// out; slices that need them are typed B. Runs on the holder's demux thread; no locking.

#include <cstdint>

class Block;
class Mpeg4Stream;
struct __tag_BITS_STREAN;

struct HevcVps
{
    int vps_video_parameter_set_id;
    bool vps_timing_info_present_flag;
    uint32_t vps_num_units_in_tick;
    uint32_t vps_time_scale;
};

struct HevcSps
{
    int sps_video_parameter_set_id;
    int sps_seq_parameter_set_id;
    uint32_t pic_width_in_luma_samples;
    uint32_t pic_height_in_luma_samples;
    uint32_t log2_min_luma_coding_block_size_minus3;
    uint32_t log2_diff_max_min_luma_coding_block_size;
    bool vui_parameters_present_flag;
    bool video_full_range_flag;
    int colour_primaries;
    int transfer_characteristics;
    int matrix_coeffs;
    bool vui_timing_info_present_flag;
    uint32_t vui_num_units_in_tick;
    uint32_t vui_time_scale;
};

struct HevcPps
{
    int pps_seq_parameter_set_id;
    bool dependent_slice_segments_enabled_flag;
    bool output_flag_present_flag;
    int num_extra_slice_header_bits;
};

enum : int
{
    HEVC_NAL_VPS = 32,
    HEVC_NAL_SPS = 33,
    HEVC_NAL_PPS = 34,
};

// A finished picture, a non-VCL unit, both chained (picture first), or null; `used_ts` false.
Block *ParseNALBlockHEVC(Mpeg4Stream *stream, bool *used_ts, Block *nal);
Block *ParseVCL(Mpeg4Stream *stream, int nal_type, Block *nal);
Block *ParseNonVCL(Mpeg4Stream *stream, int nal_type, Block *nal);
// Decodes and stores a VPS, SPS or PPS under `id`; true when it decoded.
bool InsertXPS(Mpeg4Stream *stream, int nal_type, int id, Block *nal);
void HevcFreeParameterSets(Mpeg4Stream *stream);

// Whether configuration bytes are an hvcC record (lengthSizeMinusOne 2 is refused).
bool IsHevcHvcC(const uint8_t *record, int size);
// Every NAL unit of an hvcC record as 00 00 00 01 + NAL in a malloc'd buffer, with the record's
// NAL length size; null (size 0) when malformed or empty.
uint8_t *hevc_hvcC_to_AnnexB_NAL(const uint8_t *record, int size, int *outSize, int *lengthSize);

bool hevc_parse_inner_profile_tier_level_rbsp(__tag_BITS_STREAN *bs);
bool hevc_parse_profile_tier_level_rbsp(__tag_BITS_STREAN *bs, int max_sub_layers_minus1);
bool hevc_parse_scaling_list_rbsp(__tag_BITS_STREAN *bs);
// Keeps 00 00 00 01 + `nal` in `*copy` unless a copy is already kept (size 0 on allocation failure).
void RefreshEmptyNALValue(uint8_t **copy, int *copySize, const uint8_t *nal, int nalSize);
