// Readers of the MP4 sample descriptions ('stsd' and its video, sound, MPEG-4 systems, text and
// timed-text entries) and of the codec configuration boxes inside them ('avcC', 'hvcC',
// 'esds', 'dac3', 'enda', 'frma'). Each runs in the common frame of Mp4BoxReader.
#include <cstring>

#include "media/access/StreamBase.h"
#include "media/mp4/Mp4BoxReader.h"

namespace LibMp4SampleEntries_ {

// An own copy of the rest of the payload without moving the cursor; null when empty or when it
// cannot be allocated.
uint8_t *CopyRest(const Mp4BoxReader &r, int &length)
{
    length = 0;
    if (r.Remaining() <= 0)
        return nullptr;
    uint8_t *copy = static_cast<uint8_t *>(malloc(static_cast<size_t>(r.Remaining())));
    if (copy) {
        memcpy(copy, r.Cursor(), static_cast<size_t>(r.Remaining()));
        length = static_cast<int>(r.Remaining());
    }
    return copy;
}

// A copy of the next `n` bytes (zero where the payload lacks them); null when it cannot be
// allocated. The cursor moves by `n`.
uint8_t *CopyBlock(Mp4BoxReader &r, int64_t n)
{
    uint8_t *copy = static_cast<uint8_t *>(malloc(n > 0 ? static_cast<size_t>(n) : 1));
    if (copy)
        r.CopyBytes(copy, n);
    else
        r.Skip(n);
    return copy;
}

// A descriptor length of ISO/IEC 14496-1: 7 value bits per byte, the top bit announcing another.
int DescriptorLength(Mp4BoxReader &r)
{
    int length = 0;
    for (int i = 0; i < 4 && r.Remaining() > 0; ++i) {
        const uint8_t b = r.Get1();
        length = (length << 7) | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    return length;
}

// Reads the parameter sets of one kind of an 'avcC' record: lengths and copies.
bool ReadParameterSets(Mp4BoxReader &r, uint8_t count, uint16_t *&lengths, uint8_t **&sets)
{
    if (count == 0)
        return true;
    lengths = Mp4NewTable<uint16_t>(count);
    sets = Mp4NewTable<uint8_t *>(count);
    if (!lengths || !sets)
        return false;
    for (int i = 0; i < count; ++i) {
        lengths[i] = r.Get2();
        sets[i] = CopyBlock(r, lengths[i]);
    }
    return true;
}

}  // namespace LibMp4SampleEntries_

int MP4_ReadBox_stsd(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_stsd)
    r.GetFullHeader(d->i_version, d->i_flags);
    d->i_entry_count = r.Get4();
    stream->Seek(box->i_pos + MP4_BoxHeaderSize(box) + 8);
    MP4_ReadBoxContainerRaw(stream, box);
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"stsd\" entry-count %d",
            static_cast<int>(d->i_entry_count));
    return 1;
}

int MP4_ReadBox_sample_vide(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_sample_vide)
    for (uint8_t &v : d->i_reserved1)
        v = r.Get1();
    d->i_data_reference_index = r.Get2();
    if (r.Remaining() <= 0)
        return 0;
    d->p_qt_image_description = LibMp4SampleEntries_::CopyRest(r, d->i_qt_image_description);
    if (!d->p_qt_image_description)
        return 0;
    d->i_qt_version = r.Get2();
    d->i_qt_revision_level = r.Get2();
    d->i_qt_vendor = r.Get4();
    d->i_qt_temporal_quality = r.Get4();
    d->i_qt_spatial_quality = r.Get4();
    d->i_width = static_cast<int16_t>(r.Get2());
    d->i_height = static_cast<int16_t>(r.Get2());
    d->i_horizresolution = r.Get4();
    d->i_vertresolution = r.Get4();
    d->i_qt_data_size = r.Get4();
    d->i_qt_frame_count = r.Get2();
    r.CopyBytes(d->i_compressorname, 32);
    d->i_depth = static_cast<int16_t>(r.Get2());
    d->i_qt_color_table = static_cast<int16_t>(r.Get2());
    stream->Seek(box->i_pos + MP4_BoxHeaderSize(box) + 78);
    if (box->i_type == MP4_FOURCC('d', 'r', 'm', 'i'))
        MP4_LOG(stream, ELOG_LEVEL_ERROR, "drms_alloc() failed");
    MP4_ReadBoxContainerRaw(stream, box);
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"vide\" in stsd %dx%d depth %d", d->i_width, d->i_height,
            d->i_depth);
    return 1;
}

void MP4_FreeBox_sample_vide(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_sample_vide>(box);
    Mp4FreeTables(&d->p_qt_image_description);
}

int MP4_ReadBox_sample_soun(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_sample_soun)
    if (r.Remaining() < 28) {
        // A short entry (an 'mp4a' inside 'wave', say) stays without fields and children.
        if (r.Remaining() >= 0)
            MP4_LOG(stream, ELOG_LEVEL_WARNING, "Not enough data");
        return 1;
    }
    for (uint8_t &v : d->i_reserved1)
        v = r.Get1();
    d->i_data_reference_index = r.Get2();
    d->p_qt_description = LibMp4SampleEntries_::CopyRest(r, d->i_qt_description);
    d->i_qt_version = r.Get2();
    d->i_qt_revision_level = r.Get2();
    d->i_qt_vendor = r.Get4();
    d->i_channelcount = r.Get2();
    d->i_samplesize = r.Get2();
    d->i_predefined = r.Get2();
    d->i_reserved3 = r.Get2();
    d->i_sampleratehi = r.Get2();
    d->i_sampleratelo = r.Get2();
    int childrenAt = 28;
    if (d->i_qt_version == 1 && r.Remaining() >= 16) {
        d->i_sample_per_packet = r.Get4();
        d->i_bytes_per_packet = r.Get4();
        d->i_bytes_per_frame = r.Get4();
        d->i_bytes_per_sample = r.Get4();
        MP4_LOG(stream, ELOG_LEVEL_DEBUG,
                "read box: \"soun\" qt3+ sample/packet=%d bytes/packet=%d bytes/frame=%d bytes/sample=%d",
                static_cast<int>(d->i_sample_per_packet), static_cast<int>(d->i_bytes_per_packet),
                static_cast<int>(d->i_bytes_per_frame), static_cast<int>(d->i_bytes_per_sample));
        childrenAt = 44;
    } else if (d->i_qt_version == 2 && r.Remaining() >= 36) {
        d->i_sample_per_packet = r.Get4();
        const uint64_t bits = r.Get8();
        double rate;
        static_assert(sizeof(rate) == sizeof(bits), "IEEE 754 double");
        memcpy(&rate, &bits, sizeof(rate));
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: %f Hz", rate);
        // A rate the integer types cannot hold gives 0 rather than an undefined conversion.
        const int64_t whole = rate >= 0 && rate < 9.0e18 ? static_cast<int64_t>(rate) : 0;
        d->i_sampleratehi = static_cast<uint16_t>(whole % 65536);
        d->i_sampleratelo = static_cast<uint16_t>(whole / 65536);
        d->i_channelcount = static_cast<uint16_t>(r.Get4());
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"soun\" V2");
        childrenAt = 64;
    } else {
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"soun\" mp4 or qt1/2 (rest=%lld)",
                static_cast<long long>(r.Remaining()));
    }
    stream->Seek(box->i_pos + MP4_BoxHeaderSize(box) + childrenAt);
    if (box->i_type == MP4_FOURCC('d', 'r', 'm', 's'))
        MP4_LOG(stream, ELOG_LEVEL_ERROR, "drms_alloc() failed");
    if (box->i_type == MP4_FOURCC('s', 'a', 'm', 'r') || box->i_type == MP4_FOURCC('s', 'a', 'w', 'b'))
        d->i_channelcount = 1;
    MP4_ReadBoxContainerRaw(stream, box);
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"soun\" in stsd channel %d sample size %d sample rate %f",
            d->i_channelcount, d->i_samplesize, d->i_sampleratehi + d->i_sampleratelo / 65536.0);
    return 1;
}

void MP4_FreeBox_sample_soun(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_sample_soun>(box);
    Mp4FreeTables(&d->p_qt_description);
}

int MP4_ReadBox_sample_mp4s(StreamBase *stream, MP4_Box_s *box)
{
    if (!stream)
        return 0;
    stream->Seek(box->i_pos + MP4_BoxHeaderSize(box) + 8);
    MP4_ReadBoxContainerRaw(stream, box);
    return 1;
}

int MP4_ReadBox_sample_text(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_sample_text)
    d->i_reserved1 = r.Get4();
    d->i_reserved2 = r.Get2();
    d->i_data_reference_index = r.Get2();
    d->i_display_flags = r.Get4();
    const int32_t justification = static_cast<int32_t>(r.Get4());
    switch (justification) {
        case 1:
            d->i_justification_horizontal = d->i_justification_vertical = 1;
            break;
        case -1:
            d->i_justification_horizontal = d->i_justification_vertical = -1;
            break;
        case -2:
            d->i_justification_horizontal = d->i_justification_vertical = 0;
            break;
        default:
            d->i_justification_horizontal = 1;
            d->i_justification_vertical = -1;
            break;
    }
    for (int i = 0; i < 3; ++i)
        d->i_background_color[i] = r.Get2();
    d->i_background_color[3] = 0;
    d->i_text_box_top = r.Get2();
    d->i_text_box_left = r.Get2();
    d->i_text_box_bottom = r.Get2();
    d->i_text_box_right = r.Get2();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"text\" in stsd text");
    return 1;
}

int MP4_ReadBox_sample_tx3g(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_sample_text)
    d->i_reserved1 = r.Get4();
    d->i_reserved2 = r.Get2();
    d->i_data_reference_index = r.Get2();
    d->i_display_flags = r.Get4();
    d->i_justification_horizontal = static_cast<int8_t>(r.Get1());
    d->i_justification_vertical = static_cast<int8_t>(r.Get1());
    for (uint16_t &v : d->i_background_color)
        v = r.Get1();
    d->i_text_box_top = r.Get2();
    d->i_text_box_left = r.Get2();
    d->i_text_box_bottom = r.Get2();
    d->i_text_box_right = r.Get2();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"tx3g\" in stsd text");
    return 1;
}

int MP4_ReadBox_avcC(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_avcC)
    d->p_avcC = LibMp4SampleEntries_::CopyRest(r, d->i_avcC);
    d->i_version = r.Get1();
    d->i_profile = r.Get1();
    d->i_profile_compatibility = r.Get1();
    d->i_level = r.Get1();
    const uint8_t b = r.Get1();
    d->i_length_size = (b & 3) + 1;
    d->i_reserved1 = b >> 2;
    const uint8_t c = r.Get1();
    d->i_reserved2 = c >> 5;
    d->i_sps = c & 0x1F;
    if (!LibMp4SampleEntries_::ReadParameterSets(r, d->i_sps, d->i_sps_length, d->sps))
        return 0;
    d->i_pps = r.Get1();
    if (!LibMp4SampleEntries_::ReadParameterSets(r, d->i_pps, d->i_pps_length, d->pps))
        return 0;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG,
            "read box: \"avcC\" version=%d profile=0x%x level=0x%x length size=%d sps=%d pps=%d",
            d->i_version, d->i_profile, d->i_level, d->i_length_size, d->i_sps, d->i_pps);
    for (int i = 0; i < d->i_sps; ++i)
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "         - sps[%d] length=%d", i, d->i_sps_length[i]);
    for (int i = 0; i < d->i_pps; ++i)
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "         - pps[%d] length=%d", i, d->i_pps_length[i]);
    return 1;
}

void MP4_FreeBox_avcC(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_avcC>(box);
    for (int i = 0; d->sps && i < d->i_sps; ++i)
        free(d->sps[i]);
    for (int i = 0; d->pps && i < d->i_pps; ++i)
        free(d->pps[i]);
    free(d->sps);
    free(d->pps);
    free(d->i_sps_length);
    free(d->i_pps_length);
    free(d->p_avcC);
    d->sps = d->pps = nullptr;
    d->i_sps_length = d->i_pps_length = nullptr;
    d->p_avcC = nullptr;
}

int MP4_ReadBox_esds(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_esds)
    r.GetFullHeader(d->i_version, d->i_flags);
    uint8_t tag = r.Get1();
    if (tag == 0x03) {
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "found esds MPEG4ESDescr (%dBytes)",
                LibMp4SampleEntries_::DescriptorLength(r));
        d->i_ES_ID = r.Get2();
        const uint8_t flags = r.Get1();
        d->b_stream_dependence = (flags >> 7) & 1;
        d->b_url = (flags >> 6) & 1;
        d->b_OCRstream = (flags >> 5) & 1;
        d->i_stream_priority = flags & 0x1F;
        if (d->b_stream_dependence)
            d->i_depend_on_ES_ID = r.Get2();
        if (d->b_url) {
            const uint8_t length = r.Get1();
            uint8_t *url = static_cast<uint8_t *>(malloc(length + 1u));
            if (url) {
                r.CopyBytes(url, length);
                url[length] = '\0';
            } else {
                r.Skip(length);
            }
            d->psz_URL = reinterpret_cast<char *>(url);
        }
        if (d->b_OCRstream)
            d->i_OCR_ES_ID = r.Get2();
        tag = r.Get1();
    }
    if (tag != 0x04)
        return 1;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "found esds MP4DecConfigDescr (%dBytes)",
            LibMp4SampleEntries_::DescriptorLength(r));
    MP4_DecoderConfig *config = static_cast<MP4_DecoderConfig *>(calloc(1, sizeof(MP4_DecoderConfig)));
    if (!config)
        return 0;
    d->p_decConfigDescr = config;
    config->i_objectTypeIndication = r.Get1();
    const uint8_t f = r.Get1();
    config->i_streamType = f >> 2;
    config->b_upStream = (f >> 1) & 1;
    config->i_buffer_sizeDB = static_cast<int>(r.Get3());
    config->i_max_bitrate = static_cast<int>(r.Get4());
    config->i_avg_bitrate = static_cast<int>(r.Get4());
    tag = r.Get1();
    if (tag != 0x05)
        return 1;
    const int length = LibMp4SampleEntries_::DescriptorLength(r);
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "found esds MP4DecSpecificDescr (%dBytes)", length);
    if (length > r.Remaining())
        return 0;
    config->p_decoder_specific_info = LibMp4SampleEntries_::CopyBlock(r, length);
    if (!config->p_decoder_specific_info)
        return 0;
    config->i_decoder_specific_info_len = length;
    return 1;
}

void MP4_FreeBox_esds(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_esds>(box);
    free(d->psz_URL);
    d->psz_URL = nullptr;
    if (d->p_decConfigDescr) {
        free(d->p_decConfigDescr->p_decoder_specific_info);
        free(d->p_decConfigDescr);
        d->p_decConfigDescr = nullptr;
    }
}

int MP4_ReadBox_dac3(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_dac3)
    const uint32_t v = r.Get3();
    d->i_fscod = (v >> 22) & 0x3;
    d->i_bsid = (v >> 17) & 0x1F;
    d->i_bsmod = (v >> 14) & 0x7;
    d->i_acmod = (v >> 11) & 0x7;
    d->i_lfeon = (v >> 10) & 0x1;
    d->i_bitrate_code = (v >> 5) & 0x1F;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG,
            "read box: \"dac3\" fscod=0x%x bsid=0x%x bsmod=0x%x acmod=0x%x lfeon=0x%x bitrate_code=0x%x",
            d->i_fscod, d->i_bsid, d->i_bsmod, d->i_acmod, d->i_lfeon, d->i_bitrate_code);
    return 1;
}

int MP4_ReadBox_enda(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_enda)
    d->i_little_endian = r.Get2();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"enda\" little_endian=%d", d->i_little_endian);
    return 1;
}

int MP4_ReadBox_frma(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_frma)
    d->i_type = r.Get4();
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"frma\" i_type:%4.4s", MP4_FourccText(d->i_type).text);
    return 1;
}

int MP4_ReadBox_Binary(StreamBase *stream, MP4_Box_s *box)
{
    MP4_READER_BEGIN(MP4_BoxData_Binary)
    int length = 0;
    d->p_blob = LibMp4SampleEntries_::CopyRest(r, length);
    d->i_blob = d->p_blob ? static_cast<uint32_t>(length) : 0;
    if (r.Remaining() > 0)
        r.Skip(r.Remaining());
    return 1;
}

void MP4_FreeBox_Binary(MP4_Box_s *box)
{
    auto *d = MP4_BoxData<MP4_BoxData_Binary>(box);
    free(d->p_blob);
    d->p_blob = nullptr;
    d->i_blob = 0;
}
