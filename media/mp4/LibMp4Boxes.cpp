// Readers of the MP4 leaf boxes: file type, movie, track and media headers, handler, media
// information headers, data references, sample tables, edit list, QuickTime and iTunes
// metadata, chapters, reference movies and the compressed-movie pieces. Each runs in the common
// frame of Mp4BoxReader; table counts are cut to what the payload holds.
#include <algorithm>
#include <cstring>

#include "storeutil/StatusStrUtils.h"
#include "media/access/StreamBase.h"
#include "media/mp4/Mp4BoxReader.h"

namespace LibMp4Boxes_ {

const uint32_t kData = MP4_FOURCC('d', 'a', 't', 'a');

// The three letters of an ISO 639-2/T packed language code.
void UnpackLanguage(uint16_t code, char language[3])
{
    language[0] = static_cast<char>(((code >> 10) & 0x1F) + 0x60);
    language[1] = static_cast<char>(((code >> 5) & 0x1F) + 0x60);
    language[2] = static_cast<char>((code & 0x1F) + 0x60);
}

// Creation, modification, time scale and duration of 'mvhd' and 'mdhd'.
template <typename T>
void ReadTimes(Mp4BoxReader &r, T *d)
{
    if (d->i_version) {
        d->i_creation_time = r.Get8();
        d->i_modification_time = r.Get8();
        d->i_timescale = r.Get4();
        d->i_duration = r.Get8();
    } else {
        d->i_creation_time = r.Get4();
        d->i_modification_time = r.Get4();
        d->i_timescale = r.Get4();
        d->i_duration = r.Get4();
    }
}

// A zero-terminated copy of the next `n` bytes as far as the payload has them (the cursor moves
// by `n`); null when it cannot be allocated.
char *CopyText(Mp4BoxReader &r, int64_t n)
{
    const int64_t have = std::max<int64_t>(0, std::min(n, r.Remaining()));
    char *text = static_cast<char *>(malloc(static_cast<size_t>(have) + 1));
    if (!text)
        return nullptr;
    r.CopyBytes(reinterpret_cast<uint8_t *>(text), have);
    text[have] = '\0';
    r.Skip(n - have);
    return text;
}

// 'stts' and 'ctts': runs of {sample count, signed 32-bit value}.
template <typename Record>
int ReadRunTable(StreamBase *stream, MP4_Box_s *box, int32_t *Record::*values, const char *notice)
{
    MP4_READER_BEGIN(Record)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_entry_count = r.EntriesFit(r.Get4(), 8);
    const auto entry = [&](uint32_t i) {
        d->i_sample_count[i] = r.Get4();
        (d->*values)[i] = static_cast<int32_t>(r.Get4());
    };
    if (!Mp4ReadTables(d->i_entry_count, entry, &d->i_sample_count, &(d->*values)))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, notice, static_cast<int>(d->i_entry_count));
    return 1;
}

}  // namespace LibMp4Boxes_

int MP4_ReadBox_ftyp(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_ftyp)
    d->i_major_brand = r.Get4();
    d->i_minor_version = r.Get4();
    d->i_compatible_brands_count = r.EntriesFit(UINT32_MAX, 4);
    const auto brand = [&](uint32_t i) { d->i_compatible_brands[i] = r.Get4(); };
    if (!Mp4ReadTables(d->i_compatible_brands_count, brand, &d->i_compatible_brands))
        return 0;
    return 1;
}

void MP4_FreeBox_ftyp(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_ftyp>(box);
    Mp4FreeTables(&d->i_compatible_brands);
}

int MP4_ReadBox_mvhd(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_mvhd)
    r.GetFullHeader(d->i_version, d->i_flags);
    LibMp4Boxes_::ReadTimes(r, d);
    d->i_rate = static_cast<int32_t>(r.Get4());
    d->i_volume = static_cast<int16_t>(r.Get2());
    d->i_reserved1 = r.Get2();
    for (uint32_t &v : d->i_reserved2)
        v = r.Get4();
    for (int32_t &v : d->i_matrix)
        v = static_cast<int32_t>(r.Get4());
    for (uint32_t &v : d->i_predefined)
        v = r.Get4();
    d->i_next_track_id = r.Get4();
    if (IsCreateLog()) {
        char creation[128], modification[128], duration[128] = "";
        MP4_ConvertDate2Str(creation, d->i_creation_time);
        MP4_ConvertDate2Str(modification, d->i_modification_time);
        if (d->i_rate)
            MP4_ConvertDate2Str(duration,
                                d->i_duration / static_cast<uint64_t>(static_cast<uint32_t>(d->i_rate)));
        MP4_LOG(stream, ELOG_LEVEL_DEBUG,
                "read box: \"mvhd\" creation %s modification %s time scale %d duration %s rate %f volume %f "
                "next track id %d",
                creation, modification, static_cast<int>(d->i_timescale), duration, d->i_rate / 65536.0,
                d->i_volume / 256.0, static_cast<int>(d->i_next_track_id));
    }
    return 1;
}

int MP4_ReadBox_tkhd(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_tkhd)
    r.GetFullHeader(d->i_version, d->i_flags);
    if (d->i_version) {
        d->i_creation_time = r.Get8();
        d->i_modification_time = r.Get8();
        d->i_track_ID = r.Get4();
        d->i_reserved = r.Get4();
        d->i_duration = r.Get8();
    } else {
        d->i_creation_time = r.Get4();
        d->i_modification_time = r.Get4();
        d->i_track_ID = r.Get4();
        d->i_reserved = r.Get4();
        d->i_duration = r.Get4();
    }
    for (uint32_t &v : d->i_reserved2)
        v = r.Get4();
    d->i_layer = static_cast<int16_t>(r.Get2());
    d->i_predefined = static_cast<int16_t>(r.Get2());
    d->i_volume = static_cast<int16_t>(r.Get2());
    d->i_reserved3 = r.Get2();
    for (int32_t &v : d->i_matrix)
        v = static_cast<int32_t>(r.Get4());
    d->i_width = static_cast<int32_t>(r.Get4());
    d->i_height = static_cast<int32_t>(r.Get4());
    if (IsCreateLog()) {
        char creation[128], modification[128], duration[128];
        MP4_ConvertDate2Str(creation, d->i_creation_time);
        MP4_ConvertDate2Str(modification, d->i_modification_time);
        MP4_ConvertDate2Str(duration, d->i_duration);
        MP4_LOG(stream, ELOG_LEVEL_DEBUG,
                "read box: \"tkhd\" creation %s modification %s duration %s track ID %d layer %d volume %f "
                "width %f height %f",
                creation, modification, duration, static_cast<int>(d->i_track_ID), d->i_layer,
                d->i_volume / 256.0, d->i_width / 65536.0, d->i_height / 65536.0);
    }
    return 1;
}

int MP4_ReadBox_mdhd(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_mdhd)
    r.GetFullHeader(d->i_version, d->i_flags);
    LibMp4Boxes_::ReadTimes(r, d);
    d->i_language_code = r.Get2();
    LibMp4Boxes_::UnpackLanguage(d->i_language_code, d->i_language);
    d->i_predefined = r.Get2();
    if (IsCreateLog()) {
        char creation[128], modification[128], duration[128];
        MP4_ConvertDate2Str(creation, d->i_creation_time);
        MP4_ConvertDate2Str(modification, d->i_modification_time);
        MP4_ConvertDate2Str(duration, d->i_duration);
        MP4_LOG(stream, ELOG_LEVEL_DEBUG,
                "read box: \"mdhd\" creation %s modification %s time scale %d duration %s language %c%c%c",
                creation, modification, static_cast<int>(d->i_timescale), duration, d->i_language[0],
                d->i_language[1], d->i_language[2]);
    }
    return 1;
}

int MP4_ReadBox_hdlr(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_hdlr)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_predefined = r.Get4();
    d->i_handler_type = r.Get4();
    r.Skip(12);
    if (r.Remaining() > 0) {
        d->psz_name = static_cast<char *>(calloc(static_cast<size_t>(r.Remaining()) + 1, 1));
        if (!d->psz_name)
            return 0;
        int64_t length = r.Remaining();
        if (d->i_predefined == MP4_FOURCC('m', 'h', 'l', 'r')) {
            length = r.Get1();
            length = std::max<int64_t>(0, std::min(length, r.Remaining()));
        }
        r.CopyBytes(reinterpret_cast<uint8_t *>(d->psz_name), length);
        d->psz_name[length] = '\0';
    }
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"hdlr\" handler type %4.4s name %s",
            MP4_FourccText(d->i_handler_type).text, d->psz_name ? d->psz_name : "");
    return 1;
}

void MP4_FreeBox_hdlr(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_hdlr>(box);
    Mp4FreeTables(&d->psz_name);
}

int MP4_ReadBox_vmhd(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_vmhd)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_graphics_mode = static_cast<int16_t>(r.Get2());
    for (int16_t &v : d->i_opcolor)
        v = static_cast<int16_t>(r.Get2());
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"vmhd\" graphics-mode %d opcolor (%d, %d, %d)",
            d->i_graphics_mode, d->i_opcolor[0], d->i_opcolor[1], d->i_opcolor[2]);
    return 1;
}

int MP4_ReadBox_smhd(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_smhd)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_balance = static_cast<int16_t>(r.Get2());
    d->i_reserved = static_cast<int16_t>(r.Get2());
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"smhd\" balance %f", d->i_balance / 256.0);
    return 1;
}

int MP4_ReadBox_hmhd(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_hmhd)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_max_PDU_size = r.Get2();
    d->i_avg_PDU_size = r.Get2();
    d->i_max_bitrate = r.Get4();
    d->i_avg_bitrate = r.Get4();
    d->i_reserved = r.Get4();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG,
            "read box: \"hmhd\" maxPDU-size %d avgPDU-size %d max-bitrate %d avg-bitrate %d",
            d->i_max_PDU_size, d->i_avg_PDU_size, static_cast<int>(d->i_max_bitrate),
            static_cast<int>(d->i_avg_bitrate));
    return 1;
}

int MP4_ReadBox_url(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_url)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->psz_location = r.GetString();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"url\" url: %s", d->psz_location ? d->psz_location : "");
    return 1;
}

void MP4_FreeBox_url(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_url>(box);
    Mp4FreeTables(&d->psz_location);
}

int MP4_ReadBox_urn(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_urn)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->psz_name = r.GetString();
    d->psz_location = r.GetString();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"urn\" name %s location %s", d->psz_name ? d->psz_name : "",
            d->psz_location ? d->psz_location : "");
    return 1;
}

void MP4_FreeBox_urn(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_urn>(box);
    Mp4FreeTables(&d->psz_name, &d->psz_location);
}

int MP4_ReadBox_dref(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_dref)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_entry_count = r.Get4();
    stream->Seek(box->i_pos + MP4_BoxHeaderSize(box) + 8);
    MP4_ReadBoxContainerRaw(stream, box);
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"dref\" entry-count %d",
            static_cast<int>(d->i_entry_count));
    return 1;
}

// --- sample tables ---------------------------------------------------------------------------

int MP4_ReadBox_stts(StreamBase *stream, MP4_Box_s *box)
{
    return LibMp4Boxes_::ReadRunTable(stream, box, &MP4_BoxData_stts::i_sample_delta,
                                      "read box: \"stts\" entry-count %d");
}

void MP4_FreeBox_stts(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_stts>(box);
    Mp4FreeTables(&d->i_sample_count, &d->i_sample_delta);
}

int MP4_ReadBox_ctts(StreamBase *stream, MP4_Box_s *box)
{
    return LibMp4Boxes_::ReadRunTable(stream, box, &MP4_BoxData_ctts::i_sample_offset,
                                      "read box: \"ctts\" entry-count %d");
}

void MP4_FreeBox_ctts(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_ctts>(box);
    Mp4FreeTables(&d->i_sample_count, &d->i_sample_offset);
}

int MP4_ReadBox_stsz(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_stsz)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_sample_size = r.Get4();
    d->i_sample_count = r.Get4();
    // A fixed size needs no table: its count may be anything a corrupt file says.
    if (d->i_sample_size == 0) {
        d->i_sample_count = r.EntriesFit(d->i_sample_count, 4);
        const auto size = [&](uint32_t i) { d->i_entry_size[i] = r.Get4(); };
        if (!Mp4ReadTables(d->i_sample_count, size, &d->i_entry_size))
            return 0;
    }
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"stsz\" sample-size %d sample-count %d",
            static_cast<int>(d->i_sample_size), static_cast<int>(d->i_sample_count));
    return 1;
}

void MP4_FreeBox_stsz(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_stsz>(box);
    Mp4FreeTables(&d->i_entry_size);
}

int MP4_ReadBox_stsc(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_stsc)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_entry_count = r.EntriesFit(r.Get4(), 12);
    const auto entry = [&](uint32_t i) {
        d->i_first_chunk[i] = r.Get4();
        d->i_samples_per_chunk[i] = r.Get4();
        d->i_sample_description_index[i] = r.Get4();
    };
    if (!Mp4ReadTables(d->i_entry_count, entry, &d->i_first_chunk, &d->i_samples_per_chunk,
                       &d->i_sample_description_index))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"stsc\" entry-count %d",
            static_cast<int>(d->i_entry_count));
    return 1;
}

void MP4_FreeBox_stsc(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_stsc>(box);
    Mp4FreeTables(&d->i_first_chunk, &d->i_samples_per_chunk, &d->i_sample_description_index);
}

int MP4_ReadBox_stco_co64(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_co64)
    const bool wide = box->i_type == MP4_FOURCC('c', 'o', '6', '4');
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_entry_count = r.EntriesFit(r.Get4(), wide ? 8 : 4);
    const auto offset = [&](uint32_t i) { d->i_chunk_offset[i] = wide ? r.Get8() : r.Get4(); };
    if (!Mp4ReadTables(d->i_entry_count, offset, &d->i_chunk_offset))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"co64\" entry-count %d",
            static_cast<int>(d->i_entry_count));
    return 1;
}

void MP4_FreeBox_stco_co64(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_co64>(box);
    Mp4FreeTables(&d->i_chunk_offset);
}

int MP4_ReadBox_stss(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_stss)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_entry_count = r.EntriesFit(r.Get4(), 4);
    const auto sample = [&](uint32_t i) { d->i_sample_number[i] = r.Get4() - 1; };
    if (!Mp4ReadTables(d->i_entry_count, sample, &d->i_sample_number))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"stss\" entry-count %d",
            static_cast<int>(d->i_entry_count));
    return 1;
}

void MP4_FreeBox_stss(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_stss>(box);
    Mp4FreeTables(&d->i_sample_number);
}

int MP4_ReadBox_stsh(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_stsh)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_entry_count = r.EntriesFit(r.Get4(), 8);
    const auto entry = [&](uint32_t i) {
        d->i_shadowed_sample_number[i] = r.Get4();
        d->i_sync_sample_number[i] = r.Get4();
    };
    if (!Mp4ReadTables(d->i_entry_count, entry, &d->i_shadowed_sample_number, &d->i_sync_sample_number))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"stsh\" entry-count %d",
            static_cast<int>(d->i_entry_count));
    return 1;
}

void MP4_FreeBox_stsh(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_stsh>(box);
    Mp4FreeTables(&d->i_shadowed_sample_number, &d->i_sync_sample_number);
}

int MP4_ReadBox_stdp(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_stdp)
    r.GetFullHeader(d->i_version, d->i_flags);
    const uint32_t count = r.EntriesFit(UINT32_MAX, 2);
    const auto priority = [&](uint32_t i) { d->i_priority[i] = r.Get2(); };
    if (!Mp4ReadTables(count, priority, &d->i_priority))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"stdp\" entry-count %lld", static_cast<long long>(count));
    return 1;
}

void MP4_FreeBox_stdp(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_stdp>(box);
    Mp4FreeTables(&d->i_priority);
}

int MP4_ReadBox_padb(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_padb)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_sample_count = r.Get4();
    const uint32_t count =
        r.EntriesFit(static_cast<uint32_t>((static_cast<uint64_t>(d->i_sample_count) + 1) / 2), 1);
    const auto entry = [&](uint32_t i) {
        const uint8_t v = r.Get1();
        d->i_reserved1[i] = (v >> 7) & 0x1;
        d->i_pad2[i] = (v >> 4) & 0x7;
        d->i_reserved2[i] = (v >> 3) & 0x1;
        d->i_pad1[i] = v & 0x7;
    };
    if (!Mp4ReadTables(count, entry, &d->i_reserved1, &d->i_pad2, &d->i_reserved2, &d->i_pad1))
        return 0;
    return 1;
}

void MP4_FreeBox_padb(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_padb>(box);
    Mp4FreeTables(&d->i_reserved1, &d->i_pad2, &d->i_reserved2, &d->i_pad1);
}

int MP4_ReadBox_elst(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_elst)
    r.GetFullHeader(d->i_version, d->i_flags);
    const bool wide = d->i_version == 1;
    d->i_entry_count = r.EntriesFit(r.Get4(), wide ? 20 : 12);
    const auto entry = [&](uint32_t i) {
        if (wide) {
            d->i_segment_duration[i] = r.Get8();
            d->i_media_time[i] = static_cast<int64_t>(r.Get8());
        } else {
            d->i_segment_duration[i] = r.Get4();
            d->i_media_time[i] = static_cast<int32_t>(r.Get4());
        }
        d->i_media_rate_integer[i] = r.Get2();
        d->i_media_rate_fraction[i] = r.Get2();
    };
    if (!Mp4ReadTables(d->i_entry_count, entry, &d->i_segment_duration, &d->i_media_time,
                       &d->i_media_rate_integer, &d->i_media_rate_fraction))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"elst\" entry-count %lu",
            static_cast<unsigned long>(d->i_entry_count));
    return 1;
}

void MP4_FreeBox_elst(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_elst>(box);
    Mp4FreeTables(&d->i_segment_duration, &d->i_media_time, &d->i_media_rate_integer,
                  &d->i_media_rate_fraction);
}

// --- notices, references, compressed movies, protection ------------------------------------

int MP4_ReadBox_cprt(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_cprt)
    r.GetFullHeader(d->i_version, d->i_flags);
    LibMp4Boxes_::UnpackLanguage(r.Get2(), d->i_language);
    d->psz_notice = r.GetString();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"cprt\" language %c%c%c notice %s", d->i_language[0],
            d->i_language[1], d->i_language[2], d->psz_notice ? d->psz_notice : "");
    return 1;
}

void MP4_FreeBox_cprt(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_cprt>(box);
    Mp4FreeTables(&d->psz_notice);
}

int MP4_ReadBox_dcom(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_dcom)
    d->i_algorithm = r.Get4();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"dcom\" compression algorithm : %4.4s",
            MP4_FourccText(d->i_algorithm).text);
    return 1;
}

int MP4_ReadBox_cmvd(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_cmvd)
    d->i_uncompressed_size = r.Get4();
    if (r.Remaining() > 0) {
        d->p_data = static_cast<uint8_t *>(malloc(static_cast<size_t>(r.Remaining())));
        if (d->p_data) {
            d->i_compressed_size = static_cast<uint32_t>(r.Remaining());
            d->b_compressed = 1;
            r.CopyBytes(d->p_data, r.Remaining());
            MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"cmvd\" compressed data size %d",
                    static_cast<int>(d->i_compressed_size));
        }
    }
    r.Consume();
    return 1;
}

void MP4_FreeBox_cmvd(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_cmvd>(box);
    Mp4FreeTables(&d->p_data);
}

int MP4_ReadBox_rdrf(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_rdrf)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_ref_type = r.Get4();
    const uint32_t length = r.Get4();
    if (length != UINT32_MAX) {
        d->psz_ref = LibMp4Boxes_::CopyText(r, length);
        if (!d->psz_ref)
            return 0;
    }
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"rdrf\" type:%4.4s ref %s",
            MP4_FourccText(d->i_ref_type).text, d->psz_ref ? d->psz_ref : "");
    return 1;
}

void MP4_FreeBox_rdrf(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_rdrf>(box);
    Mp4FreeTables(&d->psz_ref);
}

int MP4_ReadBox_rmdr(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_rmdr)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_rate = r.Get4();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"rmdr\" rate:%d", static_cast<int>(d->i_rate));
    return 1;
}

int MP4_ReadBox_rmqu(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_rmqu)
    d->i_quality = r.Get4();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"rmqu\" quality:%d", static_cast<int>(d->i_quality));
    return 1;
}

int MP4_ReadBox_rmvc(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_rmvc)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_gestaltType = r.Get4();
    d->i_val1 = r.Get4();
    d->i_val2 = r.Get4();
    d->i_checkType = r.Get2();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG,
            "read box: \"rmvc\" gestaltType:%4.4s val1:0x%x val2:0x%x checkType:0x%x",
            MP4_FourccText(d->i_gestaltType).text, d->i_val1, d->i_val2, d->i_checkType);
    return 1;
}

int MP4_ReadBox_drms(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_drms)
    (void)d;
    r.Consume();
    return 1;
}

int MP4_ReadBox_skcr(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_skcr)
    d->i_init = r.Get4();
    d->i_encr = r.Get4();
    d->i_decr = r.Get4();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"skcr\" i_init:%d i_encr:%d i_decr:%d",
            static_cast<int>(d->i_init), static_cast<int>(d->i_encr), static_cast<int>(d->i_decr));
    return 1;
}

// --- metadata -------------------------------------------------------------------------------

int MP4_ReadBox_0xa9xxx(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_0xa9xxx)
    const uint16_t length = static_cast<uint16_t>(r.Peek(2));
    if (length > 0) {
        // QuickTime user-data text: length, language, text.
        r.Skip(2);
        r.Skip(2);
        if (r.Remaining() >= 0) {
            int64_t n = length;
            if (n >= r.Remaining())
                n = r.Remaining() + 1;
            d->psz_text = LibMp4Boxes_::CopyText(r, n - 1);
            if (!d->psz_text)
                return 0;
        }
    } else {
        // iTunes: an inner 'data' box.
        int64_t size = r.Get4();
        if (size > r.Remaining())
            size = r.Remaining();
        const uint32_t tag = r.Get4();
        if (size > 0 && tag == LibMp4Boxes_::kData) {
            const uint32_t indicator = r.Get4();
            r.Skip(4);
            if (indicator == 1 && size >= 12) {
                d->psz_text = LibMp4Boxes_::CopyText(r, size - 12);
                if (!d->psz_text)
                    return 0;
            }
        }
    }
    if (d->psz_text)
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"%4.4s\" text=`%s'", MP4_FourccText(box->i_type).text,
                d->psz_text);
    return 1;
}

void MP4_FreeBox_0xa9xxx(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_0xa9xxx>(box);
    Mp4FreeTables(&d->psz_text);
}

int MP4_ReadBox_gnre(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_gnre)
    const uint32_t size = r.Get4();
    if (size < 10 || r.Get4() != LibMp4Boxes_::kData)
        return 0;
    r.Skip(8);
    d->i_genre = r.Get2();
    if (d->i_genre == 0)
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"gnre\" genre=%i", d->i_genre);
    return 1;
}

int MP4_ReadBox_trkn(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_trkn)
    const uint32_t size = r.Get4();
    if (size < 12 || r.Get4() != LibMp4Boxes_::kData)
        return 0;
    r.Skip(8);
    d->i_track_number = r.Get4();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"trkn\" number=%i", static_cast<int>(d->i_track_number));
    if (size >= 16) {
        d->i_track_total = r.Get4();
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"trkn\" total=%i", static_cast<int>(d->i_track_total));
    }
    return 1;
}

int MP4_ReadBox_tref_generic(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_tref_generic)
    d->i_entry_count = r.EntriesFit(UINT32_MAX, 4);
    if (!d->i_entry_count)
        return 0;
    const auto track = [&](uint32_t i) { d->i_track_ID[i] = r.Get4(); };
    if (!Mp4ReadTables(d->i_entry_count, track, &d->i_track_ID))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"chap\" %d references", static_cast<int>(d->i_entry_count));
    return 1;
}

void MP4_FreeBox_tref_generic(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_tref_generic>(box);
    Mp4FreeTables(&d->i_track_ID);
}

int MP4_ReadBox_chpl(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_chpl)
    r.GetFullHeader(d->i_version, d->i_flags);
    r.Skip(4);
    d->i_chapter = r.Get1();
    for (int i = 0; i < d->i_chapter; ++i) {
        d->chapter[i].i_start = static_cast<int64_t>(r.Get8());
        const int64_t length = r.Get1();
        d->chapter[i].psz_name =
            LibMp4Boxes_::CopyText(r, std::max<int64_t>(0, std::min(length, r.Remaining())));
        if (!d->chapter[i].psz_name)
            return 0;
    }
    std::stable_sort(d->chapter, d->chapter + d->i_chapter,
                     [](const MP4_Chapter &a, const MP4_Chapter &b) { return a.i_start < b.i_start; });
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"chpl\" %d chapters", d->i_chapter);
    return 1;
}

void MP4_FreeBox_chpl(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_chpl>(box);
    for (int i = 0; i < d->i_chapter; ++i) {
        free(d->chapter[i].psz_name);
        d->chapter[i].psz_name = nullptr;
    }
}
