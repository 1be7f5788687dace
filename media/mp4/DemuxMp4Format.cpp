// The stream format of an MP4 track from the sample entry of a chunk: codec, audio or video
// parameters, the decoder's configuration (extra data), with the QuickTime sound-entry
// fix-ups, the MPEG-4 object types and the frame rate measured from the decoding times.
#include <algorithm>
#include <cstring>

#include "media/ESOut.h"
#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/mp4/DemuxMp4.h"
#include "media/mp4/LibMp4.h"

namespace DemuxMp4Format_ {

// Builds a four-character code as a compile-time constant, so the codes can serve as case labels;
// undefined again at the end of the file.
#define FC(a, b, c, d) MP4_FOURCC(a, b, c, d)

// Types made of the letters 'm' and 's' and a 16-bit number instead of four letters, so FC is no
// help in writing them.
const uint32_t kMsWave0002 = 0x6D730002;
const uint32_t kMsWave0011 = 0x6D730011;
const uint32_t kMsWave0055 = 0x6D730055;
const uint32_t kMsWave2000 = 0x6D732000;

// ATSC A/52 bit rates in kbit/s by frmsizecod / 2.
const int kAc3Bitrates[19] = {32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                              192, 224, 256, 320, 384, 448, 512, 576, 640};

// Lets the long type lists below stand in an if chain, where the branches also depend on whether
// an esds was found and so cannot be a switch.
bool OneOf(uint32_t type, std::initializer_list<uint32_t> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Euclid's algorithm. Gcd(a, 0) is a and Gcd(0, 0) is 0, so a caller must test the result before
// dividing by it.
uint64_t Gcd(uint64_t a, uint64_t b)
{
    while (b) {
        const uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// num/den reduced; when a part still exceeds `max`, the best continued-fraction approximation
// whose parts stay within it.
void ReduceRational(uint64_t num, uint64_t den, uint64_t max, int &outNum, int &outDen)
{
    const uint64_t g = Gcd(num, den);
    if (g) {
        num /= g;
        den /= g;
    }
    // Small enough after reduction: the result is exact. 9000000/360000 has the divisor 360000 and
    // leaves here as 25/1.
    if (num <= max && den <= max) {
        outNum = static_cast<int>(num);
        outDen = static_cast<int>(den);
        return;
    }
    // h1/k1 is the latest convergent and h2/k2 the one before it. The seeds 1/0 and 0/1 make the
    // first round yield a/1, the whole part of the fraction.
    uint64_t h1 = 1, h2 = 0, k1 = 0, k2 = 1;
    uint64_t x = num, y = den;
    while (y) {
        const uint64_t a = x / y;
        // The quotient and the previous numerator can together exceed 64 bits, so the product is
        // formed in 128 bits and compared with `max` before it is narrowed.
        const unsigned __int128 h = static_cast<unsigned __int128>(a) * h1 + h2;
        const unsigned __int128 k = static_cast<unsigned __int128>(a) * k1 + k2;
        if (h > max || k > max) {
            // The largest semiconvergent within the bounds, if closer than the last convergent.
            uint64_t step = UINT64_MAX;
            // The largest multiplier that keeps both parts within `max`. For 65537/65536 and 65535
            // the last convergent is 1/1 and the next quotient 65536 is too large; step becomes
            // 65534, giving 65535/65534, which is closer than 1/1 and is taken.
            if (h1)
                step = std::min(step, (max - h2) / h1);
            if (k1)
                step = std::min(step, (max - k2) / k1);
            const uint64_t hs = step * h1 + h2;
            const uint64_t ks = step * k1 + k2;
            const long double target = static_cast<long double>(num) / den;
            if (ks && k1 &&
                std::abs(static_cast<long double>(hs) / ks - target) <
                    std::abs(static_cast<long double>(h1) / k1 - target)) {
                h1 = hs;
                k1 = ks;
            }
            break;
        }
        h2 = h1;
        h1 = static_cast<uint64_t>(h);
        k2 = k1;
        k1 = static_cast<uint64_t>(k);
        // The same remainder step as in Gcd: each quotient is the next term of the continued
        // fraction, and a remainder of 0 means the fraction was reached exactly.
        const uint64_t r = x % y;
        x = y;
        y = r;
    }
    outNum = static_cast<int>(h1);
    outDen = static_cast<int>(k1);
}

}  // namespace DemuxMp4Format_

// Reads m_info, so it works inside the class's methods but not in the free helpers above.
#define DEMUXMP4FORMAT_LOG(level, ...) EngineLogLine(m_info, level, "src/DemuxMp4", __LINE__, __VA_ARGS__)

// Needs the track's kind and its finished chunk and sample index. Besides filling track->fmt it
// stores the entry in p_sample and may correct i_sample_size, i_timescale and the sound record in
// the box tree, which the position, size and step methods read afterwards. TrackGotoChunkSample
// calls it again when playback enters a chunk with another sample description. The output handed
// back belongs to the caller and is null after a failure.
int DemuxMp4::TrackCreateES(Mp4Track *track, uint32_t chunk, ESOut **output)
{
    if (output)
        *output = nullptr;
    // Description indexes count from 1, so 0 can stand for "none", here also for a chunk beyond
    // the table. The box path below counts from 0, hence index - 1.
    const uint32_t index = chunk < track->i_chunk_count ? track->chunk[chunk].i_sample_description_index : 0;
    if (!index) {
        DEMUXMP4FORMAT_LOG(ELOG_LEVEL_WARNING, "invalid SampleEntry index (track[Id 0x%x])",
                           track->i_track_ID);
        return MP4_MISSING_BOX;
    }
    MP4_Box_s *entry = MP4_BoxGet(track->p_stsd, "[%u]", index - 1);
    // The record must be the one the track's kind reads: a sound record where a video one is
    // expected (or the reverse) would be read past its end.
    const MP4_EntryKind entryKind = MP4_SampleEntryKind(entry);
    const bool video = track->fmt.kind == ES_KIND_VIDEO;
    if (!entry || !entry->data || entryKind != (video ? MP4_ENTRY_VIDEO : MP4_ENTRY_SOUND)) {
        DEMUXMP4FORMAT_LOG(ELOG_LEVEL_WARNING, "cannot find SampleEntry (track[Id 0x%x])", track->i_track_ID);
        return MP4_MISSING_BOX;
    }
    // Kept for SoundEntry, through which the index methods find the packet layout of the
    // description now in use.
    track->p_sample = entry;
    uint32_t type = entry->i_type;
    // A protected entry has a wrapper type of its own; sinf/frma names the format underneath, and
    // the codec choice below has to work from that one.
    if (const auto *frma = MP4_BoxData<MP4_BoxData_frma>(MP4_BoxGet(entry, "sinf/frma"))) {
        DEMUXMP4FORMAT_LOG(ELOG_LEVEL_WARNING, "Original Format Box: %4.4s",
                           MP4_FourccText(frma->i_type).text);
        type = frma->i_type;
    }
    const MP4_BoxData_enda *enda = MP4_BoxData<MP4_BoxData_enda>(MP4_BoxGet(entry, "wave/enda"));
    // QuickTime files may put the byte-order box inside 'wave' or directly in the entry. Without
    // one the samples count as big-endian.
    if (!enda)
        enda = MP4_BoxData<MP4_BoxData_enda>(MP4_BoxGet(entry, "enda"));
    const bool littleEndian = enda && enda->i_little_endian == 1;

    ESFormat &fmt = track->fmt;
    const int kind = fmt.kind;
    const unsigned int original = fmt.originalFourcc;
    // The kind and the original code live inside the structure being initialised, so both are read
    // out first; the code is written back afterwards.
    fmt.Init(kind);
    fmt.originalFourcc = original;

    if (!video) {
        // Not const: the corrections below are written into the box tree and outlive this call. A
        // repeated call for the same entry finds the corrected values and comes to the same
        // layout.
        auto *sound = MP4_BoxData<MP4_BoxData_sample_soun>(entry);
        const uint32_t fixed = track->i_sample_size;
        if ((fixed == 1 || fixed == 2) && sound->i_qt_version == 0) {
            const uint32_t channels = sound->i_channelcount;
            // Compressed QuickTime sound stored with a sample size of 1 or 2: its packet layout.
            auto packets = [&](uint32_t samplesPerPacket, uint32_t bytesPerPacket) {
                // A packet holds the given bytes for each channel. Stereo 'ima4' has 64 samples
                // per packet and 34 × 2 = 68 bytes per frame, so MP4_TrackSampleSize makes a chunk
                // of 6400 samples 6400 / 64 × 68 = 6800 bytes. Version 1 is what makes the index
                // methods use these fields.
                sound->i_qt_version = 1;
                sound->i_sample_per_packet = samplesPerPacket;
                sound->i_bytes_per_packet = bytesPerPacket;
                sound->i_bytes_per_frame = bytesPerPacket * channels;
                sound->i_bytes_per_sample = 2;
            };
            switch (type) {
                case FC('i', 'm', 'a', '4'):
                    packets(64, 34);
                    break;
                case FC('M', 'A', 'C', '3'):
                    packets(6, 2);
                    break;
                case FC('M', 'A', 'C', '6'):
                    packets(12, 2);
                    break;
                case FC('a', 'l', 'a', 'w'):
                case FC('u', 'l', 'a', 'w'):
                    // One byte per channel, so a sample across all channels takes as many bytes as
                    // there are channels. The version stays 0 and positions follow from this size.
                    sound->i_samplesize = 8;
                    track->i_sample_size = channels;
                    break;
                case FC('N', 'O', 'N', 'E'):
                case FC('r', 'a', 'w', ' '):
                case FC('t', 'w', 'o', 's'):
                case FC('s', 'o', 'w', 't'):
                    // Replaces the nominal 1 or 2 by the bytes of one sample across all channels,
                    // with bits rounded up to whole bytes: 16-bit stereo gives 2 × (23 / 8) = 4.
                    // Positions inside a chunk are multiples of this number.
                    track->i_sample_size = channels * ((sound->i_samplesize + 7u) / 8);
                    break;
                default:
                    break;
            }
        } else if ((fixed == 1 || fixed == 2) && sound->i_qt_version == 1 &&
                   sound->i_sample_per_packet == 0) {
            // A version 1 record without a packet length describes no packets. As version 0 it is
            // read by the fixed sample size, and it passes the check for invalid packet values
            // further down.
            sound->i_qt_version = 0;
        } else if (sound->i_qt_version == 1) {
            // For these types the sizes in 'stsz' count, not the packet fields. Version 0 is how
            // MP4_TrackGetPos, MP4_TrackSampleSize and MP4_TrackNextSample are told so.
            if ((type == FC('.', 'm', 'p', '3') || type == DemuxMp4Format_::kMsWave0055) && fixed > 1)
                sound->i_qt_version = 0;
            else if (DemuxMp4Format_::OneOf(type, {FC('a', 'c', '-', '3'), FC('e', 'c', '-', '3'),
                                                   DemuxMp4Format_::kMsWave2000}))
                sound->i_qt_version = 0;
        }
        fmt.audio.channels = static_cast<quint8>(sound->i_channelcount);
        fmt.audio.rate = sound->i_sampleratehi;
        // The rate of uncompressed sound, such as 2 × 44100 × 16 = 1411200 bits per second. It
        // stands unless the AC-3 case below replaces it.
        fmt.bitrate = sound->i_channelcount * sound->i_sampleratehi * sound->i_samplesize;
        fmt.audio.bitsPerSample = sound->i_samplesize;
        // With a fixed sample size, version 1 positions are computed from the packet length, so 0
        // leaves nothing to compute with and the track is refused. Tracks with a size for each
        // sample don't need it.
        if (track->i_sample_size && sound->i_qt_version == 1 && sound->i_sample_per_packet == 0) {
            DEMUXMP4FORMAT_LOG(ELOG_LEVEL_ERROR, "Invalid sample per packet value for qt_version 1");
            return DEMUX_NO_MODULE;
        }
    } else {
        const auto *picture = MP4_BoxData<MP4_BoxData_sample_vide>(entry);
        int width = picture->i_width;
        int height = picture->i_height;
        // An entry that leaves out its picture size takes the display size of the track.
        if (width == 0 || height == 0) {
            width = track->i_width;
            height = track->i_height;
        }
        fmt.video.width = width;
        fmt.video.height = height;
        fmt.video.bitsPerPixel = picture->i_depth;
        // A display width unlike the coded one means the pixels are not square. For 720×576 shown
        // as 1024×576 the aspect is 1024 × 432000 / 576 = 768000 and the pixel ratio
        // 589824:414720, which is 64:45. The aspect product is 64-bit because widths from 4972 up
        // would overflow an int.
        if (track->i_width > 0 && track->i_height > 0 && track->i_width != width) {
            fmt.video.aspect = static_cast<int>(int64_t(track->i_width) * 432000 / track->i_height);
            fmt.video.sarNum = track->i_width * height;
            fmt.video.sarDen = width * track->i_height;
        }
        fmt.video.visibleWidth = width;
        fmt.video.visibleHeight = height;
        TrackGetESSampleRate(track, fmt, index, chunk);
    }

    // Gives the codec that goes with the entry's type. It is a first choice: a decoder
    // configuration found in 'esds' below overrides it.
    switch (type) {
        case FC('.', 'm', 'p', '3'):
        case DemuxMp4Format_::kMsWave0055:
            fmt.codec = FC('m', 'p', 'g', 'a');
            break;
        case FC('N', 'O', 'N', 'E'):
        case FC('r', 'a', 'w', ' '): {
            const int bits = fmt.audio.bitsPerSample;
            // Widths from 1 to 8 bits are sent as unsigned bytes, and every other value, 0
            // included, as 'twos'.
            fmt.codec = bits >= 1 && bits <= 8 ? FC('u', '8', ' ', ' ') : FC('t', 'w', 'o', 's');
            const auto *sound = MP4_BoxData<MP4_BoxData_sample_soun>(entry);
            // In raw sound one sample is one tick, so the time scale and the sample rate have to
            // agree or the times drift from the sound. The entry's rate wins; if it is 0 the time
            // scale serves as the rate. Changing i_timescale affects every later time computed for
            // this track.
            if (sound->i_sampleratehi != track->i_timescale) {
                DEMUXMP4FORMAT_LOG(
                    ELOG_LEVEL_WARNING,
                    "i_timescale (%lld) != i_sampleratehi (%u), making both equal (report any problem).",
                    static_cast<long long>(track->i_timescale), sound->i_sampleratehi);
                if (sound->i_sampleratehi)
                    track->i_timescale = sound->i_sampleratehi;
                else
                    fmt.audio.rate = static_cast<int>(track->i_timescale);
            }
            break;
        }
        case FC('a', 'c', '-', '3'):
            fmt.codec = FC('a', '5', '2', ' ');
            // This box replaces what the entry said: channel count and width are cleared and the
            // bit rate comes from the table. Code 14 gives 384 × 1000 = 384000; codes above 18 lie
            // outside the table and give 0.
            if (const auto *dac3 = MP4_BoxData<MP4_BoxData_dac3>(MP4_BoxGet(entry, "dac3"))) {
                fmt.audio.channels = 0;
                fmt.audio.bitsPerSample = 0;
                fmt.bitrate = dac3->i_bitrate_code <= 18
                                  ? DemuxMp4Format_::kAc3Bitrates[dac3->i_bitrate_code] * 1000
                                  : 0;
            }
            break;
        case FC('e', 'c', '-', '3'):
            fmt.codec = FC('e', 'a', 'c', '3');
            break;
        case FC('f', 'l', '3', '2'):
            fmt.codec = littleEndian ? FC('f', '3', '2', 'l') : FC('f', '3', '2', 'b');
            break;
        case FC('f', 'l', '6', '4'):
            fmt.codec = littleEndian ? FC('f', '6', '4', 'l') : FC('f', '6', '4', 'b');
            break;
        case FC('i', 'n', '2', '4'):
            // The little-endian form has the same letters in reverse order.
            fmt.codec = littleEndian ? FC('4', '2', 'n', 'i') : FC('i', 'n', '2', '4');
            break;
        case FC('s', '2', '6', '3'):
            fmt.codec = FC('h', '2', '6', '3');
            break;
        case FC('t', 'e', 'x', 't'):
        case FC('t', 'x', '3', 'g'):
            fmt.codec = FC('s', 'u', 'b', 't');
            break;
        case FC('y', 'u', 'v', '2'):
            fmt.codec = FC('Y', 'U', 'Y', '2');
            break;
        case FC('y', 'v', '1', '2'):
            fmt.codec = FC('Y', 'V', '1', '2');
            break;
        default:
            // Types that need no renaming, such as 'avc1', go through unchanged.
            fmt.codec = type;
            break;
    }

    MP4_Box_s *esdsBox = MP4_BoxGet(entry, "esds");
    // QuickTime sound keeps this box inside 'wave'.
    if (!esdsBox)
        esdsBox = MP4_BoxGet(entry, "wave/esds");
    const auto *esds = MP4_BoxData<MP4_BoxData_esds>(esdsBox);
    // First in the chain on purpose: when a decoder configuration exists, both the codec and the
    // extra data come from it and the type-specific branches after it are not tried.
    if (esds && esds->p_decConfigDescr) {
        const MP4_DecoderConfig *config = esds->p_decConfigDescr;
        const uint8_t object = config->i_objectTypeIndication;
        const uint8_t *dsi = config->p_decoder_specific_info;
        const int dsiLength = config->i_decoder_specific_info_len;
        if (object == 0x20) {
            fmt.codec = FC('m', 'p', '4', 'v');
        } else if (object == 0x40) {
            // MPEG-4 audio packs the object type into the first five bits, where 31 means that six
            // more bits are added to 32. 0xF8 followed by 0x80 to 0x9F reads as 31, then 000100,
            // so 32 + 4 = 36, which is ALS.
            const bool als = dsiLength >= 2 && dsi[0] == 0xF8 && dsi[1] >= 0x80 && dsi[1] <= 0x9F;
            fmt.codec = als ? FC('a', 'l', 's', ' ') : FC('m', 'p', '4', 'a');
        } else if ((object >= 0x60 && object <= 0x65) || object == 0x6A) {
            fmt.codec = FC('m', 'p', 'g', 'v');
        } else if (object >= 0x66 && object <= 0x68) {
            fmt.codec = FC('m', 'p', '4', 'a');
        } else if (object == 0x69 || object == 0x6B) {
            fmt.codec = FC('m', 'p', 'g', 'a');
        } else if (object == 0x6C) {
            fmt.codec = FC('j', 'p', 'e', 'g');
        } else if (object == 0x6D) {
            fmt.codec = FC('p', 'n', 'g', ' ');
        } else if (object == 0x6E) {
            fmt.codec = FC('M', 'J', '2', 'C');
        } else if (object == 0xA3) {
            fmt.codec = FC('W', 'V', 'C', '1');
        } else if (object == 0xE1) {
            // On a video track this value changes nothing and the codec chosen from the type
            // stays.
            if (!video)
                fmt.codec = FC('Q', 'c', 'l', 'p');
        } else {
            DEMUXMP4FORMAT_LOG(ELOG_LEVEL_ERROR, "unknown objectTypeIndication(0x%x) (Track[ID 0x%x])",
                               object, track->i_track_ID);
        }
        if (dsiLength > 0)
            fmt.SetExtra(dsi, dsiLength);
    } else if (DemuxMp4Format_::OneOf(type,
                                      {FC('3', 'I', 'V', '1'), FC('S', 'V', 'Q', '1'), FC('S', 'V', 'Q', '3'),
                                       FC('V', 'P', '3', '1'), FC('Z', 'y', 'G', 'o')})) {
        const auto *picture = MP4_BoxData<MP4_BoxData_sample_vide>(entry);
        // The branch is entered by type alone, so a sound track may arrive here. Its record has no
        // image description, hence the test before the pointer is used.
        if (video)
            fmt.SetExtra(picture->p_qt_image_description, picture->i_qt_image_description);
    } else if (DemuxMp4Format_::OneOf(
                   type, {FC('A', 'V', 'm', 'p'), FC('h', 'd', 'v', '1'), FC('h', 'd', 'v', '2'),
                          FC('h', 'd', 'v', '3'), FC('h', 'd', 'v', '5'), FC('m', 'x', '3', 'n'),
                          FC('m', 'x', '3', 'p'), FC('m', 'x', '4', 'n'), FC('m', 'x', '4', 'p'),
                          FC('m', 'x', '5', 'n'), FC('m', 'x', '5', 'p'), FC('x', 'd', 'v', '2')})) {
        fmt.codec = FC('m', 'p', 'g', 'v');
    } else if (DemuxMp4Format_::OneOf(type, {FC('Q', 'D', 'M', '2'), FC('Q', 'D', 'M', 'C'),
                                             FC('a', 'l', 'a', 'c'), FC('s', 'a', 'm', 'r')})) {
        const auto *sound = MP4_BoxData<MP4_BoxData_sample_soun>(entry);
        if (!video)
            fmt.SetExtra(sound->p_qt_description, sound->i_qt_description);
    } else if (DemuxMp4Format_::OneOf(type, {FC('Q', 'c', 'l', 'p'), DemuxMp4Format_::kMsWave0002,
                                             DemuxMp4Format_::kMsWave0011})) {
        // A block alignment of 2 or more switches the index methods from whole chunks to single
        // packets: MP4_TrackGetPos, MP4_TrackSampleSize and MP4_TrackNextSample all test it.
        if (!video)
            fmt.audio.blockAlign =
                static_cast<int>(MP4_BoxData<MP4_BoxData_sample_soun>(entry)->i_bytes_per_frame);
    } else if (type == FC('a', 'v', 'c', '1')) {
        // The length is passed as 0 when the box holds no data, so a null pointer does not travel
        // with a nonzero length.
        if (const auto *avcC = MP4_BoxData<MP4_BoxData_avcC>(MP4_BoxGet(entry, "avcC")))
            fmt.SetExtra(avcC->p_avcC, avcC->p_avcC ? avcC->i_avcC : 0);
    } else if (type == FC('h', 'e', 'v', '1') || type == FC('h', 'v', 'c', '1')) {
        const auto *hvcC = MP4_BoxData<MP4_BoxData_Binary>(MP4_BoxGet(entry, "hvcC"));
        // The codec is renamed to 'hevc' only together with its configuration. Without it the
        // entry's own type stays, the journal gets a line and the call goes on.
        if (hvcC && hvcC->i_blob) {
            fmt.SetExtra(hvcC->p_blob, static_cast<int>(hvcC->i_blob));
            fmt.codec = FC('h', 'e', 'v', 'c');
        } else {
            DEMUXMP4FORMAT_LOG(ELOG_LEVEL_ERROR, "missing hvcC");
        }
    }

    // Without `output` the call just describes the stream. With it, an output whose decoder cannot
    // be created is deleted here, while the changes already made to the track remain.
    if (output) {
        ESOut *es = new ESOut(m_info, true);
        if (es->CreateDecoder(fmt) != 0) {
            delete es;
            return DEMUX_NO_MODULE;
        }
        *output = es;
    }
    return DEMUX_SUCCESS;
}

// Frame rate as intervals over time: (samples - 1) × time scale / (last - first decoding time).
// With 301 pictures of 1001 units at 30000 per second that is 300 × 30000 / 300300, reduced to
// 30000/1001. TrackCreateSamplesIndex must have filled the chunks' times. The result stays 0/0
// when nothing can be measured.
void DemuxMp4::TrackGetESSampleRate(const Mp4Track *track, ESFormat &format, uint32_t sampleDescription,
                                    uint32_t chunk)
{
    format.video.frameRate = 0;
    format.video.frameRateBase = 0;
    if (!track->i_chunk_count || chunk >= track->i_chunk_count)
        return;
    // Measures over the unbroken run of chunks around `chunk` that share its description; pictures
    // of another format may have another rate.
    uint32_t first = chunk;
    while (first > 0 && track->chunk[first - 1].i_sample_description_index == sampleDescription)
        --first;
    uint32_t last = chunk;
    while (last + 1 < track->i_chunk_count &&
           track->chunk[last + 1].i_sample_description_index == sampleDescription)
        ++last;
    uint64_t samples = 0;
    for (uint32_t c = first; c <= last; ++c)
        samples += track->chunk[c].i_sample_count;
    const uint64_t from = track->chunk[first].i_first_dts;
    const uint64_t to = track->chunk[last].i_last_dts;
    // The last time is the start of the last sample, not its end, so n samples span n - 1
    // intervals. A lone sample or equal times would leave nothing to divide by.
    if (samples > 1 && from < to) {
        const unsigned __int128 num = static_cast<unsigned __int128>(samples - 1) * track->i_timescale;
        // Rates from sane files fit 64 bits; a corrupt one is only approximated.
        const uint64_t n = num > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(num);
        DemuxMp4Format_::ReduceRational(n, to - from, 65535, format.video.frameRate,
                                        format.video.frameRateBase);
    }
}

#undef FC
