#pragma once
// The AVI chunk reader: parses the RIFF structure of an AVI file (with the OpenDML 'indx' and
// 'AVIX' extensions) from the cached stream into a tree of chunk records, one per chunk, and
// offers lookup, counting and release of the tree. Only the header part is read: the 'movi'
// list is recorded and passed over. Four-character codes are held with their first character
// in the highest byte (the big-endian reading of the four bytes); every other number in AVI is
// little-endian. Results: 0 success, -666 failure. A body larger than 100000000 bytes is never
// read. Used by DemuxAVI on the demux thread; no shared state besides the tree itself.

#include <cstdint>

class GlobalInfoBase;
class StreamBase;

constexpr uint32_t AVI_FOURCC(char a, char b, char c, char d)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(d));
}

// The four characters of a code in file order, for log lines.
struct AviFourccText
{
    char text[5];
};
AviFourccText AVI_FourccText(uint32_t fourcc);

enum AVI_RESULT : int
{
    AVI_OK = 0,
    AVI_ERROR = -666,
};

struct avi_chunk_u;

struct avi_chunk_list_s
{
    uint32_t i_type;
};

// The AVI main header.
struct avi_chunk_avih_s
{
    uint32_t i_microsecperframe;
    uint32_t i_maxbytespersec;
    uint32_t i_paddinggranularity;
    uint32_t i_flags;
    uint32_t i_totalframes;
    uint32_t i_initialframes;
    uint32_t i_streams;
    uint32_t i_suggestedbuffersize;
    uint32_t i_width;
    uint32_t i_height;
    uint32_t i_reserved[4];
};

enum AVIF_FLAG : uint32_t
{
    AVIF_HASINDEX = 0x10,
    AVIF_MUSTUSEINDEX = 0x20,
    AVIF_ISINTERLEAVED = 0x100,
    AVIF_TRUSTCKTYPE = 0x800,
};

// A stream header.
struct avi_chunk_strh_s
{
    uint32_t i_type;
    uint32_t i_handler;
    uint32_t i_flags;
    uint32_t i_reserved1;  // wPriority and wLanguage
    uint32_t i_initialframes;
    uint32_t i_scale;
    uint32_t i_rate;
    uint32_t i_start;
    uint32_t i_length;
    uint32_t i_suggestedbuffersize;
    uint32_t i_quality;
    uint32_t i_samplesize;
};

struct AviBitmapInfoHeader
{
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;  // four-character code
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};

struct AviWaveFormatEx
{
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};

enum AVI_CATEGORY : int
{
    AVI_CAT_UNKNOWN = 0,
    AVI_CAT_VIDEO = 1,
    AVI_CAT_AUDIO = 2,
    AVI_CAT_SUBTITLE = 3,
    AVI_CAT_PALETTE = 4,
};

// A stream format: the header fields and an own copy of what follows them (the palette or
// codec data of a video stream, the cbSize bytes of an audio one).
struct avi_chunk_strf_s
{
    int i_cat;
    AviBitmapInfoHeader bih;
    AviWaveFormatEx wf;
    uint8_t *p_extra;
    uint32_t i_extra;
};

struct avi_chunk_strd_s
{
    uint8_t *p_data;
    uint32_t i_size;
};

struct avi_chunk_strz_s
{
    char *p_type;
    char *p_str;
};

struct idx1_entry_t
{
    uint32_t i_fourcc;
    uint32_t i_flags;
    uint32_t i_pos;
    uint32_t i_length;
};

struct avi_chunk_idx1_s
{
    uint32_t i_entry_count;
    uint32_t i_entry_max;
    idx1_entry_t *entry;
};

struct indx_std_entry_t
{
    uint32_t i_offset;
    uint32_t i_size;
};

struct indx_field_entry_t
{
    uint32_t i_offset;
    uint32_t i_size;
    uint32_t i_offsetfield2;
};

struct indx_super_entry_t
{
    uint64_t i_offset;
    uint32_t i_size;
    uint32_t i_duration;
};

enum AVI_INDEX_TYPE : uint8_t
{
    AVI_INDEX_OF_INDEXES = 0x00,
    AVI_INDEX_OF_CHUNKS = 0x01,
    AVI_INDEX_2FIELD = 0x01,  // subtype of an index of chunks
};

struct avi_chunk_indx_s
{
    uint16_t i_longsperentry;
    uint8_t i_indexsubtype;
    uint8_t i_indextype;
    uint32_t i_entriesinuse;
    uint32_t i_id;
    uint64_t i_baseoffset;
    indx_std_entry_t *std;
    indx_field_entry_t *field;
    indx_super_entry_t *super;
};

// One chunk: the common head and the body its four-character code names.
struct avi_chunk_u
{
    uint32_t i_chunk_fourcc;
    uint64_t i_chunk_size;  // the 32-bit size field (data bytes)
    uint64_t i_chunk_pos;   // position of the 8-byte header
    avi_chunk_u *p_next;
    avi_chunk_u *p_father;
    avi_chunk_u *p_first;
    avi_chunk_u *p_last;
    union {
        avi_chunk_list_s list;
        avi_chunk_avih_s avih;
        avi_chunk_strh_s strh;
        avi_chunk_strf_s strf;
        avi_chunk_strd_s strd;
        avi_chunk_strz_s strz;
        avi_chunk_idx1_s idx1;
        avi_chunk_indx_s indx;
    };
};

// Fills the caller's root (a 'LIST' of type 'root' over the whole stream) and reads the tree
// from the stream position: 0 whenever a stream is given (the tree may be partial).
int AVI_ChunkReadRoot(StreamBase *stream, avi_chunk_u *root);
// Releases everything below the root (the root record is the caller's).
void AVI_ChunkFreeRoot(StreamBase *stream, avi_chunk_u *root);
// Reads the chunk at the stream position into a caller-owned record; `father` may be null (a
// chunk read on its own). Afterwards the stream stands after the chunk.
int _AVI_ChunkRead(StreamBase *stream, avi_chunk_u *chunk, avi_chunk_u *father);
// Releases a chunk's children and body; the record stays the caller's.
void _AVI_ChunkFree(StreamBase *stream, avi_chunk_u *chunk);
// Children matching `fourcc` (by code, or a 'LIST' by list type).
int _AVI_ChunkCount(avi_chunk_u *list, uint32_t fourcc);
// The `index`-th matching child (from 0), continuing along the list's later siblings; null.
avi_chunk_u *_AVI_ChunkFind(avi_chunk_u *list, uint32_t fourcc, int index);
// Writes the subtree as indented notice lines to the engine log.
void AVI_ChunkDumpDebug_level(GlobalInfoBase *info, avi_chunk_u *chunk, unsigned depth);
