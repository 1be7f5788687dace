#pragma once
// One track of an MP4 file as the demuxer keeps it: its stream format and output, its place
// in the file (next sample, its chunk) and its index. The index holds per chunk its file
// offset, its sample description and its runs of equal decoding-time deltas and composition
// offsets; per sample only its size (when sizes vary). Owned and used by DemuxMp4 on the
// demux thread.

#include <cstdint>
#include <vector>

#include "media/ESFormat.h"

class ESOut;
struct MP4_Box_s;

struct Mp4Chunk
{
    uint64_t i_offset = 0;
    uint32_t i_sample_description_index = 0;  // 1-based index into 'stsd'
    uint32_t i_sample_count = 0;
    uint32_t i_sample_first = 0;
    uint32_t i_unused = 0;
    uint64_t i_first_dts = 0;  // track units
    uint64_t i_last_dts = 0;
    // Runs of decoding-time deltas covering the chunk's samples in order.
    std::vector<uint32_t> p_sample_count_dts;
    std::vector<uint32_t> p_sample_delta_dts;
    // Runs of composition offsets; empty without 'ctts'.
    std::vector<uint32_t> p_sample_count_pts;
    std::vector<int32_t> p_sample_offset_pts;
};

enum MP4_TRACK_FLAG : uint32_t
{
    MP4_TRACK_USABLE = 0x1,
    MP4_TRACK_ENABLED = 0x2,
    MP4_TRACK_SELECTED = 0x4,
    MP4_TRACK_CHAPTER = 0x8,
};

struct Mp4Track
{
    Mp4Track() = default;
    ~Mp4Track();
    Mp4Track(const Mp4Track &) = delete;
    Mp4Track &operator=(const Mp4Track &) = delete;

    // Deletes the output, clears the flags, re-initialises the format and frees the index.
    void FreeResource();

    uint32_t i_track_ID = 0;
    uint32_t i_flags = 0;
    ESFormat fmt;
    ESOut *p_es = nullptr;
    uint64_t i_pos = 0;  // file position of the next sample
    int32_t i_width = 0;
    int32_t i_height = 0;
    uint64_t i_timescale = 0;
    uint32_t i_elst = 0;
    int64_t i_elst_time = 0;  // movie units
    // An edit whose media time falls between two pictures starts at the first picture presented
    // at or after it: that entry and the distance (track units) from its media time.
    uint32_t i_elst_shift_entry = UINT32_MAX;
    int64_t i_elst_shift = 0;
    MP4_Box_s *p_elst = nullptr;
    uint32_t i_sample = 0;
    uint32_t i_chunk = 0;
    uint32_t i_chunk_count = 0;
    uint32_t i_sample_count = 0;
    std::vector<Mp4Chunk> chunk;
    uint32_t i_sample_size = 0;           // 0 when sizes vary
    std::vector<uint32_t> p_sample_size;  // only when sizes vary
    MP4_Box_s *p_stbl = nullptr;
    MP4_Box_s *p_stsd = nullptr;
    MP4_Box_s *p_sample = nullptr;
};
