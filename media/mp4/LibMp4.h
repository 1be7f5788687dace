#pragma once
// The MP4 and QuickTime box reader (ISO/IEC 14496-12, -14, -15 with the QuickTime additions):
// reads a file's box tree through the cached stream, fills one data record per known box type
// and lets the demuxer walk the tree by path. Free functions over plain records: results 1
// (success) and 0 (failure); records are zero-filled when created and owned by their box, the
// tables and strings they point to by the record; the root owns the whole tree.
//
// Every leaf box is read whole into memory before it is parsed; the media data ('mdat') is
// passed over by seeking. Table counts never exceed what a box's payload can hold, so a
// corrupt count costs no more memory than the box's own size. Reading stops at the top level
// once both the movie box and a media-data box were seen (a fragmented file's fragments are
// not read).
//
// Runs on the demux thread of one player; a tree belongs to one demuxer and is never shared.

#include <cstdint>

class GlobalInfoBase;
class StreamBase;

// A four-character code, first character in the highest byte.
constexpr uint32_t MP4_FOURCC(char a, char b, char c, char d)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(d));
}

// The four characters of a code for log lines ("c" and the last three for a '©' type).
struct Mp4FourccText
{
    char text[5];
};
Mp4FourccText MP4_FourccText(uint32_t fourcc);

// --- Records of the leaf boxes ---------------------------------------------------------------

struct MP4_BoxData_ftyp
{
    uint32_t i_major_brand;
    uint32_t i_minor_version;
    uint32_t i_compatible_brands_count;
    uint32_t *i_compatible_brands;
};

struct MP4_BoxData_mvhd
{
    uint8_t i_version;
    uint32_t i_flags;
    uint64_t i_creation_time;
    uint64_t i_modification_time;
    uint32_t i_timescale;
    uint64_t i_duration;
    int32_t i_rate;
    int16_t i_volume;
    uint16_t i_reserved1;
    uint32_t i_reserved2[2];
    int32_t i_matrix[9];
    uint32_t i_predefined[6];
    uint32_t i_next_track_id;
};

struct MP4_BoxData_tkhd
{
    uint8_t i_version;
    uint32_t i_flags;
    uint64_t i_creation_time;
    uint64_t i_modification_time;
    uint32_t i_track_ID;
    uint32_t i_reserved;
    uint64_t i_duration;
    uint32_t i_reserved2[2];
    int16_t i_layer;
    int16_t i_predefined;
    int16_t i_volume;
    uint16_t i_reserved3;
    int32_t i_matrix[9];
    int32_t i_width;   // 16.16
    int32_t i_height;  // 16.16
};

struct MP4_BoxData_mdhd
{
    uint8_t i_version;
    uint32_t i_flags;
    uint64_t i_creation_time;
    uint64_t i_modification_time;
    uint32_t i_timescale;
    uint64_t i_duration;
    uint16_t i_language_code;
    char i_language[3];
    uint16_t i_predefined;
};

struct MP4_BoxData_hdlr
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_predefined;
    uint32_t i_handler_type;
    char *psz_name;
};

struct MP4_BoxData_vmhd
{
    uint8_t i_version;
    uint32_t i_flags;
    int16_t i_graphics_mode;
    int16_t i_opcolor[3];
};

struct MP4_BoxData_smhd
{
    uint8_t i_version;
    uint32_t i_flags;
    int16_t i_balance;
    int16_t i_reserved;
};

struct MP4_BoxData_hmhd
{
    uint8_t i_version;
    uint32_t i_flags;
    uint16_t i_max_PDU_size;
    uint16_t i_avg_PDU_size;
    uint32_t i_max_bitrate;
    uint32_t i_avg_bitrate;
    uint32_t i_reserved;
};

struct MP4_BoxData_url
{
    uint8_t i_version;
    uint32_t i_flags;
    char *psz_location;
};

struct MP4_BoxData_urn
{
    uint8_t i_version;
    uint32_t i_flags;
    char *psz_name;
    char *psz_location;
};

struct MP4_BoxData_dref
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;
};

struct MP4_BoxData_stts
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;
    uint32_t *i_sample_count;
    int32_t *i_sample_delta;
};

struct MP4_BoxData_ctts
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;
    uint32_t *i_sample_count;
    int32_t *i_sample_offset;
};

struct MP4_BoxData_stsz
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_sample_size;
    // The declared count with a fixed size; the entries present with varying sizes.
    uint32_t i_sample_count;
    uint32_t *i_entry_size;  // only with varying sizes
};

struct MP4_BoxData_stsc
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;
    uint32_t *i_first_chunk;
    uint32_t *i_samples_per_chunk;
    uint32_t *i_sample_description_index;
};

struct MP4_BoxData_co64
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;
    uint64_t *i_chunk_offset;
};

struct MP4_BoxData_stss
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;
    uint32_t *i_sample_number;  // 0-based
};

struct MP4_BoxData_stsh
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;
    uint32_t *i_shadowed_sample_number;
    uint32_t *i_sync_sample_number;
};

struct MP4_BoxData_stdp
{
    uint8_t i_version;
    uint32_t i_flags;
    uint16_t *i_priority;
};

struct MP4_BoxData_padb
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_sample_count;
    uint16_t *i_reserved1;
    uint16_t *i_pad2;
    uint16_t *i_reserved2;
    uint16_t *i_pad1;
};

struct MP4_BoxData_elst
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;
    uint64_t *i_segment_duration;
    int64_t *i_media_time;
    uint16_t *i_media_rate_integer;
    uint16_t *i_media_rate_fraction;
};

struct MP4_BoxData_cprt
{
    uint8_t i_version;
    uint32_t i_flags;
    char i_language[3];
    char *psz_notice;
};

struct MP4_BoxData_dcom
{
    uint32_t i_algorithm;
};

struct MP4_BoxData_cmvd
{
    uint32_t i_uncompressed_size;
    uint32_t i_compressed_size;
    int b_compressed;
    uint8_t *p_data;
};

struct MP4_Box_s;

struct MP4_BoxData_cmov
{
    MP4_Box_s *p_moov;  // never set: compressed movie headers are not decompressed
};

struct MP4_BoxData_gnre
{
    uint16_t i_genre;
};

struct MP4_BoxData_trkn
{
    uint32_t i_track_number;
    uint32_t i_track_total;
};

struct MP4_BoxData_tref_generic
{
    uint32_t i_entry_count;
    uint32_t *i_track_ID;
};

struct MP4_BoxData_rdrf
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_ref_type;
    char *psz_ref;
};

struct MP4_BoxData_rmdr
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_rate;
};

struct MP4_BoxData_rmqu
{
    uint32_t i_quality;
};

struct MP4_BoxData_rmvc
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_gestaltType;
    uint32_t i_val1;
    uint32_t i_val2;
    uint16_t i_checkType;
};

struct MP4_BoxData_skcr
{
    uint32_t i_init;
    uint32_t i_encr;
    uint32_t i_decr;
};

struct MP4_BoxData_0xa9xxx
{
    char *psz_text;
};

struct MP4_Chapter
{
    char *psz_name;
    int64_t i_start;
};

struct MP4_BoxData_chpl
{
    uint8_t i_version;
    uint32_t i_flags;
    uint8_t i_chapter;
    MP4_Chapter chapter[256];
};

// Protected-content boxes keep nothing.
struct MP4_BoxData_drms
{
    uint8_t i_unused;
};

// --- Records of the sample descriptions and codec configurations ------------------------------

struct MP4_BoxData_stsd
{
    uint8_t i_version;
    uint32_t i_flags;
    uint32_t i_entry_count;  // as stored; every child is an entry
};

struct MP4_BoxData_sample_vide
{
    uint8_t i_reserved1[6];
    uint16_t i_data_reference_index;
    uint16_t i_qt_version;
    uint16_t i_qt_revision_level;
    uint32_t i_qt_vendor;
    uint32_t i_qt_temporal_quality;
    uint32_t i_qt_spatial_quality;
    int16_t i_width;
    int16_t i_height;
    uint32_t i_horizresolution;
    uint32_t i_vertresolution;
    uint32_t i_qt_data_size;
    uint16_t i_qt_frame_count;
    uint8_t i_compressorname[32];
    int16_t i_depth;
    int16_t i_qt_color_table;
    int i_qt_image_description;
    uint8_t *p_qt_image_description;
    void *p_drms;
};

struct MP4_BoxData_sample_soun
{
    uint8_t i_reserved1[6];
    uint16_t i_data_reference_index;
    uint16_t i_qt_version;
    uint16_t i_qt_revision_level;
    uint32_t i_qt_vendor;
    uint16_t i_channelcount;
    uint16_t i_samplesize;
    uint16_t i_predefined;
    uint16_t i_reserved3;
    uint16_t i_sampleratehi;
    uint16_t i_sampleratelo;
    uint32_t i_sample_per_packet;
    uint32_t i_bytes_per_packet;
    uint32_t i_bytes_per_frame;
    uint32_t i_bytes_per_sample;
    int i_qt_description;
    uint8_t *p_qt_description;
    void *p_drms;
};

struct MP4_BoxData_sample_text
{
    uint32_t i_reserved1;
    uint16_t i_reserved2;
    uint16_t i_data_reference_index;
    uint32_t i_display_flags;
    int8_t i_justification_horizontal;
    int8_t i_justification_vertical;
    uint16_t i_background_color[4];
    uint16_t i_text_box_top;
    uint16_t i_text_box_left;
    uint16_t i_text_box_bottom;
    uint16_t i_text_box_right;
};

struct MP4_BoxData_avcC
{
    uint8_t i_version;
    uint8_t i_profile;
    uint8_t i_profile_compatibility;
    uint8_t i_level;
    uint8_t i_reserved1;
    uint8_t i_length_size;
    uint8_t i_reserved2;
    uint8_t i_sps;
    uint16_t *i_sps_length;
    uint8_t **sps;
    uint8_t i_pps;
    uint16_t *i_pps_length;
    uint8_t **pps;
    int i_avcC;
    uint8_t *p_avcC;
};

struct MP4_DecoderConfig
{
    uint8_t i_objectTypeIndication;
    uint8_t i_streamType;
    int b_upStream;
    int i_buffer_sizeDB;
    int i_max_bitrate;
    int i_avg_bitrate;
    int i_decoder_specific_info_len;
    uint8_t *p_decoder_specific_info;
};

struct MP4_BoxData_esds
{
    uint8_t i_version;
    uint32_t i_flags;
    uint16_t i_ES_ID;
    int b_stream_dependence;
    int b_url;
    int b_OCRstream;
    int i_stream_priority;
    uint16_t i_depend_on_ES_ID;
    char *psz_URL;
    uint16_t i_OCR_ES_ID;
    MP4_DecoderConfig *p_decConfigDescr;
    void *p_slConfigDescr;
};

struct MP4_BoxData_dac3
{
    uint8_t i_fscod;
    uint8_t i_bsid;
    uint8_t i_bsmod;
    uint8_t i_acmod;
    uint8_t i_lfeon;
    uint8_t i_bitrate_code;
};

struct MP4_BoxData_enda
{
    uint16_t i_little_endian;
};

struct MP4_BoxData_frma
{
    uint32_t i_type;
};

struct MP4_BoxData_Binary
{
    uint8_t *p_blob;
    uint32_t i_blob;
};

// --- The box and the tree --------------------------------------------------------------------

struct MP4_Box_s
{
    int64_t i_pos;         // stream position of the first byte
    uint32_t i_type;       // four-character code
    uint32_t i_shortsize;  // the 32-bit size as stored; 1: a 64-bit size follows the type
    uint8_t i_uuid[16];    // extended type of a 'uuid' box
    uint64_t i_size;       // whole box, header included
    void *data;            // the type's record, null for containers and unread boxes
    MP4_Box_s *p_parent;
    MP4_Box_s *p_first;
    MP4_Box_s *p_last;
    MP4_Box_s *p_next;
    // The release operation of a record that the dispatch table does not know for this type
    // (a sample entry read through its track's handler); null: the table's.
    void (*pf_free)(MP4_Box_s *);
};

// The box's record as its type's record struct (the caller knows the type).
template <typename T>
T *MP4_BoxData(const MP4_Box_s *box)
{
    return box ? static_cast<T *>(box->data) : nullptr;
}

// Which record a sample entry holds: a video or sound entry's record (whatever the entry's type,
// also one read through its track's handler), or neither.
enum MP4_EntryKind
{
    MP4_ENTRY_OTHER = 0,
    MP4_ENTRY_VIDEO = 1,
    MP4_ENTRY_SOUND = 2,
};
MP4_EntryKind MP4_SampleEntryKind(const MP4_Box_s *entry);

// Header size: 8, +8 with a 64-bit size, +16 for 'uuid'.
int MP4_BoxHeaderSize(const MP4_Box_s *box);

// The file's box tree, read from the stream's current position; null only when the root
// cannot be allocated.
MP4_Box_s *MP4_BoxGetRoot(StreamBase *stream);
// The box named by the printf-formatted path, relative to `start` ("/moov/trak[%d]",
// "mdia/minf/stbl/stsd", "../../../..", "[1]"); null when there is none.
MP4_Box_s *MP4_BoxGet(MP4_Box_s *start, const char *format, ...) __attribute__((format(printf, 2, 3)));
// 1 plus the later siblings of the named box that share its type; 0 when the path names nothing.
int MP4_BoxCount(MP4_Box_s *start, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Releases the box, its record and its subtree (`info` only for log lines; may be null).
void MP4_BoxFree(MP4_Box_s *box, GlobalInfoBase *info);
// Writes the subtree as indented notice lines to the engine log.
void MP4_BoxDumpStructure(StreamBase *stream, MP4_Box_s *box);
// Reads one box header at the stream position into `box` without moving the stream.
int MP4_ReadBoxCommon(StreamBase *stream, MP4_Box_s *box);
// "%dd-%2.2dh:%2.2dm:%2.2ds" of a time in seconds since 1904 (buffers of 128 bytes).
void MP4_ConvertDate2Str(char *out, uint64_t time);
