#pragma once
// The AVI demuxer's per-track state and its chunk index: where each data chunk of the track
// lies, its size, whether it is a key frame and how many bytes of the track precede it, and the
// packet header read while scanning 'movi'. Used by DemuxAVI on the demux thread.

#include <cstdint>

class ESOut;

struct avi_entry_t
{
    uint32_t i_id;     // chunk id ('00dc', '01wb', ...)
    uint32_t i_flags;  // 0x10: key frame
    int64_t i_pos;     // position of the chunk's 8-byte header
    uint32_t i_length;
    int64_t i_lengthtotal;  // lengths of the earlier entries of the same index
};

struct avi_index_t
{
    uint32_t i_size;
    uint32_t i_max;
    avi_entry_t *p_entry;
};

struct avi_track_t
{
    bool b_activated;
    bool b_eof;
    int i_cat;
    uint32_t i_codec;
    int32_t i_rate;
    int32_t i_scale;
    uint32_t i_samplesize;  // 0: addressed in chunks, else in bytes
    ESOut *p_es;
    avi_index_t idx;
    uint32_t i_idxposc;  // entry of the next chunk to send
    uint32_t i_idxposb;  // bytes of that chunk already sent
    uint32_t i_blockno;
    uint32_t i_blocksize;
};

struct avi_packet_t
{
    uint32_t i_fourcc;
    int64_t i_pos;
    uint32_t i_size;
    uint32_t i_type;  // list type of a 'LIST' or 'RIFF'
    uint8_t i_peek[8];
    unsigned i_stream;
    unsigned i_cat;
};

enum AVI_INDEX_FLAG : uint32_t
{
    AVIIF_KEYFRAME = 0x10,
    AVIIF_FIXKEYFRAME = 0x1000,
};
