/*
 * Plays an AVI file from a seekable stream: Open parses the RIFF tree, gives the tracks their
 * decoders and loads the index. After that each Demux call moves m_time on by one frame and sends
 * the chunks that bring the tracks up to it, lowest file position first. The shared state is the
 * cursor of a track, i_idxposc and i_idxposb: AVI_GetPTS turns it into a time, Demux advances it
 * and AVI_TrackSeek moves it. Where the index ends, Demux scans the media data and extends it. At
 * the end of the data EndOfStream holds back DEMUX_EOF until the video has been shown.
 */
#include "media/avi/DemuxAVI.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/DecoderBase.h"
#include "media/DecoderUtils.h"
#include "media/ESOut.h"
#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/access/AccessBase.h"
#include "media/access/StreamBase.h"

namespace DemuxAVI_ {

#define FCC(a, b, c, d) AVI_FOURCC(a, b, c, d)

// The answer of AVI_FourccGetCodec for a code it does not know.
const uint32_t kUndf = FCC('u', 'n', 'd', 'f');

// The decoder's name of a track's sound: raw PCM by its sample size, mu-law by the name the
// decoders know; other codes are the decoders' own already.
uint32_t DecoderAudioCodec(uint32_t codec, int bitsPerSample)
{
    if (DecoderUtils::IsPcmFourcc(codec))
        return DecoderUtils::PcmFourcc(codec, bitsPerSample);
    if (codec == FCC('m', 'l', 'a', 'w'))
        return FCC('u', 'l', 'a', 'w');
    return codec;
}

// A track whose time lags the demux time by less than this still takes part (µs).
const int64_t kLateUs = -25000;

// RIFF pads a chunk of odd length with one byte, so 7 bytes take up 8 in the file while 8 stay 8.
int64_t Even(int64_t x)
{
    return x + (x & 1);
}

// One row of the table that leads from the wFormatTag of a WAVE header to a codec code.
struct AudioCodec
{
    uint16_t tag;
    uint32_t codec;
};

// A tag stands here once, so the order of the rows does not matter. Several tags may share a
// codec: 0x0050 and 0x0055 both give 'mpga'.
const AudioCodec kAudioCodecs[] = {
    {0x0001, FCC('a', 'r', 'a', 'w')},
    {0x0002, 0x6D730002},
    {0x0003, FCC('a', 'f', 'l', 't')},
    {0x0006, FCC('a', 'l', 'a', 'w')},
    {0x0007, FCC('m', 'l', 'a', 'w')},
    {0x0011, 0x6D730011},
    {0x0022, 0x22000000},
    {0x0031, FCC('a', 'g', 's', 'm')},
    {0x0045, FCC('g', '7', '2', '6')},
    {0x0055, FCC('m', 'p', 'g', 'a')},
    {0x0050, FCC('m', 'p', 'g', 'a')},
    {0x2000, FCC('a', '5', '2', ' ')},
    {0x0160, FCC('w', 'm', 'a', '1')},
    {0x0161, FCC('w', 'm', 'a', '2')},
    {0x0162, FCC('w', 'm', 'a', 'p')},
    {0x0163, FCC('w', 'm', 'a', 'l')},
    {0x000A, FCC('w', 'm', 'a', 's')},
    {0x0061, 0x6D730061},
    {0x0062, 0x6D730062},
    {0x2001, FCC('d', 't', 's', ' ')},
    {0x0008, FCC('d', 't', 's', ' ')},
    {0x4143, FCC('m', 'p', '4', 'a')},
    {0x00FF, FCC('m', 'p', '4', 'a')},
    {0x706D, FCC('m', 'p', '4', 'a')},
    {0x566F, FCC('v', 'o', 'r', 'b')},
    {0x674F, FCC('v', 'o', 'r', '1')},
    {0x676F, FCC('v', 'o', '1', '+')},
    {0x6750, FCC('v', 'o', 'r', '2')},
    {0x6770, FCC('v', 'o', '2', '+')},
    {0x6751, FCC('v', 'o', 'r', '3')},
    {0x6771, FCC('v', 'o', '3', '+')},
    {0xA109, FCC('s', 'p', 'x', ' ')},
};

const char *Flag(uint32_t flags, uint32_t bit, const char *text)
{
    return (flags & bit) ? text : "";
}

// Null when the track has no ESOut or its decoder is not a DecoderBase; the callers test for that.
DecoderBase *Decoder(const avi_track_t &track)
{
    return track.p_es ? dynamic_cast<DecoderBase *>(track.p_es->GetDecoder()) : nullptr;
}

}  // namespace DemuxAVI_

// Has to be a macro, so that __LINE__ is the line of the call. It takes m_info from the scope and
// therefore works in members only.
#define DEMUXAVI_LOG(level, ...) EngineLogLine(m_info, level, "src/DemuxAVI", __LINE__, __VA_ARGS__)

DemuxAVI::DemuxAVI(GlobalInfoBase *info) : DemuxBase("DemuxAVI", info)
{
    RegModule();
}

DemuxAVI::~DemuxAVI()
{
    // avi_track_t is plain data and releases nothing by itself, so Close must free the indexes and
    // ESOuts before m_tracks goes.
    Close();
    UnregModule();
}

// Time in µs of position n, counted in chunks or blocks, or in bytes when i_samplesize is set. At
// rate 25 and scale 1, chunk 50 lies at 2000000; at rate 8000 and scale 1 with 2-byte samples,
// byte 16000 lies at 1000000. The product is taken in 128 bits because n * 1000000 * i_scale can
// exceed 64. A zero rate gives 0 instead of a division by zero.
int64_t DemuxAVI::AVI_GetDPTS(const avi_track_t *track, int64_t n)
{
    if (!track->i_rate)
        return 0;
    __int128 t = static_cast<__int128>(n) * 1000000 * track->i_scale / track->i_rate;
    if (track->i_samplesize)
        t /= track->i_samplesize;
    return static_cast<int64_t>(t);
}

// The inverse of AVI_GetDPTS for chunks, rounded down for positive times: at 25 chunks a second
// 1990000 µs gives 49, the chunk being shown at that moment.
int64_t DemuxAVI::AVI_PTSToChunk(const avi_track_t *track, int64_t t)
{
    if (!track->i_scale)
        return 0;
    return static_cast<int64_t>(static_cast<__int128>(t) * track->i_rate / track->i_scale / 1000000);
}

// Multiplies by the sample size last, so the result is a whole number of samples and a read cannot
// start in the middle of one. At rate 8000 with 2-byte samples, 1000100 µs gives 8000 samples and
// thus 16000 bytes.
int64_t DemuxAVI::AVI_PTSToByte(const avi_track_t *track, int64_t t)
{
    if (!track->i_scale || !track->i_samplesize)
        return 0;
    return static_cast<int64_t>(static_cast<__int128>(t) * track->i_rate / track->i_scale / 1000000) *
           track->i_samplesize;
}

// The time of the next data to send, read from the cursor. Byte-addressed tracks count the bytes
// before it, other sound counts blocks, as one chunk may hold several, and the rest counts chunks.
int64_t DemuxAVI::AVI_GetPTS(const avi_track_t *track)
{
    if (track->i_samplesize) {
        int64_t count = 0;
        if (track->i_idxposc < track->idx.i_size) {
            // Past the last entry the position is the end of the track, the bytes of the whole
            // index; an empty index leaves it at 0.
            count = track->idx.p_entry[track->i_idxposc].i_lengthtotal + track->i_idxposb;
        } else if (track->idx.i_size) {
            const avi_entry_t &last = track->idx.p_entry[track->idx.i_size - 1];
            count = last.i_lengthtotal + last.i_length;
        }
        return AVI_GetDPTS(track, count);
    }
    if (track->i_cat == AVI_CAT_AUDIO)
        return AVI_GetDPTS(track, track->i_blockno);
    return AVI_GetDPTS(track, track->i_idxposc);
}

// For sound `fourcc` is the numeric format tag of the WAVE header, for video a real four-character
// code. Video other than MJPG gives kUndf, but SetUpTrack hands the decoder biCompression itself,
// so this result does not decide what is decoded.
uint32_t DemuxAVI::AVI_FourccGetCodec(int category, uint32_t fourcc)
{
    if (category == AVI_CAT_AUDIO) {
        for (const DemuxAVI_::AudioCodec &entry : DemuxAVI_::kAudioCodecs) {
            if (entry.tag == fourcc)
                return entry.codec;
        }
        return DemuxAVI_::kUndf;
    }
    if (category == AVI_CAT_VIDEO && fourcc == FCC('M', 'J', 'P', 'G'))
        return fourcc;
    return DemuxAVI_::kUndf;
}

// Undoes a partly finished Open and passes `result` through. It works at any point after m_tracks
// was assigned or before, since tracks not yet set up are all zero. The chunk tree is freed while
// m_input is still set, because freeing it takes the stream.
int DemuxAVI::Fail(int result)
{
    for (avi_track_t &track : m_tracks) {
        avi_index_Clean(&track.idx);
        delete track.p_es;
    }
    m_tracks.clear();
    if (m_rootRead)
        AVI_ChunkFreeRoot(m_input, &m_root);
    m_rootRead = false;
    // The stream goes on to the next candidate demuxer: it must not be aborted by this one.
    m_input = nullptr;
    return result;
}

// Failures before the chunk tree is read just drop m_input; later ones must go through Fail, which
// also frees the tree and the tracks.
int DemuxAVI::Open(ModuleBase *module)
{
    m_input = dynamic_cast<StreamBase *>(module);
    if (!m_clock) {
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "No Clock Object specified");
        m_input = nullptr;
        return DEMUX_NO_THREAD;
    }
    if (!m_input) {
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "pStream is NULL");
        return DEMUX_NO_THREAD;
    }
    if (!m_input->isCap(ACCESS_CAP_SEEK)) {
        m_seekable = false;
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "AVI plugin discarded (unseekable)");
        m_input = nullptr;
        return DEMUX_NO_MODULE;
    }
    const unsigned char *peek = nullptr;
    // Peek leaves the read position alone, so a stream that turns out not to be AVI can still be
    // offered to another demuxer from the same place.
    if (m_input->Peek(&peek, 200) < 200) {
        m_input = nullptr;
        return DEMUX_FAILED;
    }
    int offset = -1;
    // The signature may follow leading bytes. A test looks at 12 bytes from k on, so 188 is 200 -
    // 12 and keeps it within the peeked data.
    for (int k = 0; k < 188 && offset < 0; ++k) {
        if ((!memcmp(peek + k, "RIFF", 4) && !memcmp(peek + k + 8, "AVI ", 4)) ||
            (!memcmp(peek + k, "ON2 ", 4) && !memcmp(peek + k + 8, "ON2f", 4)))
            offset = k;
    }
    if (offset < 0) {
        m_input = nullptr;
        return DEMUX_FAILED;
    }
    // Drops the bytes before the signature, so that the tree is parsed from the RIFF header on.
    if (offset > 0 && m_input->Read(nullptr, offset) < offset)
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "stream_Read is less than i_peeker");

    AVI_ChunkReadRoot(m_input, &m_root);
    m_rootRead = true;
    const int riffs = _AVI_ChunkCount(&m_root, FCC('R', 'I', 'F', 'F'));
    if (riffs > 1) {
        DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "multiple riff -> OpenDML ?");
        // Starts at 1 because the first RIFF is the 'AVI ' one; in an OpenDML file the further
        // ones have the type AVIX.
        for (int i = 1; i < riffs; ++i) {
            avi_chunk_u *riff = _AVI_ChunkFind(&m_root, FCC('R', 'I', 'F', 'F'), i);
            if (riff && riff->list.i_type == FCC('A', 'V', 'I', 'X')) {
                DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "detected OpenDML file");
                m_openDml = true;
                break;
            }
        }
    }
    avi_chunk_u *riff = _AVI_ChunkFind(&m_root, FCC('R', 'I', 'F', 'F'), 0);
    avi_chunk_u *hdrl = _AVI_ChunkFind(riff, FCC('h', 'd', 'r', 'l'), 0);
    avi_chunk_u *movi = _AVI_ChunkFind(riff, FCC('m', 'o', 'v', 'i'), 0);
    if (!hdrl || !movi) {
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "avi module discarded (invalid file)");
        return Fail(DEMUX_FAILED);
    }
    avi_chunk_u *avih = _AVI_ChunkFind(hdrl, FCC('a', 'v', 'i', 'h'), 0);
    if (!avih) {
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "cannot find avih chunk");
        return Fail(DEMUX_FAILED);
    }
    // The number of 'strl' lists found decides, not the number the main header declares; a
    // difference is only logged.
    const unsigned count = static_cast<unsigned>(_AVI_ChunkCount(hdrl, FCC('s', 't', 'r', 'l')));
    if (count != avih->avih.i_streams)
        DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "found %d stream but %d are declared", count, avih->avih.i_streams);
    if (count == 0) {
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "no stream defined!");
        return Fail(DEMUX_FAILED);
    }
    // Stream numbers in chunk ids have two digits.
    if (count > kMaxTracks) {
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "%u streams, at most %u can be read", count, kMaxTracks);
        return Fail(DEMUX_FAILED);
    }
    const uint32_t flags = avih->avih.i_flags;
    DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "AVIH: %d stream, flags %s%s%s%s ", count,
                 DemuxAVI_::Flag(flags, AVIF_HASINDEX, " HAS_INDEX"),
                 DemuxAVI_::Flag(flags, AVIF_MUSTUSEINDEX, " MUST_USE_INDEX"),
                 DemuxAVI_::Flag(flags, AVIF_ISINTERLEAVED, " IS_INTERLEAVED"),
                 DemuxAVI_::Flag(flags, AVIF_TRUSTCKTYPE, " TRUST_CKTYPE"));
    // Value-initialised, thus zero: p_es is null and the index empty in tracks the loop has not
    // reached, which lets Fail clean up the whole vector.
    m_tracks.assign(count, avi_track_t());
    for (unsigned i = 0; i < count; ++i) {
        const int result = SetUpTrack(i, hdrl);
        if (result != DEMUX_SUCCESS)
            return Fail(result);
    }
    // SetUpTrack zeroes its track, index included, so the index can be loaded only after the loop.
    AVI_IndexLoad();
    AVI_MovieGetLength();
    // Reading the chunks has moved the stream. Go back to 'movi' and pass its 12-byte list header
    // (id, size, type), which leaves the stream at the first media chunk.
    if (m_seekable) {
        m_input->Seek(static_cast<long long>(movi->i_chunk_pos));
        m_input->Read(nullptr, 12);
    }
    m_moviStart = static_cast<int64_t>(movi->i_chunk_pos);
    m_frameDuration = avih->avih.i_microsecperframe;
    // 40000 µs a frame and 250 frames make 10000 ms. The cast comes before the product, which for
    // a long file does not fit 32 bits.
    m_totalMs = static_cast<int64_t>(avih->avih.i_microsecperframe) * avih->avih.i_totalframes / 1000;
    SetModReady();
    return DEMUX_SUCCESS;
}

// Fills track i from its 'strl' list and creates its decoder. Success does not mean that the track
// plays: one that is left out also returns DEMUX_SUCCESS, with p_es null. That null is what keeps
// it out, as Demux switches b_activated on again.
int DemuxAVI::SetUpTrack(unsigned i, avi_chunk_u *hdrl)
{
    avi_track_t &track = m_tracks[i];
    avi_chunk_u *strl = _AVI_ChunkFind(hdrl, FCC('s', 't', 'r', 'l'), static_cast<int>(i));
    avi_chunk_u *strh = _AVI_ChunkFind(strl, FCC('s', 't', 'r', 'h'), 0);
    avi_chunk_u *strf = _AVI_ChunkFind(strl, FCC('s', 't', 'r', 'f'), 0);
    memset(&track, 0, sizeof(track));
    track.b_activated = true;
    if (!strl || !strh || !strf) {
        DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "stream[%d] incomplete", i);
        track.b_activated = false;
        return DEMUX_SUCCESS;
    }
    track.i_rate = static_cast<int32_t>(strh->strh.i_rate);
    track.i_scale = static_cast<int32_t>(strh->strh.i_scale);
    track.i_samplesize = strh->strh.i_samplesize;
    DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "stream[%d] rate:%d scale:%d samplesize:%d", i, track.i_rate,
                 track.i_scale, track.i_samplesize);
    ESFormat fmt;
    const avi_chunk_strf_s &f = strf->strf;
    switch (strh->strh.i_type) {
        case FCC('a', 'u', 'd', 's'): {
            track.i_cat = AVI_CAT_AUDIO;
            const AviWaveFormatEx &wf = f.wf;
            // 0xFFFE is the extensible WAVE format: the real tag is the first two bytes of the
            // sub-format GUID, which follows 6 bytes of other fields in the extension. Bytes 01 00
            // there give tag 1, PCM. With too short an extension the tag stays 0xFFFE, which the
            // table does not have, and the codec is kUndf.
            if (wf.wFormatTag == 0xFFFE) {
                uint16_t tag = 0xFFFE;
                if (wf.cbSize >= 22 && f.i_extra >= 8)
                    tag = uint16_t(f.p_extra[6] | (f.p_extra[7] << 8));
                track.i_codec = AVI_FourccGetCodec(AVI_CAT_AUDIO, tag);
            } else {
                track.i_codec = AVI_FourccGetCodec(AVI_CAT_AUDIO, wf.wFormatTag);
            }
            track.i_blocksize = wf.nBlockAlign;
            // Without a block size PCM gets it from its layout, 2 channels of 16 bits giving 4
            // bytes; other formats count single bytes.
            if (track.i_blocksize == 0)
                track.i_blocksize = wf.wFormatTag == 1 ? wf.nChannels * (wf.wBitsPerSample / 8) : 1;
            // The sample size is the divisor and multiplier of the time conversions, so a wrong
            // one would shift the sound against the video. The block size from the file wins; one
            // derived above does not replace anything.
            if (wf.nBlockAlign && track.i_samplesize && track.i_samplesize != track.i_blocksize) {
                DEMUXAVI_LOG(
                    ELOG_LEVEL_WARNING,
                    "track[%d] samplesize=%d and blocksize=%d are not equal.Using blocksize as a workaround.",
                    i, track.i_samplesize, track.i_blocksize);
                track.i_samplesize = track.i_blocksize;
            }
            // Vorbis packets vary in size. A block size of 0 marks the track as packetized below
            // and makes a chunk count as one block in i_blockno.
            if (track.i_codec == FCC('v', 'o', 'r', 'b'))
                track.i_blocksize = 0;
            fmt.Init(ES_KIND_AUDIO);
            fmt.codec = DemuxAVI_::DecoderAudioCodec(track.i_codec, wf.wBitsPerSample);
            fmt.audio.channels = static_cast<quint8>(wf.nChannels);
            fmt.audio.rate = static_cast<int>(wf.nSamplesPerSec);
            fmt.bitrate = static_cast<int>(wf.nAvgBytesPerSec * 8u);
            fmt.audio.blockAlign = wf.nBlockAlign;
            fmt.audio.bitsPerSample = wf.wBitsPerSample;
            fmt.packetized = track.i_blocksize == 0;
            // Limited both by what the header claims and by the bytes really at hand in p_extra.
            const uint32_t extra = std::min<uint32_t>(wf.cbSize, f.i_extra);
            if (extra > 0)
                fmt.SetExtra(f.p_extra, static_cast<int>(extra));
            DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "stream[%d] audio(0x%x - %s) %d channels %dHz %dbits", i,
                         wf.wFormatTag, "", wf.nChannels, wf.nSamplesPerSec, wf.wBitsPerSample);
            break;
        }
        case FCC('v', 'i', 'd', 's'): {
            track.i_cat = AVI_CAT_VIDEO;
            const AviBitmapInfoHeader &bih = f.bih;
            track.i_codec = AVI_FourccGetCodec(AVI_CAT_VIDEO, bih.biCompression);
            // DXSB is a subtitle format carried in a video stream, so the category set above is
            // replaced.
            if (bih.biCompression == FCC('D', 'X', 'S', 'B')) {
                DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "stream[%d] subtitles", i);
                fmt.Init(3);
                fmt.codec = FCC('D', 'X', 'S', 'B');
                track.i_cat = AVI_CAT_SUBTITLE;
                break;
            }
            fmt.Init(ES_KIND_VIDEO);
            // Compression 0 is plain RGB and names no codec, so the bit depth chooses one. With a
            // depth not listed the codec stays kUndf.
            if (bih.biCompression == 0) {
                switch (bih.biBitCount) {
                    case 8:
                        track.i_codec = FCC('G', 'R', 'E', 'Y');
                        break;
                    case 9:
                        track.i_codec = FCC('I', '4', '1', '0');
                        break;
                    case 15:
                    // 15 and 16 bits are both taken as 5 bits per colour, as the masks show.
                    case 16:
                        track.i_codec = FCC('R', 'V', '1', '5');
                        fmt.video.colourMasks[0] = 0x7C00;
                        fmt.video.colourMasks[1] = 0x03E0;
                        fmt.video.colourMasks[2] = 0x001F;
                        break;
                    case 24:
                    case 32:
                        track.i_codec =
                            bih.biBitCount == 24 ? FCC('R', 'V', '2', '4') : FCC('R', 'V', '3', '2');
                        fmt.video.colourMasks[0] = 0xFF0000;
                        fmt.video.colourMasks[1] = 0x00FF00;
                        fmt.video.colourMasks[2] = 0x0000FF;
                        break;
                    default:
                        break;
                }
                fmt.codec = track.i_codec;
            } else {
                fmt.codec = bih.biCompression;
            }
            // Video is addressed in chunks, one frame each, whatever sample size the header gives.
            track.i_samplesize = 0;
            fmt.video.width = bih.biWidth;
            // A positive height in an uncompressed bitmap means that the rows run bottom-up; the
            // minus sign passes this on, so 480 becomes -480.
            fmt.video.height = bih.biCompression == 0 ? -bih.biHeight : bih.biHeight;
            fmt.video.bitsPerPixel = bih.biBitCount;
            fmt.video.frameRate = track.i_rate;
            fmt.video.frameRateBase = track.i_scale;
            // The codec's extra data follows the 40-byte header. A size below 40 wraps round to a
            // huge number and so drops out of the minimum, which leaves the other bounds to
            // decide.
            const uint32_t a = static_cast<uint32_t>(strf->i_chunk_size) - 40u;
            const uint32_t b = bih.biSize - 40u;
            const uint32_t extra = std::min(std::min(a, b), f.i_extra);
            if (extra > 0 && static_cast<int32_t>(extra) > 0) {
                fmt.SetExtra(f.p_extra, static_cast<int>(extra));
                if (!fmt.extra)
                    return DEMUX_FAILED;
            }
            DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "stream[%d] video(%4.4s) %lux%lu %dbpp %ffps", i,
                         AVI_FourccText(bih.biCompression).text, static_cast<unsigned long>(bih.biWidth),
                         static_cast<unsigned long>(bih.biHeight), bih.biBitCount,
                         track.i_scale ? static_cast<double>(track.i_rate) / track.i_scale : 0.0);
            break;
        }
        // Interleaved DV carries sound and picture in one stream and is left out, whichever
        // handler it names.
        case FCC('i', 'a', 'v', 's'):
        case FCC('i', 'v', 'a', 's'): {
            const uint32_t handler = strh->strh.i_handler;
            DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "stream[%d] iavs with handler %4.4s", i,
                         AVI_FourccText(handler).text);
            if (handler == FCC('d', 'v', 's', 'd') || handler == FCC('d', 'v', 's', 'l') ||
                handler == FCC('d', 'v', 'h', 'd') || handler == FCC('d', 'v', '2', '5') ||
                handler == FCC('d', 'v', '5', '0'))
                DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "could not load the DV parser");
            track.b_activated = false;
            return DEMUX_SUCCESS;
        }
        case FCC('m', 'i', 'd', 's'):
            DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "stream[%d] midi is UNSUPPORTED", i);
            track.b_activated = false;
            return DEMUX_SUCCESS;
        default:
            DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "stream[%d] unknown type %4.4s", i,
                         AVI_FourccText(strh->strh.i_type).text);
            track.b_activated = false;
            return DEMUX_SUCCESS;
    }
    ESOut *es = new ESOut(m_info, false);
    if (es->CreateDecoder(fmt) != 0) {
        // The track does not own the ESOut yet, so Fail would not find it. A missing decoder is
        // fatal for video and subtitles and makes Open fail.
        delete es;
        // Until sound can be decoded a file plays its video alone.
        if (track.i_cat == AVI_CAT_AUDIO) {
            DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "stream[%d] has no decoder, left out", i);
            return DEMUX_SUCCESS;
        }
        return DEMUX_NO_MODULE;
    }
    // From here on the track owns it, and Fail or Close deletes it.
    track.p_es = es;
    return DEMUX_SUCCESS;
}

// One step of playback: moves m_time, works out how far each track lags behind it, then sends one
// piece per pass of the loop until none lags. Returns DEMUX_EOF when no track is usable,
// DEMUX_FAILED when a block cannot be handed on, and the answer of EndOfStream when the data runs
// out.
int DemuxAVI::Demux()
{
    AVI_UpdateSeekpoint();
    const unsigned count = TrackCount();
    for (unsigned i = 0; i < count; ++i) {
        avi_track_t &track = m_tracks[i];
        if (!track.b_activated) {
            if (m_seekable)
                AVI_TrackSeek(i, m_time);
            track.b_activated = true;
        }
    }

    struct ToRead
    {
        // Whether the track takes part in this call.
        bool ok;
        // What is still to send, in bytes for byte-addressed tracks and else in chunks; negative
        // when the track is ahead.
        int32_t toread;
        // File position of the next data to send, -1 when the index does not reach that far.
        int64_t pos;
    };
    std::vector<ToRead> plan(count);
    auto nextPosition = [](const avi_track_t &track) -> int64_t {
        if (track.i_idxposc >= track.idx.i_size)
            return -1;
        const avi_entry_t &entry = track.idx.p_entry[track.i_idxposc];
        // An untouched chunk is read from its header on, a partly sent one from behind the header
        // and the bytes already sent: header at 1000 and 400 bytes sent give 1408.
        return entry.i_pos + (track.i_idxposb > 0 ? 8 + static_cast<int64_t>(track.i_idxposb) : 0);
    };
    for (unsigned i = 0; i < count; ++i) {
        const avi_track_t &track = m_tracks[i];
        ToRead &r = plan[i];
        r.ok = track.b_activated && !track.b_eof && track.p_es;
        r.pos = nextPosition(track);
        // Converts the size of the lag and puts the sign back afterwards. At 25 frames a second,
        // m_time 1040000 and a track at 1000000 differ by 40000 µs, so one chunk is due.
        const int64_t dpts = m_time - AVI_GetPTS(&track);
        const int64_t amount = track.i_samplesize ? AVI_PTSToByte(&track, std::abs(dpts))
                                                  : AVI_PTSToChunk(&track, std::abs(dpts));
        r.toread = static_cast<int32_t>(dpts < 0 ? -amount : amount);
    }

    for (;;) {
        bool done = true;
        int chosen = -1;
        int64_t position = -1;
        for (unsigned i = 0; i < count; ++i) {
            const ToRead &r = plan[i];
            // A track slightly ahead may still be chosen while another one lags, which keeps the
            // reading in file order. One chunk ahead is 20000 µs at 50 frames a second and takes
            // part; at 25 it is 40000 µs and does not.
            if (!r.ok || AVI_GetDPTS(&m_tracks[i], r.toread) <= DemuxAVI_::kLateUs)
                continue;
            if (r.toread > 0)
                done = false;
            if (r.pos > 0 && (position < 0 || r.pos < position)) {
                position = r.pos;
                chosen = static_cast<int>(i);
            }
        }
        // Nothing lags any more. That ends the step normally as long as one track is usable.
        if (done) {
            for (const ToRead &r : plan) {
                if (r.ok)
                    return DEMUX_SUCCESS;
            }
            DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "all tracks have failed, exiting...");
            return DEMUX_EOF;
        }
        if (position < 0) {
            // The indexes ran out: scan the media data from the last chunk any index knows.
            if (m_lastIndexed >= m_moviStart + 12) {
                m_input->Seek(m_lastIndexed);
                // The last indexed chunk is known already, so the scan begins behind it.
                if (AVI_PacketNext() != AVI_OK)
                    return EndOfStream();
            } else {
                m_input->Seek(m_moviStart + 12);
            }
            for (;;) {
                avi_packet_t packet;
                if (AVI_PacketGetHeader(&packet) != AVI_OK) {
                    DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "cannot get packet header, track disabled");
                    return EndOfStream();
                }
                // Packets met on the way enter the index even when their track needs nothing now,
                // so a later pass finds them without scanning.
                if (AVI_IndexPacket(packet)) {
                    avi_track_t &track = m_tracks[packet.i_stream];
                    ToRead &r = plan[packet.i_stream];
                    r.pos = nextPosition(track);
                    if (track.p_es && r.ok && AVI_GetDPTS(&track, r.toread) > DemuxAVI_::kLateUs) {
                        chosen = static_cast<int>(packet.i_stream);
                        position = packet.i_pos;
                        break;
                    }
                }
                if (AVI_PacketNext() != AVI_OK) {
                    DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "cannot skip packet, track disabled");
                    return EndOfStream();
                }
            }
        }

        // `chosen` is valid here: it was set together with `position` or by the scan, and the
        // other ways out of the scan return.
        avi_track_t &track = m_tracks[chosen];
        ToRead &r = plan[chosen];
        if (track.i_idxposc >= track.idx.i_size) {
            // The scan found a chunk of a track whose place in its index lies further on.
            r.ok = false;
            continue;
        }
        m_input->Seek(nextPosition(track));
        const avi_entry_t &entry = track.idx.p_entry[track.i_idxposc];
        int64_t size;
        if (track.i_samplesize) {
            int64_t n = r.toread;
            // A track that is not behind but was chosen for its position sends a small piece: one
            // sample block, or with 1-byte samples 20 ms and at least 100 bytes. Rate 8000 and
            // scale 1 give 160 bytes; rate 4000 would give 80 and is raised to 100.
            if (n <= 0) {
                if (track.i_samplesize > 1)
                    n = track.i_samplesize;
                else
                    n = track.i_scale
                            ? std::max<int64_t>(int64_t(track.i_rate) * 20000 / track.i_scale / 1000000, 100)
                            : 100;
            }
            // A piece stops at the end of its chunk, since the header of another one follows.
            size = std::min<int64_t>(static_cast<int64_t>(entry.i_length) - track.i_idxposb, n);
        } else {
            size = entry.i_length;
        }
        // At the start of a chunk its 8-byte header is read along with the data and cut off the
        // block below.
        const bool withHeader = track.i_idxposb == 0;
        if (withHeader)
            size += 8;
        Block *block = size > 0 ? m_input->GetStreamBlock(
                                      static_cast<int>(std::min<int64_t>(DemuxAVI_::Even(size), INT32_MAX)))
                                : nullptr;
        if (!block) {
            DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "failed reading data");
            track.b_eof = false;
            r.ok = false;
            continue;
        }
        // Takes off the byte that Even added: a 7-byte chunk makes 15 with its header, 16 are
        // read, and the block ends up with 7.
        if (size & 1)
            block->size -= 1;
        if (withHeader) {
            block->buffer += 8;
            block->size -= 8;
        }
        // Has to be computed before the cursor moves on below, else the block would carry the time
        // of the next one.
        block->pts = AVI_GetPTS(&track) + 1;
        block->flags = (entry.i_flags & AVIIF_KEYFRAME) ? BLOCK_FLAG_TYPE_I : BLOCK_FLAG_TYPE_PB;

        // The header does not count as track data, so it is taken out of `size` before the amount
        // and the cursor are updated.
        if (track.i_samplesize) {
            if (withHeader)
                size -= 8;
            r.toread -= static_cast<int32_t>(size);
            track.i_idxposb += static_cast<uint32_t>(size);
            if (track.i_idxposb >= entry.i_length) {
                track.i_idxposb = 0;
                ++track.i_idxposc;
            }
        } else {
            const uint32_t length = entry.i_length;
            ++track.i_idxposc;
            // Rounded up, as a partly filled block counts too: 1000 bytes in blocks of 384 are 3.
            // AVI_TrackSeek repeats this sum and must stay in step with it.
            if (track.i_cat == AVI_CAT_AUDIO)
                track.i_blockno +=
                    track.i_blocksize ? (length + track.i_blocksize - 1) / track.i_blocksize : 1;
            r.toread -= 1;
        }
        // Becomes -1 when the index is used up, which sends a later pass into the scan.
        r.pos = nextPosition(track);

        // Every block carries the time of its own first byte (video and sound alike).
        block->dts = block->pts;
        block->pts_ms = block->pts / 1000;
        m_clock->CorrectTimeFile(block, track.i_cat == AVI_CAT_VIDEO ? MEDIA_ES_VIDEO : MEDIA_ES_AUDIO);
        // AVI_UpdateSeekpoint cleared the flag, so if it is set again a new seek was asked for
        // during this call, and the block is given the preceding session number.
        if (GetCtrlFlags() & DEMUX_CTRL_SEEK)
            block->session_id -= 1;
        const bool video = track.i_cat == AVI_CAT_VIDEO;
        if (video)
            block->frame_num = static_cast<int>(m_sentVideoFrames + 1);
        // Copied now, because the block is handed over by SendData and must not be read after it.
        const long long ptsMs = block->pts_ms;
        if (track.p_es->SendData(block) != 0)
            return DEMUX_FAILED;
        if (video) {
            ++m_sentVideoFrames;
            m_lastVideoMs = std::max(m_lastVideoMs, ptsMs);
        }
    }
}

// Called when no further packet can be read. Returns DEMUX_AGAIN, so that Demux is called again,
// until the video decoders have stopped or the last frame sent is the last one shown.
int DemuxAVI::EndOfStream()
{
    bool decoding = false;
    for (avi_track_t &track : m_tracks) {
        DecoderBase *decoder = DemuxAVI_::Decoder(track);
        if (track.i_cat != AVI_CAT_VIDEO || !decoder)
            continue;
        // The drain is requested once per end of stream; a seek clears m_drainRequested and so
        // permits another.
        if (!m_drainRequested)
            decoder->RequestDrain();
        if (decoder->GetThread() && decoder->GetThread()->isRunning())
            decoding = true;
    }
    m_drainRequested = true;
    const bool shown = !decoding || m_lastVideoMs == m_info->GetLastVdoPts();
    // The end must be seen in two calls running: the first sets m_endSeen, the second quits. A
    // call in which video is still pending resets it.
    if (shown && m_endSeen) {
        if (!m_tracks.empty())
            m_tracks[0].b_eof = true;
        DEMUXAVI_LOG(ELOG_LEVEL_ERROR, "Quit Demux thread due to EOF Detected");
        return DEMUX_EOF;
    }
    m_endSeen = shown;
    return DEMUX_AGAIN;
}

// Without a seek, adds one frame duration to m_time, or 1 µs when the header gives none, so that
// time still moves. With one, it empties the decoders first and then places the tracks. Targets
// are in ms, m_time and the track times in µs.
int DemuxAVI::AVI_UpdateSeekpoint()
{
    if (!(GetCtrlFlags() & DEMUX_CTRL_SEEK)) {
        m_time += m_frameDuration ? m_frameDuration : 1;
        return AVI_OK;
    }
    const long long target = GetSeekTarget();
    DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "Detect Time Changed from %10lld -> %10lld", target / 1000,
                 static_cast<long long>(m_frameDuration ? m_time / m_frameDuration : m_time));
    FlushBuffer();
    SetDecoderSeekTime(target);
    ClearSeekFlag();
    // Every track is placed at the target in its own index, by its own rate and scale (video
    // on the key frame before it); the index grows by scanning where it does not reach and
    // a target past the end stops at the last chunk.
    bool any = false;
    for (unsigned i = 0; i < TrackCount(); ++i) {
        avi_track_t &track = m_tracks[i];
        if (!track.b_activated || !track.p_es)
            continue;
        any = true;
        track.b_eof = false;
        if (AVI_TrackSeek(i, target * 1000) != AVI_OK && track.idx.i_size) {
            track.i_idxposc = track.idx.i_size - 1;
            track.i_idxposb = 0;
            // Decoding can only begin at a key frame, so step back to one; the first chunk is
            // taken if none is marked.
            while (track.i_cat == AVI_CAT_VIDEO && track.i_idxposc > 0 &&
                   !(track.idx.p_entry[track.i_idxposc].i_flags & AVIIF_KEYFRAME))
                --track.i_idxposc;
        }
    }
    if (!any) {
        DEMUXAVI_LOG(ELOG_LEVEL_WARNING, "cannot find any selected stream");
        return AVI_ERROR;
    }
    DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "estimate date %lld", target);
    DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "seek: %lld seconds", target / 1000);
    // One frame past the target, as in a normal step, so that data at the target is due at once.
    // At 25 frames a second and a target of 10000 ms, a video track put back 12 frames to its key
    // frame lags by 520000 µs and sends 13 chunks in this call.
    m_time = target * 1000 + m_frameDuration;
    if (m_clock)
        m_clock->ClearDemuxSeekFlag(target);
    // Forgets an end reached before the seek. A drain flag left set would suppress the next
    // request, and an m_lastVideoMs from further on would not match the last frame shown after a
    // jump back.
    m_endSeen = false;
    m_drainRequested = false;
    m_lastVideoMs = 0;
    return AVI_OK;
}

// Puts the cursor of track i at timeUs. Byte-addressed tracks go to a sample position, the others
// to a chunk, and video then walks back to a key frame.
int DemuxAVI::AVI_TrackSeek(unsigned i, int64_t timeUs)
{
    avi_track_t &track = m_tracks[i];
    if (track.i_samplesize)
        return AVI_StreamBytesSet(i, AVI_PTSToByte(&track, timeUs));
    const int64_t before = AVI_GetPTS(&track);
    const int64_t chunk = std::max<int64_t>(0, AVI_PTSToChunk(&track, timeUs));
    // The bound is tested before the cast, which would otherwise cut a large chunk number down to
    // a wrong one.
    if (chunk > UINT32_MAX || AVI_StreamChunkSet(i, static_cast<unsigned>(chunk)) != AVI_OK)
        return AVI_ERROR;
    // AVI_GetPTS times this sound by blocks, so the number of blocks before the new cursor has to
    // be summed up again from the index.
    if (track.i_cat == AVI_CAT_AUDIO) {
        track.i_blockno = 0;
        for (uint32_t e = 0; e < track.i_idxposc && e < track.idx.i_size; ++e) {
            const uint32_t length = track.idx.p_entry[e].i_length;
            track.i_blockno += track.i_blocksize ? (length + track.i_blocksize - 1) / track.i_blocksize : 1;
        }
    }
    DEMUXAVI_LOG(ELOG_LEVEL_DEBUG, "old:%lld %s new %lld", static_cast<long long>(before),
                 before <= timeUs ? "<" : ">", static_cast<long long>(timeUs));
    if (track.i_cat == AVI_CAT_VIDEO) {
        // Stops at chunk 0 even if that is not marked as a key frame.
        while (track.i_idxposc > 0 && !(track.idx.p_entry[track.i_idxposc].i_flags & AVIIF_KEYFRAME)) {
            if (AVI_StreamChunkSet(i, track.i_idxposc - 1) != AVI_OK)
                return AVI_ERROR;
        }
    }
    return AVI_OK;
}

// Discards data from before a seek in both places where it can wait: the fifo of the track and the
// decoder's own buffers.
int DemuxAVI::FlushBuffer()
{
    for (avi_track_t &track : m_tracks) {
        if (!track.p_es)
            continue;
        if (track.p_es->GetFifo())
            track.p_es->GetFifo()->Empty();
        if (DecoderBase *decoder = DemuxAVI_::Decoder(track))
            decoder->FlushBuffer();
    }
    return DEMUX_SUCCESS;
}

void DemuxAVI::SetDecoderSeekTime(long long ms)
{
    for (avi_track_t &track : m_tracks) {
        if (DecoderBase *decoder = DemuxAVI_::Decoder(track))
            decoder->SeekTimeMS(ms);
    }
}

long long DemuxAVI::GetTotalTimeMS()
{
    return m_totalMs;
}

long long DemuxAVI::GetCurTimeMS()
{
    return GetSeekTarget();
}

// Nothing to do here; Close aborts the input itself.
void DemuxAVI::Abort()
{
}

int DemuxAVI::ThreadStop()
{
    // The waiters are woken before the base class stops the thread, since a thread blocked on a
    // fifo could not end.
    for (avi_track_t &track : m_tracks) {
        if (track.p_es && track.p_es->GetFifo())
            track.p_es->GetFifo()->WakeUp(BLOCK_FIFO_CLOSING);
    }
    return ThreadModuleBase::ThreadStop();
}

// Lets playback run out: the fifos are told that the data ends and the decoders to go when they
// are done. The ESOuts stay with their tracks until Close.
int DemuxAVI::NotifyNextLevel2Destory()
{
    for (avi_track_t &track : m_tracks) {
        if (!track.p_es)
            continue;
        if (track.p_es->GetFifo())
            track.p_es->GetFifo()->WakeUp(BLOCK_FIFO_ENDING);
        if (track.p_es->GetDecoder())
            track.p_es->GetDecoder()->DestroyWhenDone();
    }
    return MODULE_THREAD_SUCCESS;
}

int DemuxAVI::Close()
{
    // The order matters: the abort comes before the thread is stopped, so that a pending read does
    // not hold it up, and the tracks are freed after that, as the thread works on them.
    if (m_input)
        m_input->Abort();
    if (m_thread)
        ThreadStop();
    for (avi_track_t &track : m_tracks) {
        avi_index_Clean(&track.idx);
        delete track.p_es;
        track.p_es = nullptr;
    }
    m_tracks.clear();
    // m_rootRead guards against freeing the tree twice, as the destructor calls Close again.
    if (m_rootRead)
        AVI_ChunkFreeRoot(m_input, &m_root);
    m_rootRead = false;
    ClearModReady();
    return DEMUX_SUCCESS;
}

#undef FCC
