#pragma once
// The state the video packetizer keeps in its stream holder: the start-code cutter, the pending
// picture, and the H.264, H.265 and MPEG-4 Part 2 parser state. Fixed size: every table is
// inline, so a holder allocates nothing when it is created. Owned by the holder, used only by
// its packetizer on the owner's demux thread.

#include <cstddef>
#include <cstdint>

#include "media/packetizer/BlockByteStream.h"
#include "media/packetizer/CCData.h"

class Block;
struct HevcVps;
struct HevcSps;
struct HevcPps;

enum : int
{
    H264_SPS_MAX = 32,
    H264_PPS_MAX = 256,
    HEVC_VPS_MAX = 16,
    HEVC_SPS_MAX = 16,
    HEVC_PPS_MAX = 64,
};

// What the packetizer feeds and how it reads the payload.
enum __tag_VIDEO_PACKET_TYPE : int
{
    VIDEO_PACKET_NONE = 0,
    VIDEO_PACKET_MPEG4 = 1,        // MPEG-4 Part 2, start codes
    VIDEO_PACKET_H264 = 2,         // H.264 Annex B
    VIDEO_PACKET_HEVC_HVCC = 4,    // H.265 configured by an hvcC record; length-prefixed payload
    VIDEO_PACKET_HEVC_ANNEXB = 5,  // H.265 Annex B
};

// The H.264 slice last seen (for telling pictures apart).
struct __tag_slice_t
{
    int nal_unit_type;
    int nal_ref_idc;
    int picture_type;  // a block picture-type flag
    int pic_parameter_set_id;
    int frame_num;
    int field_pic_flag;
    int bottom_field_flag;  // -1 when absent
    int idr_pic_id;
    int pic_order_cnt_lsb;
    int delta_pic_order_cnt_bottom;  // -1 when absent
    int delta_pic_order_cnt0;
    int delta_pic_order_cnt1;
};

struct PacketizerVideoState
{
    // Start-code cutter.
    __tag_BLOCK_BYTESTREAM bytestream;
    int cutter_state;  // 0 searching a first start code, 1 searching the next
    size_t offset;     // where the search resumes, from the read position
    bool flushing;     // the data held ends a unit (configuration priming)
    uint8_t startcode[4];
    int startcode_len;
    uint8_t prepend[4];  // put in front of each unit cut
    int prepend_len;
    BlockStartCodeHelper startcode_helper;

    // Pending picture.
    Block *frame;
    Block **frame_last;

    // H.264.
    bool slice_pending;
    bool header_sent;
    bool sps_seen;
    bool pps_seen;
    Block *sps[H264_SPS_MAX];
    Block *pps[H264_PPS_MAX];
    int nal_length_size;     // of length-prefixed input
    int log2_max_frame_num;  // minus 4, at most 12
    int frame_mbs_only_flag;
    int pic_order_cnt_type;
    int delta_pic_order_always_zero_flag;
    int log2_max_pic_order_cnt_lsb;  // minus 4, at most 12
    int bottom_field_pic_order_in_frame_present_flag;
    __tag_slice_t slice;
    int64_t frame_pts;  // of the pending picture; negative = unset
    int64_t frame_dts;
    __tag_CC_DATA cc[2];  // captions of the picture last output / being collected
    int cc_out;           // index in `cc` of the captions of the picture last output
    int64_t cc_pts;
    int64_t cc_dts;
    int cc_flags;

    // H.265.
    HevcVps *hevc_vps[HEVC_VPS_MAX];
    HevcSps *hevc_sps[HEVC_SPS_MAX];
    HevcPps *hevc_pps[HEVC_PPS_MAX];
    uint8_t *first_vps;  // 00 00 00 01 + the first unit of each kind seen
    int first_vps_size;
    uint8_t *first_sps;
    int first_sps_size;
    uint8_t *first_pps;
    int first_pps_size;

    // MPEG-4 Part 2.
    int vop_time_increment_resolution;
    int fixed_vop_time_increment;
    int vop_flags;
    bool b_vop_seen;  // B-VOPs occurred
    int64_t interpolated_pts;
    int64_t interpolated_dts;
    int64_t last_ref_pts;
    int64_t time_ref;
    int64_t last_time_ref;
    int64_t last_time;
    int64_t last_time_increment;
};

// Everything zero, the pending picture empty, times unset.
void PacketizerVideoStateClear(PacketizerVideoState *v);
