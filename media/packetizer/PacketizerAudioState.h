#pragma once
// The state the audio packetizer keeps in its stream holder: the byte stream and sync state of
// ADTS and LOAS framing, the end date, the header values and the LATM configuration. Fixed
// size (128 LATM stream entries inline). Owned by the holder, used only by its packetizer on
// the owner's demux thread.

#include <cstdint>

#include "media/packetizer/AudioDate.h"
#include "media/packetizer/BlockByteStream.h"

class Block;

enum : int
{
    LATM_MAX_PROGRAM = 16,
    LATM_MAX_LAYER = 8,
    LATM_MAX_STREAM = LATM_MAX_PROGRAM * LATM_MAX_LAYER,
    LATM_MAX_EXTRA_SIZE = 64,
};

// An AudioSpecificConfig.
struct __tag_mpeg4_cfg_t
{
    int object_type;
    int samplerate;
    int channels;  // -1 when invalid
    int sbr;       // -1 unknown
    int ps;        // -1 unknown
    int extension_object_type;
    int extension_samplerate;
    int frame_length;  // samples per frame
};

struct LatmStream
{
    int program;
    int layer;
    int frame_length_type;
    int frame_length;
    int frame_length_index;
    __tag_mpeg4_cfg_t cfg;
    int extra_size;  // raw AudioSpecificConfig bytes
    uint8_t extra[LATM_MAX_EXTRA_SIZE];
};

// A StreamMuxConfig.
struct __tag_latm_mux_t
{
    bool same_time_framing;
    int sub_frames;                // 1..64
    int programs;                  // 1..16
    int layers[LATM_MAX_PROGRAM];  // 1..8
    int stream_index[LATM_MAX_PROGRAM][LATM_MAX_LAYER];
    int streams;
    LatmStream stream[LATM_MAX_STREAM];
    int64_t other_data_bits;
    int crc;  // -1 when absent
};

enum AudioSyncState : int
{
    AUDIO_STATE_NOSYNC = 0,
    AUDIO_STATE_SYNC = 1,
    AUDIO_STATE_HEADER = 2,
    AUDIO_STATE_NEXT_SYNC = 3,
    AUDIO_STATE_GET_DATA = 4,
    AUDIO_STATE_SEND_DATA = 5,
};

enum AudioStreamKind : int
{
    AUDIO_KIND_UNKNOWN = 0,
    AUDIO_KIND_RAW = 1,
    AUDIO_KIND_ADTS = 2,
    AUDIO_KIND_LOAS = 3,
};

struct PacketizerAudioState
{
    __tag_BLOCK_BYTESTREAM bytestream;
    int state;
    int kind;
    __tag_audio_date_t end_date;
    int64_t pts;  // of the frame being cut
    // From the last header.
    int channels;
    int rate;
    int frame_size;  // payload bytes
    int samples_per_frame;
    int header_size;
    __tag_latm_mux_t latm;
    bool latm_cfg;
    Block *held;  // the copy type's one-block delay
};
