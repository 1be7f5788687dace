/*
 * Splits an HEVC stream of Annex B NAL units into pictures and decodes the parameter sets needed
 * to label them. Slice segments collect in the pending `frame` chain until a first slice segment
 * or a non-VCL unit arrives, which gathers them into one block. VPS, SPS and PPS units are decoded
 * into tables indexed by id, from which the frame rate, the colour description and the layout of
 * slice headers are taken. A PPS names its SPS and an SPS its VPS, so these lookups depend on what
 * has been stored before.
 */
#include "media/packetizer/HevcParser.h"

#include <cstdlib>
#include <cstring>

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/packetizer/BitStream.h"
#include "media/packetizer/BlockChain.h"
#include "media/packetizer/H264Nal.h"
#include "media/packetizer/Mpeg4Stream.h"

namespace HevcParser {

// This sizes the NumDeltaPocs array in the SPS decoder; a larger count is refused before the array
// is indexed.
constexpr int kMaxShortTermRefPicSets = 65;
constexpr uint32_t kMaxLongTermRefPics = 33;

// Moves past an Annex B start code (at least two zero bytes, then 01); false when there is none
// or fewer than `minAfter` bytes follow it.
bool StripStartCode(const uint8_t *&p, int &size, int minAfter)
{
    // For 00 00 00 01 42 01, `i` stops at 3 on the 01 and the unit starts at offset 4 with 2 bytes
    // left. `p` and `size` change on success alone.
    int i = 0;
    while (i < size && p[i] == 0)
        ++i;
    if (i < 2 || i >= size || p[i] != 1)
        return false;
    ++i;
    if (size - i < minAfter)
        return false;
    p += i;
    size -= i;
    return true;
}

// The two-byte NAL unit header; false for a nuh_layer_id above 62.
bool ReadNalHeader(__tag_BITS_STREAN *bs)
{
    // The 7 bits are the forbidden zero bit and the 6-bit type, which the callers have already
    // taken from the byte; the last 3 bits hold the temporal id.
    BitStreamSkip(bs, 7);
    const uint32_t layerId = BitStreamRead(bs, 6);
    BitStreamSkip(bs, 3);
    return layerId <= 62;
}

bool DecodeVps(const uint8_t *p, int size, HevcVps *vps)
{
    __tag_BITS_STREAN bs;
    unsigned history;
    BitStreamInitRbsp(&bs, p, static_cast<size_t>(size), &history);
    if (!ReadNalHeader(&bs) || BitStreamRemain(&bs) < 134)
        return false;
    vps->vps_video_parameter_set_id = static_cast<int>(BitStreamRead(&bs, 4));
    BitStreamSkip(&bs, 1 + 1 + 6);  // base layer flags, vps_max_layers_minus1
    const int maxSubLayersMinus1 = static_cast<int>(BitStreamRead(&bs, 3));
    BitStreamSkip(&bs, 1 + 16);  // temporal id nesting, reserved 0xffff
    if (!hevc_parse_profile_tier_level_rbsp(&bs, maxSubLayersMinus1))
        return false;
    const bool orderingInfo = BitStreamRead1(&bs);
    // Without the flag just the highest sub-layer is coded. With maxSubLayersMinus1 = 2 that is
    // one round instead of three, and a wrong number of rounds would shift every later field.
    for (int i = orderingInfo ? 0 : maxSubLayersMinus1; i <= maxSubLayersMinus1; ++i) {
        bs_read_ue(&bs);  // max_dec_pic_buffering_minus1
        bs_read_ue(&bs);  // max_num_reorder_pics
        bs_read_ue(&bs);  // max_latency_increase_plus1
    }
    if (BitStreamRemain(&bs) < 10)
        return false;
    const uint32_t maxLayerId = BitStreamRead(&bs, 6);
    const uint32_t numLayerSetsMinus1 = bs_read_ue(&bs);
    // Layer set 0 is implied, so the flags cover the sets from 1 on: numLayerSetsMinus1 = 2 with
    // maxLayerId = 3 skips 2 * 4 = 8 bits. The product is formed in size_t because the first
    // factor comes unbounded from the stream.
    BitStreamSkip(&bs, static_cast<size_t>(numLayerSetsMinus1) * (maxLayerId + 1));  // layer_id_included_flag
    if (BitStreamRemain(&bs) < 2)
        return false;
    vps->vps_timing_info_present_flag = BitStreamRead1(&bs);
    if (vps->vps_timing_info_present_flag) {
        vps->vps_num_units_in_tick = BitStreamRead(&bs, 32);
        vps->vps_time_scale = BitStreamRead(&bs, 32);
    }
    // A complete unit still has its stop bit here; nothing left means the fields above ran off the
    // end.
    return BitStreamRemain(&bs) >= 1;
}

// st_ref_pic_set(idx) of an SPS, keeping NumDeltaPocs of each set for the sets predicted from it.
bool ReadShortTermRefPicSet(__tag_BITS_STREAN *bs, int idx, uint32_t *numDeltaPocs)
{
    // Set 0 has nothing to be predicted from and carries no flag, so the index test must come
    // first to leave that bit unread.
    if (idx != 0 && BitStreamRead1(bs)) {  // inter_ref_pic_set_prediction_flag
        BitStreamSkip(bs, 1);              // delta_rps_sign
        bs_read_ue(bs);                    // abs_delta_rps_minus1
        uint32_t count = 0;
        // The bound is inclusive: the set before it with 3 pictures gives 4 rounds. Within an SPS
        // the reference is the preceding set, so no index is coded.
        for (uint32_t j = 0; j <= numDeltaPocs[idx - 1]; ++j) {
            // The second bit exists in the stream just when the first is 0, which the short
            // circuit of || reproduces. Bits 0 then 1 count one picture, 0 then 0 count none.
            if (BitStreamRead1(bs) || BitStreamRead1(bs))  // used_by_curr_pic_flag, use_delta_flag
                ++count;
        }
        numDeltaPocs[idx] = count;
        return true;
    }
    const uint32_t negative = bs_read_ue(bs);
    const uint32_t positive = bs_read_ue(bs);
    // The sum is taken in 64 bits so that two large counts cannot wrap. A picture costs at least 2
    // bits, one for the shortest Exp-Golomb code and one flag, so a count the unit cannot hold is
    // refused before the loop.
    const uint64_t pics = static_cast<uint64_t>(negative) + positive;
    if (BitStreamRemain(bs) < pics * 2)
        return false;
    for (uint64_t i = 0; i < pics; ++i) {
        bs_read_ue(bs);        // delta_poc_sX_minus1
        BitStreamSkip(bs, 1);  // used_by_curr_pic_sX_flag
    }
    numDeltaPocs[idx] = static_cast<uint32_t>(pics);
    return true;
}

bool DecodeVui(__tag_BITS_STREAN *bs, HevcSps *sps)
{
    if (BitStreamRemain(bs) < 10)
        return false;
    if (BitStreamRead1(bs)) {  // aspect_ratio_info_present_flag
        // The value 255 announces an explicit sample aspect ratio of two 16-bit numbers; other
        // values stand for a predefined ratio and have nothing after them.
        if (BitStreamRead(bs, 8) == 255)
            BitStreamSkip(bs, 32);  // sar_width, sar_height
    }
    if (BitStreamRead1(bs))  // overscan_info_present_flag
        BitStreamSkip(bs, 1);
    if (BitStreamRead1(bs)) {  // video_signal_type_present_flag
        BitStreamSkip(bs, 3);  // video_format
        sps->video_full_range_flag = BitStreamRead1(bs);
        if (BitStreamRead1(bs)) {  // colour_description_present_flag
            sps->colour_primaries = static_cast<int>(BitStreamRead(bs, 8));
            sps->transfer_characteristics = static_cast<int>(BitStreamRead(bs, 8));
            sps->matrix_coeffs = static_cast<int>(BitStreamRead(bs, 8));
        } else {
            // The format update maps 2 to 0 for these three fields, the same result as for a code
            // it has no match for.
            sps->colour_primaries = 2;  // unspecified
            sps->transfer_characteristics = 2;
            sps->matrix_coeffs = 2;
        }
    }
    if (BitStreamRead1(bs)) {  // chroma_loc_info_present_flag
        bs_read_ue(bs);
        bs_read_ue(bs);
    }
    BitStreamSkip(bs, 3);      // neutral_chroma_indication, field_seq, frame_field_info_present
    if (BitStreamRead1(bs)) {  // default_display_window_flag
        for (int i = 0; i < 4; ++i)
            bs_read_ue(bs);
    }
    sps->vui_timing_info_present_flag = BitStreamRead1(bs);
    if (sps->vui_timing_info_present_flag) {
        sps->vui_num_units_in_tick = BitStreamRead(bs, 32);
        sps->vui_time_scale = BitStreamRead(bs, 32);
    }
    // The rest of the VUI stays unread: timing is the last thing wanted from it, and the SPS
    // decoder reads no field after this call.
    return true;
}

bool DecodeSps(const uint8_t *p, int size, HevcSps *sps)
{
    __tag_BITS_STREAN bs;
    unsigned history;
    BitStreamInitRbsp(&bs, p, static_cast<size_t>(size), &history);
    if (!ReadNalHeader(&bs))
        return false;
    sps->sps_video_parameter_set_id = static_cast<int>(BitStreamRead(&bs, 4));
    const int maxSubLayersMinus1 = static_cast<int>(BitStreamRead(&bs, 3));
    BitStreamSkip(&bs, 1);  // temporal id nesting
    if (!hevc_parse_profile_tier_level_rbsp(&bs, maxSubLayersMinus1))
        return false;
    const uint32_t id = bs_read_ue(&bs);
    if (id > 15)
        return false;
    sps->sps_seq_parameter_set_id = static_cast<int>(id);
    // The plane flag is coded for 4:4:4 alone; reading it for other chroma formats would shift the
    // picture size by one bit.
    if (bs_read_ue(&bs) == 3)   // chroma_format_idc
        BitStreamSkip(&bs, 1);  // separate_colour_plane_flag
    sps->pic_width_in_luma_samples = bs_read_ue(&bs);
    sps->pic_height_in_luma_samples = bs_read_ue(&bs);
    if (sps->pic_width_in_luma_samples && sps->pic_height_in_luma_samples && BitStreamRead1(&bs)) {
        for (int i = 0; i < 4; ++i)  // conformance window offsets
            bs_read_ue(&bs);
    }
    bs_read_ue(&bs);  // bit_depth_luma_minus8
    bs_read_ue(&bs);  // bit_depth_chroma_minus8
    // Elements computed with are read within the ranges of ITU-T H.265 7.4.3.2.1.
    bool ok = true;
    const uint32_t log2MaxPocLsbMinus4 = bs_read_ue_in(&bs, 12, &ok);
    const bool orderingInfo = BitStreamRead1(&bs);
    for (int i = orderingInfo ? 0 : maxSubLayersMinus1; i <= maxSubLayersMinus1; ++i) {
        bs_read_ue(&bs);
        bs_read_ue(&bs);
        bs_read_ue(&bs);
    }
    if (BitStreamRemain(&bs) < 4)
        return false;
    sps->log2_min_luma_coding_block_size_minus3 = bs_read_ue_in(&bs, 3, &ok);
    // One `ok` serves the three bounded reads and is tested after the last of them, before their
    // values are used in a skip length or stored for a slice header.
    sps->log2_diff_max_min_luma_coding_block_size = bs_read_ue_in(&bs, 3, &ok);
    if (!ok)
        return false;
    for (int i = 0; i < 4; ++i)  // transform block sizes, transform hierarchy depths
        bs_read_ue(&bs);
    // The second flag is coded only when the first is set, so the order and the short circuit
    // matter. Enabled lists without SPS data leave nothing to parse.
    if (BitStreamRead1(&bs) && BitStreamRead1(&bs)) {  // scaling_list_enabled, sps data present
        if (!hevc_parse_scaling_list_rbsp(&bs))
            return false;
    }
    BitStreamSkip(&bs, 2);      // amp, sample adaptive offset
    if (BitStreamRead1(&bs)) {  // pcm_enabled_flag
        // Two 4-bit sample depths, then two Exp-Golomb block sizes and one loop filter flag.
        BitStreamSkip(&bs, 8);
        bs_read_ue(&bs);
        bs_read_ue(&bs);
        BitStreamSkip(&bs, 1);
    }
    const uint32_t numShortTermSets = bs_read_ue(&bs);
    if (numShortTermSets > kMaxShortTermRefPicSets)
        return false;
    uint32_t numDeltaPocs[kMaxShortTermRefPicSets] = {};
    // Sets are read in order because a predicted set needs the picture count of the one before it.
    for (uint32_t i = 0; i < numShortTermSets; ++i) {
        if (!ReadShortTermRefPicSet(&bs, static_cast<int>(i), numDeltaPocs))
            return false;
    }
    if (BitStreamRead1(&bs)) {  // long_term_ref_pics_present_flag
        const uint32_t numLongTerm = bs_read_ue(&bs);
        if (numLongTerm > kMaxLongTermRefPics)
            return false;
        // An entry is a picture order count of log2MaxPocLsbMinus4 + 4 bits and one flag: a value
        // of 4 skips 9 bits.
        for (uint32_t i = 0; i < numLongTerm; ++i)
            BitStreamSkip(&bs, static_cast<size_t>(log2MaxPocLsbMinus4) + 4 + 1);
    }
    BitStreamSkip(&bs, 2);  // temporal mvp, strong intra smoothing
    sps->vui_parameters_present_flag = BitStreamRead1(&bs);
    if (sps->vui_parameters_present_flag && !DecodeVui(&bs, sps))
        return false;
    return BitStreamRemain(&bs) >= 1;
}

bool DecodePps(const uint8_t *p, int size, HevcPps *pps)
{
    __tag_BITS_STREAN bs;
    unsigned history;
    BitStreamInitRbsp(&bs, p, static_cast<size_t>(size), &history);
    if (!ReadNalHeader(&bs))
        return false;
    // The id is only range-checked; the caller has read it separately to choose the table slot.
    if (bs_read_ue(&bs) >= 64)  // pps_pic_parameter_set_id
        return false;
    const uint32_t spsId = bs_read_ue(&bs);
    if (spsId > 15)
        return false;
    pps->pps_seq_parameter_set_id = static_cast<int>(spsId);
    pps->dependent_slice_segments_enabled_flag = BitStreamRead1(&bs);
    pps->output_flag_present_flag = BitStreamRead1(&bs);
    pps->num_extra_slice_header_bits = static_cast<int>(BitStreamRead(&bs, 3));
    BitStreamSkip(&bs, 2);    // sign data hiding, cabac init present
    bs_read_ue(&bs);          // num_ref_idx_l0_default_active_minus1
    bs_read_ue(&bs);          // num_ref_idx_l1_default_active_minus1
    bs_read_se(&bs);          // init_qp_minus26
    BitStreamSkip(&bs, 2);    // constrained intra pred, transform skip
    if (BitStreamRead1(&bs))  // cu_qp_delta_enabled_flag
        bs_read_ue(&bs);
    bs_read_se(&bs);        // pps_cb_qp_offset
    bs_read_se(&bs);        // pps_cr_qp_offset
    BitStreamSkip(&bs, 4);  // chroma qp offsets present, weighted pred, bipred, transquant bypass
    const bool tiles = BitStreamRead1(&bs);
    BitStreamSkip(&bs, 1);  // entropy_coding_sync_enabled_flag
    if (tiles) {
        const uint32_t columns = bs_read_ue(&bs);
        const uint32_t rows = bs_read_ue(&bs);
        // Each size costs at least one bit: counts beyond the unit are malformed.
        if (static_cast<uint64_t>(columns) + rows > BitStreamRemain(&bs))
            return false;
        if (!BitStreamRead1(&bs)) {  // uniform_spacing_flag
            // Both counts are coded minus one, and the last column and row have no size of their
            // own. A 3 by 2 tiling has columns = 2 and rows = 1, hence 3 sizes.
            for (uint32_t i = 0; i < columns + rows; ++i)
                bs_read_ue(&bs);
        }
        BitStreamSkip(&bs, 1);  // loop filter across tiles
    }
    BitStreamSkip(&bs, 1);           // loop filter across slices
    if (BitStreamRead1(&bs)) {       // deblocking_filter_control_present_flag
        BitStreamSkip(&bs, 1);       // override enabled
        if (!BitStreamRead1(&bs)) {  // pps_deblocking_filter_disabled_flag
            bs_read_se(&bs);
            bs_read_se(&bs);
        }
    }
    if (BitStreamRead1(&bs) && !hevc_parse_scaling_list_rbsp(&bs))
        return false;
    // What must follow takes at least 5 bits: the list modification flag, the parallel merge level
    // (1 bit or more), the slice header extension flag, the PPS extension flag and the stop bit.
    return BitStreamRemain(&bs) >= 5;
}

// The id a VPS, SPS or PPS is stored under (the unit after its start code), or -1.
int ReadParameterSetId(int nalType, const uint8_t *p, int size)
{
    __tag_BITS_STREAN bs;
    unsigned history;
    BitStreamInitRbsp(&bs, p, static_cast<size_t>(size), &history);
    // Past the two-byte header a VPS id is 4 bits and a PPS id comes first as an Exp-Golomb code.
    // An SPS id lies behind the profile and level data, whose length varies with the sub-layers,
    // so that has to be parsed to reach it.
    BitStreamSkip(&bs, 16);
    uint32_t id = 0;
    if (nalType == HEVC_NAL_VPS) {
        id = BitStreamRead(&bs, 4);
    } else if (nalType == HEVC_NAL_PPS) {
        id = bs_read_ue(&bs);
    } else {
        BitStreamSkip(&bs, 4);
        const int maxSubLayersMinus1 = static_cast<int>(BitStreamRead(&bs, 3));
        BitStreamSkip(&bs, 1);
        if (!hevc_parse_profile_tier_level_rbsp(&bs, maxSubLayersMinus1))
            return -1;
        id = bs_read_ue(&bs);
    }
    // This limit just makes the value fit the result; whether the id fits its table is checked on
    // insertion.
    return id < 256 ? static_cast<int>(id) : -1;
}

// Frame rate and colour description of the format from a freshly stored SPS.
void UpdateFormatFromSps(Mpeg4Stream *stream, const HevcSps *sps)
{
    ESVideoFormat &vf = stream->format.video;
    // A non-zero base means the rate is known already, and then the colour fields below stay as
    // they are too. While no timing has been found the base remains 0 and the next SPS tries
    // again.
    if (vf.frameRateBase != 0)
        return;
    // Timing in the SPS is preferred and the VPS is the fallback. A time scale of 60000 with 1001
    // units per tick gives 60000/1001, about 59.94 pictures per second.
    if (sps->vui_parameters_present_flag && sps->vui_timing_info_present_flag) {
        vf.frameRate = static_cast<int>(sps->vui_time_scale);
        vf.frameRateBase = static_cast<int>(sps->vui_num_units_in_tick);
    } else if (const HevcVps *vps = stream->video.hevc_vps[sps->sps_video_parameter_set_id & 15]) {
        if (vps->vps_timing_info_present_flag) {
            vf.frameRate = static_cast<int>(vps->vps_time_scale);
            vf.frameRateBase = static_cast<int>(vps->vps_num_units_in_tick);
        }
    }
    if (!sps->vui_parameters_present_flag)
        return;
    // Both tables are indexed by the bitstream's code and give the value stored in the format,
    // with 0 where there is no match: primaries 9 give 4, matrix 1 gives 2. The range tests below
    // keep the index inside them.
    static const int kPrimaries[10] = {0, 3, 0, 0, 0, 2, 2, 2, 0, 4};
    static const int kMatrix[11] = {0, 2, 0, 0, 0, 1, 1, 0, 0, 3, 3};
    const int primaries = sps->colour_primaries;
    const int transfer = sps->transfer_characteristics;
    const int matrix = sps->matrix_coeffs;
    vf.colourPrimaries = (primaries >= 1 && primaries <= 9) ? kPrimaries[primaries] : 0;
    if (transfer == 1 || transfer == 6 || transfer == 14 || transfer == 15)
        vf.transfer = 3;
    else if (transfer == 8)
        vf.transfer = 1;
    else if (transfer == 4)
        vf.transfer = 2;
    else
        vf.transfer = 0;
    vf.colourSpace = (matrix >= 1 && matrix <= 10) ? kMatrix[matrix] : 0;
    vf.fullRange = sps->video_full_range_flag ? 1 : 0;
}

// The picture-type flag of a first slice segment that is not random access (after its start
// code); B when the header cannot be read.
int SliceTypeFlag(const PacketizerVideoState &v, int nalType, const uint8_t *p, int size)
{
    __tag_BITS_STREAN bs;
    unsigned history;
    BitStreamInitRbsp(&bs, p, static_cast<size_t>(size), &history);
    if (!ReadNalHeader(&bs) || BitStreamRemain(&bs) < 3)
        return BLOCK_FLAG_TYPE_B;
    const bool firstInPicture = BitStreamRead1(&bs);
    // These types carry one more flag ahead of the PPS id; leaving it unread would give a wrong
    // id.
    if (nalType >= 16 && nalType <= 23)
        BitStreamSkip(&bs, 1);  // no_output_of_prior_pics_flag
    const uint32_t ppsId = bs_read_ue(&bs);
    const HevcPps *pps = ppsId <= 63 ? v.hevc_pps[ppsId] : nullptr;
    // Without its PPS the number of bits before the slice type is unknown, so the type cannot be
    // located.
    if (!pps)
        return BLOCK_FLAG_TYPE_B;
    bool dependent = false;
    if (!firstInPicture) {
        if (pps->dependent_slice_segments_enabled_flag)
            dependent = BitStreamRead1(&bs);
        const HevcSps *sps = v.hevc_sps[pps->pps_seq_parameter_set_id & 15];
        if (!sps)
            return BLOCK_FLAG_TYPE_B;
        // The address is as wide as needed to number the coding tree blocks. For 1920x1080 with
        // logs 0 + 3 and 3 the block is 64 samples, the picture 30 * 17 = 510 blocks, and the loop
        // below stops at 9 bits, as 512 >= 510.
        const uint64_t ctbLog2 = static_cast<uint64_t>(sps->log2_min_luma_coding_block_size_minus3) + 3 +
                                 sps->log2_diff_max_min_luma_coding_block_size;
        if (ctbLog2 > 31)
            return BLOCK_FLAG_TYPE_B;
        const uint64_t ctb = uint64_t(1) << ctbLog2;
        const uint64_t ctbs = ((sps->pic_width_in_luma_samples + ctb - 1) / ctb) *
                              ((sps->pic_height_in_luma_samples + ctb - 1) / ctb);
        size_t bits = 0;
        while ((uint64_t(1) << bits) < ctbs)
            ++bits;
        BitStreamSkip(&bs, bits);  // slice_segment_address
    }
    // A dependent segment has no slice type of its own, so it adds no flag.
    if (dependent)
        return 0;
    BitStreamSkip(&bs, static_cast<size_t>(pps->num_extra_slice_header_bits));
    const uint32_t sliceType = bs_read_ue(&bs);
    // Slice types are 0 for B, 1 for P and 2 for I; a larger value means the header was misread or
    // damaged.
    if (sliceType > 2)
        return BLOCK_FLAG_TYPE_B;
    if (pps->output_flag_present_flag)
        BitStreamSkip(&bs, 1);
    // The type is trusted only if the unit has not been used up while reading it.
    if (BitStreamRemain(&bs) < 1)
        return BLOCK_FLAG_TYPE_B;
    if (sliceType == 1)
        return BLOCK_FLAG_TYPE_P;
    // An intra picture outside a random-access unit is still an I picture.
    return sliceType == 2 ? BLOCK_FLAG_TYPE_I : BLOCK_FLAG_TYPE_B;
}

Block *TakePendingPicture(PacketizerVideoState &v)
{
    Block *frame = v.frame;
    v.frame = nullptr;
    // The tail link pointed into the last block of the chain, which now goes to the gatherer and
    // may be released, so it is set back to the empty chain before that. The result is null when
    // gathering fails.
    v.frame_last = &v.frame;
    return BlockChainGather(frame);
}

// Replaces the parameter set in `slot` by the one in `p` (the slot stays empty when it cannot
// be decoded) and keeps the first one of its kind for the configuration record.
template <typename Set>
bool StoreParameterSet(Set *&slot, uint8_t **first, int *firstSize, const uint8_t *p, int size,
                       bool (*decode)(const uint8_t *, int, Set *))
{
    // The old set goes before the new one is decoded, so after a failure slices find an empty slot
    // rather than outdated values.
    delete slot;
    slot = nullptr;
    RefreshEmptyNALValue(first, firstSize, p, size);
    Set *set = new Set();
    if (!decode(p, size, set)) {
        delete set;
        return false;
    }
    slot = set;
    return true;
}

}  // namespace HevcParser

Block *ParseNALBlockHEVC(Mpeg4Stream *stream, bool *used_ts, Block *nal)
{
    PacketizerVideoState &v = stream->video;
    *used_ts = false;
    // The unit is expected with a four-byte start code, which puts its first header byte at index
    // 4. Ownership of `nal` is taken on every path: it is deleted, kept in the pending picture or
    // returned.
    if (nal->size < 5) {
        VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "%d NAL too small", nal->size);
        delete nal;
        return nullptr;
    }
    if (nal->buffer[4] & 0x80) {
        VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "Forbidden zero bit not null, corrupted NAL");
        // The picture being collected is dropped together with the damaged unit, and the tail link
        // is reset because its block is gone.
        BlockChainRelease(v.frame);
        v.frame = nullptr;
        v.frame_last = &v.frame;
        delete nal;
        return nullptr;
    }
    // The type sits between the forbidden bit and the layer id: a byte of 0x42 gives 33, an SPS.
    // Types below the VPS are slice data.
    const int nalType = (nal->buffer[4] >> 1) & 0x3F;
    if (nalType < HEVC_NAL_VPS)
        return ParseVCL(stream, nalType, nal);
    // New parameter sets are stored before the pending picture is taken, which does not alter it:
    // its type flag was set when its first slice arrived.
    Block *unit = ParseNonVCL(stream, nalType, nal);
    if (!v.frame)
        return unit;
    Block *picture = HevcParser::TakePendingPicture(v);
    if (!picture)
        return unit;
    // The finished picture goes out ahead of the unit that ended it, as a chain of two blocks in
    // stream order. If gathering failed, the unit is returned alone.
    picture->next = unit;
    return picture;
}

Block *ParseVCL(Mpeg4Stream *stream, int nal_type, Block *nal)
{
    PacketizerVideoState &v = stream->video;
    Block *out = nullptr;
    const uint8_t *p = nal->buffer;
    int size = nal->size;
    // Behind the two-byte header, the top bit of the next byte marks the first slice segment of a
    // picture. The minimum of 3 bytes makes p[2] readable.
    if (HevcParser::StripStartCode(p, size, 3) && (p[2] & 0x80)) {
        if (v.frame)
            out = HevcParser::TakePendingPicture(v);
        nal->flags |= (nal_type >= 16 && nal_type <= 21) ? static_cast<int>(BLOCK_FLAG_TYPE_I)
                                                         : HevcParser::SliceTypeFlag(v, nal_type, p, size);
    }
    // This comes after the previous picture was taken, so a first segment starts a new chain and
    // later ones extend it.
    BlockChainLastAppend(&v.frame_last, nal);
    return out;
}

Block *ParseNonVCL(Mpeg4Stream *stream, int nal_type, Block *nal)
{
    if (nal_type < HEVC_NAL_VPS || nal_type > HEVC_NAL_PPS)
        return nal;
    const uint8_t *p = nal->buffer;
    int size = nal->size;
    if (!HevcParser::StripStartCode(p, size, 3))
        return nal;
    const int id = HevcParser::ReadParameterSetId(nal_type, p, size);
    // Success means that the id is within the table and its slot is filled, so the lookup below
    // needs no further check. The unit itself is decoded but not consumed, and travels on in the
    // stream.
    if (InsertXPS(stream, nal_type, id, nal) && nal_type == HEVC_NAL_SPS)
        HevcParser::UpdateFormatFromSps(stream, stream->video.hevc_sps[id]);
    return nal;
}

bool InsertXPS(Mpeg4Stream *stream, int nal_type, int id, Block *nal)
{
    PacketizerVideoState &v = stream->video;
    int tableSize = 0;
    if (nal_type == HEVC_NAL_VPS)
        tableSize = HEVC_VPS_MAX;
    else if (nal_type == HEVC_NAL_SPS)
        tableSize = HEVC_SPS_MAX;
    else if (nal_type == HEVC_NAL_PPS)
        tableSize = HEVC_PPS_MAX;
    // Other unit types leave the size at 0 and are refused here, as is the -1 of an unreadable id.
    if (id < 0 || id >= tableSize)
        return false;
    const uint8_t *p = nal->buffer;
    int size = nal->size;
    if (!HevcParser::StripStartCode(p, size, 1))
        return false;

    bool decoded = false;
    if (nal_type == HEVC_NAL_VPS)
        decoded = HevcParser::StoreParameterSet(v.hevc_vps[id], &v.first_vps, &v.first_vps_size, p, size,
                                                HevcParser::DecodeVps);
    else if (nal_type == HEVC_NAL_SPS)
        decoded = HevcParser::StoreParameterSet(v.hevc_sps[id], &v.first_sps, &v.first_sps_size, p, size,
                                                HevcParser::DecodeSps);
    else
        decoded = HevcParser::StoreParameterSet(v.hevc_pps[id], &v.first_pps, &v.first_pps_size, p, size,
                                                HevcParser::DecodePps);
    if (!decoded) {
        static const char *const kNames[3] = {"VPS", "SPS", "PPS"};
        VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "Failed decoding %s id %d",
                 kNames[nal_type - HEVC_NAL_VPS], id);
        return false;
    }

    ESFormat &format = stream->format;
    // Once a first unit of each kind is held, they are joined as VPS, SPS, PPS; their copies
    // already begin with start codes, so the result is plain Annex B. If the allocation fails, the
    // size stays 0 and the next stored set tries again.
    if (format.extraSize == 0 && v.first_vps_size > 0 && v.first_sps_size > 0 && v.first_pps_size > 0) {
        const int total = v.first_vps_size + v.first_sps_size + v.first_pps_size;
        uint8_t *extra = static_cast<uint8_t *>(malloc(static_cast<size_t>(total)));
        if (extra) {
            memcpy(extra, v.first_vps, static_cast<size_t>(v.first_vps_size));
            memcpy(extra + v.first_vps_size, v.first_sps, static_cast<size_t>(v.first_sps_size));
            memcpy(extra + v.first_vps_size + v.first_sps_size, v.first_pps,
                   static_cast<size_t>(v.first_pps_size));
            format.SetExtra(extra, total);
            free(extra);
        }
    }
    return true;
}

void HevcFreeParameterSets(Mpeg4Stream *stream)
{
    PacketizerVideoState &v = stream->video;
    for (HevcVps *&vps : v.hevc_vps) {
        delete vps;
        vps = nullptr;
    }
    for (HevcSps *&sps : v.hevc_sps) {
        delete sps;
        sps = nullptr;
    }
    for (HevcPps *&pps : v.hevc_pps) {
        delete pps;
        pps = nullptr;
    }
    free(v.first_vps);
    free(v.first_sps);
    free(v.first_pps);
    // Cleared pointers and sizes let the stream be used further or this be called twice, and the
    // next sets become the first ones again.
    v.first_vps = v.first_sps = v.first_pps = nullptr;
    v.first_vps_size = v.first_sps_size = v.first_pps_size = 0;
}

bool IsHevcHvcC(const uint8_t *r, int size)
{
    // Besides the version and the 23-byte minimum, this tests reserved bits that a record has set
    // to 1. Annex B data fails at once, since it begins with 0. The last test excludes a NAL
    // length size of 3.
    return r && size >= 23 && r[0] == 1 && (r[13] & 0xF0) == 0xF0 && (r[15] & 0xFC) == 0xFC &&
           (r[16] & 0xFC) == 0xFC && (r[17] & 0xF8) == 0xF8 && (r[18] & 0xF8) == 0xF8 && (r[21] & 0x03) != 2;
}

uint8_t *hevc_hvcC_to_AnnexB_NAL(const uint8_t *record, int size, int *outSize, int *lengthSize)
{
    *outSize = 0;
    if (!record || size < 23)
        return nullptr;
    *lengthSize = (record[21] & 0x03) + 1;
    // Each array: a type byte, a 16-bit count, then its units.
    return ConfigRecordToAnnexB(
        record, size,
        [](const uint8_t *record, int size, uint8_t *out, int *written) {
            const int arrays = record[22];
            int pos = 23;
            for (int a = 0; a < arrays; ++a) {
                if (size - pos < 3)
                    return false;
                // The count is big-endian, so 00 02 means two units. The type byte before it is
                // passed over, and units come out in the record's own order.
                const int count = (record[pos + 1] << 8) | record[pos + 2];
                pos += 3;
                if (!CopyConfigRecordUnits(record, size, count, &pos, out, written))
                    return false;
            }
            return true;
        },
        outSize);
}

bool hevc_parse_inner_profile_tier_level_rbsp(__tag_BITS_STREAN *bs)
{
    // Profile space, tier, profile, compatibility and constraint flags: nothing here is used.
    if (BitStreamRemain(bs) < 88)
        return false;
    // The sum is 2 + 1 + 5 bits for space, tier and profile, 32 compatibility flags and 48 bits of
    // constraint flags.
    BitStreamSkip(bs, 88);
    return true;
}

bool hevc_parse_profile_tier_level_rbsp(__tag_BITS_STREAN *bs, int max_sub_layers_minus1)
{
    if (!hevc_parse_inner_profile_tier_level_rbsp(bs) || BitStreamRemain(bs) < 8)
        return false;
    BitStreamSkip(bs, 8);  // general_level_idc
    if (max_sub_layers_minus1 <= 0)
        return true;
    if (BitStreamRemain(bs) < 16)
        return false;
    bool profilePresent[8] = {};
    bool levelPresent[8] = {};
    // Once there are sub-layers, 8 pairs of bits are present whatever their number: with
    // max_sub_layers_minus1 = 2, two pairs are flags and six are padding, 16 bits in total.
    for (int i = 0; i < 8; ++i) {
        if (i < max_sub_layers_minus1) {
            profilePresent[i] = BitStreamRead1(bs);
            levelPresent[i] = BitStreamRead1(bs);
        } else {
            BitStreamSkip(bs, 2);
        }
    }
    for (int i = 0; i < max_sub_layers_minus1 && i < 8; ++i) {
        // A sub-layer's profile precedes its level, and either may be absent, so the two flags
        // decide how far to move: 96 bits with both, 8 with a level alone.
        if (profilePresent[i] && !hevc_parse_inner_profile_tier_level_rbsp(bs))
            return false;
        if (levelPresent[i]) {
            if (BitStreamRemain(bs) < 8)
                return false;
            BitStreamSkip(bs, 8);
        }
    }
    return true;
}

bool hevc_parse_scaling_list_rbsp(__tag_BITS_STREAN *bs)
{
    if (BitStreamRemain(bs) < 16)
        return false;
    for (int sizeId = 0; sizeId < 4; ++sizeId) {
        // The largest size has lists for matrices 0 and 3 alone, hence the step of 3; the smaller
        // sizes have six.
        for (int matrixId = 0; matrixId < 6; matrixId += (sizeId == 3) ? 3 : 1) {
            if (!BitStreamRead1(bs)) {  // scaling_list_pred_mode_flag
                bs_read_ue(bs);         // scaling_list_pred_matrix_id_delta
                continue;
            }
            // The counts are 16, 64, 64 and 64 for sizeId 0 to 3: larger matrices are coded as 64
            // values plus a separate DC value.
            const int coefficients = 1 << (4 + (sizeId << 1)) < 64 ? 1 << (4 + (sizeId << 1)) : 64;
            if (sizeId > 1)
                bs_read_se(bs);  // scaling_list_dc_coef_minus8
            for (int i = 0; i < coefficients; ++i)
                bs_read_se(bs);  // scaling_list_delta_coef
        }
    }
    return true;
}

void RefreshEmptyNALValue(uint8_t **copy, int *copySize, const uint8_t *nal, int nalSize)
{
    // The first copy is kept until it is freed elsewhere, and later units leave it alone. After a
    // failed allocation the pointer stays null with size 0, so the next unit is tried.
    if (*copy || nalSize < 0)
        return;
    *copySize = 0;
    *copy = static_cast<uint8_t *>(malloc(static_cast<size_t>(nalSize) + 4));
    if (!*copy)
        return;
    memcpy(*copy, "\0\0\0\1", 4);
    if (nalSize > 0)
        memcpy(*copy + 4, nal, static_cast<size_t>(nalSize));
    *copySize = nalSize + 4;
}
