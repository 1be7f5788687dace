/*
 * Plays an MP4 file from its box tree. Open checks the first box, reads the tree and builds one
 * Mp4Track per trak; each Demux call then moves the position on and hands due samples, lowest
 * decoding time first, to the elementary streams. The position m_time counts in movie timescale
 * units, sample times in microseconds, and the public times in milliseconds. A seek arrives as a
 * control flag, which the next Demux call carries out before it picks samples. The clock must be
 * set before Open, and the thread must have stopped before tracks and tree are freed, as in Close.
 */
#include "media/mp4/DemuxMp4.h"

#include <algorithm>
#include <cstdio>

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/DecoderBase.h"
#include "media/ESOut.h"
#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/access/AccessBase.h"
#include "media/access/StreamBase.h"
#include "media/mp4/LibMp4.h"

namespace DemuxMp4_ {

// Types a file may begin with.
const uint32_t kFirstBoxes[] = {
    MP4_FOURCC('f', 't', 'y', 'p'), MP4_FOURCC('m', 'o', 'o', 'v'), MP4_FOURCC('f', 'o', 'o', 'v'),
    MP4_FOURCC('m', 'o', 'o', 'f'), MP4_FOURCC('m', 'd', 'a', 't'), MP4_FOURCC('u', 'd', 't', 'a'),
    MP4_FOURCC('f', 'r', 'e', 'e'), MP4_FOURCC('s', 'k', 'i', 'p'), MP4_FOURCC('w', 'i', 'd', 'e'),
    MP4_FOURCC('p', 'n', 'o', 't'),
};

// Puts the value together byte by byte, so host byte order and alignment do not matter: 00 00 00
// 1C gives 28. Four bytes must be readable at `p`.
uint32_t ReadBE32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Whether one of the length-prefixed NAL units of a sample has a type that `isKey` accepts.
template <typename Pred>
bool AnyNalUnit(const uint8_t *data, int size, Pred isKey)
{
    // A unit takes a 4-byte length and at least one header byte, so a sample this short holds
    // none.
    if (size <= 4)
        return false;
    // Kept in 64 bits because a damaged length can be as large as 0xFFFFFFFF; the sum then passes
    // the end and stops the loop instead of wrapping.
    long long pos = 0;
    while (pos < size - 4) {
        if (isKey(data[pos + 4]))
            return true;
        // The stored length leaves out its own 4 bytes: a unit of length 26 at position 0 puts the
        // next at 30. Even a length of 0 moves on by 4, so the loop ends.
        pos += 4 + static_cast<long long>(ReadBE32(data + pos));
    }
    return false;
}

// Judges by the sample's own bytes, not by a table in the file. A codec without a branch of its
// own is read as H.264.
bool IsKeySample(unsigned int codec, const uint8_t *data, int size)
{
    if (size == 4)
        return false;
    // Each JPEG picture can be decoded alone.
    if (codec == VTRY_FOURCC('j', 'p', 'e', 'g'))
        return true;
    if (codec == VTRY_FOURCC('h', 'e', 'v', 'c'))
        return AnyNalUnit(data, size, [](uint8_t h) {
            // HEVC keeps the unit type in the six bits below the top bit: a header byte of 0x26
            // gives 19, an IDR picture. Types 16 to 21 are the random access pictures (BLA, IDR
            // and CRA).
            const int type = (h >> 1) & 0x3F;
            return type >= 16 && type <= 21;
        });
    if (codec == VTRY_FOURCC('m', 'p', '4', 'v')) {
        // Finds the first picture start code, 00 00 01 B6. The top two bits of the byte after it
        // are the coding type, and 0 is an intra picture: 0x10 makes a key sample, 0x50 does not.
        // The loop bound keeps data[i + 4] inside the sample.
        for (int i = 0; i < size - 5; ++i) {
            if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 && data[i + 3] == 0xB6)
                return data[i + 4] < 64;
        }
        return false;
    }
    // H.264 keeps the type in the low five bits: 0x65 gives 5, a slice of an IDR picture.
    return AnyNalUnit(data, size, [](uint8_t h) { return (h & 0x1F) == 5; });
}

const char *KindName(int kind)
{
    switch (kind) {
        case 1:
            return "video";
        case 2:
            return "audio";
        case 3:
            return "subtitle";
        default:
            return "unknown";
    }
}

// Null for a track without an elementary stream, such as a chapter track, and for a decoder that
// is absent or of another class, so callers test the result.
DecoderBase *Decoder(const Mp4Track &track)
{
    return track.p_es ? dynamic_cast<DecoderBase *>(track.p_es->GetDecoder()) : nullptr;
}

}  // namespace DemuxMp4_

// Expands to a use of m_info, so it works only inside the class's members.
#define DEMUXMP4_LOG(level, ...) EngineLogLine(m_info, level, "src/DemuxMp4", __LINE__, __VA_ARGS__)

DemuxMp4::DemuxMp4(GlobalInfoBase *info) : DemuxBase("DemuxMp4", info)
{
    RegModule();
}

DemuxMp4::~DemuxMp4()
{
    Close();
    UnregModule();
}

void DemuxMp4::ReleaseAll()
{
    // The tracks go first because they point into the box tree (p_elst, p_stbl, p_stsd).
    m_tracks.clear();
    MP4_BoxFree(m_root, m_info);
    m_root = nullptr;
    // This pointed into the freed tree as well. Open picks a chapter reference only while it is
    // null, so a stale one would also block the choice for the next file.
    m_chapterRef = nullptr;
}

int DemuxMp4::Refuse()
{
    // The stream goes on to the next candidate demuxer: it must not be aborted by this one.
    ReleaseAll();
    // With no input set, Abort does nothing, also when Close calls it later.
    m_input = nullptr;
    return DEMUX_NO_MODULE;
}

// Until m_input is set, a failure returns directly because nothing has been built; after that,
// each failure goes through Refuse. A missing clock or a module that is no stream gives
// DEMUX_NO_THREAD, a file this demuxer cannot play DEMUX_NO_MODULE.
int DemuxMp4::Open(ModuleBase *module)
{
    if (!m_clock) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "No Clock Object specified");
        return DEMUX_NO_THREAD;
    }
    StreamBase *stream = dynamic_cast<StreamBase *>(module);
    if (!stream) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "pStream is NULL");
        return DEMUX_NO_THREAD;
    }
    // DemuxData jumps to the offset of each sample, which needs a stream that can seek.
    if (!stream->isCap(ACCESS_CAP_SEEK)) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "MP4 plugin discarded (unseekable)");
        return DEMUX_NO_MODULE;
    }
    const unsigned char *peek = nullptr;
    // A box begins with a 4-byte size and a 4-byte type, so eight bytes are enough to read the
    // type at offset 4.
    if (stream->Peek(&peek, 8) < 8)
        return DEMUX_NO_MODULE;
    const uint32_t first = DemuxMp4_::ReadBE32(peek + 4);
    bool known = false;
    for (uint32_t type : DemuxMp4_::kFirstBoxes)
        known = known || type == first;
    if (!known)
        return DEMUX_NO_MODULE;

    m_input = stream;
    m_root = MP4_BoxGetRoot(stream);
    if (!m_root) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "MP4 plugin discarded (not a valid file)");
        return Refuse();
    }
    MP4_BoxDumpStructure(stream, m_root);
    const auto *ftyp = MP4_BoxData<MP4_BoxData_ftyp>(MP4_BoxGet(m_root, "/ftyp"));
    if (!ftyp) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "file type box missing (assuming ISO Media file)");
    } else if (ftyp->i_major_brand == MP4_FOURCC('i', 's', 'o', 'm')) {
        DEMUXMP4_LOG(ELOG_LEVEL_DEBUG, "ISO Media file (isom) version %d.",
                     static_cast<int>(ftyp->i_minor_version));
    } else {
        DEMUXMP4_LOG(ELOG_LEVEL_DEBUG, "unrecognized major file specification (%4.4s).",
                     MP4_FourccText(ftyp->i_major_brand).text);
    }
    // Samples that only movie fragments list are not read: such a file has none to play.
    const bool fragmented = MP4_BoxGet(m_root, "/moov/mvex") || MP4_BoxGet(m_root, "/moof");
    if (!MP4_BoxGet(m_root, "/moov")) {
        MP4_Box_s *foov = MP4_BoxGet(m_root, "/foov");
        if (!foov) {
            DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "MP4 plugin discarded (no moov box)");
            return Refuse();
        }
        // Renamed in the tree so that the /moov paths looked up from here on find it.
        foov->i_type = MP4_FOURCC('m', 'o', 'o', 'v');
    }
    const auto *mvhd = MP4_BoxData<MP4_BoxData_mvhd>(MP4_BoxGet(m_root, "/moov/mvhd"));
    // Refusing a timescale of 0 here is what lets Demux and the edit list log divide by it without
    // a check.
    if (!mvhd || mvhd->i_timescale == 0) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, mvhd ? "bad timescale" : "cannot find /moov/mvhd");
        return Refuse();
    }
    m_timescale = mvhd->i_timescale;
    m_duration = mvhd->i_duration;
    const int count = MP4_BoxCount(m_root, "/moov/trak");
    if (count <= 0) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "cannot find any /moov/trak");
        return Refuse();
    }
    DEMUXMP4_LOG(ELOG_LEVEL_DEBUG, "found %d track %c", count, count > 1 ? 's' : ' ');
    m_tracks.clear();
    for (int i = 0; i < count; ++i)
        m_tracks.push_back(std::make_unique<Mp4Track>());

    // This pass runs before any track is created because MP4_TrackCreate depends on two facts
    // about the whole file: whether some track is marked enabled (bit 0 of the tkhd flags), and
    // which chapter reference applies, the first one that has entries.
    bool anyEnabled = false;
    for (int i = 0; i < count; ++i) {
        MP4_Box_s *trak = MP4_BoxGet(m_root, "/moov/trak[%d]", i);
        const auto *tkhd = MP4_BoxData<MP4_BoxData_tkhd>(MP4_BoxGet(trak, "tkhd"));
        if (tkhd && (tkhd->i_flags & 1))
            anyEnabled = true;
        MP4_Box_s *chap = MP4_BoxGet(trak, "tref/chap");
        const auto *ref = MP4_BoxData<MP4_BoxData_tref_generic>(chap);
        if (!m_chapterRef && ref && ref->i_entry_count > 0)
            m_chapterRef = chap;
    }
    for (int i = 0; i < count; ++i) {
        Mp4Track *track = m_tracks[i].get();
        const int result = MP4_TrackCreate(track, MP4_BoxGet(m_root, "/moov/trak[%d]", i), !anyEnabled);
        // Only a failed video track refuses the file; one of another kind stays in the list
        // without MP4_TRACK_USABLE. A track that fails before its handler is read still has the
        // unknown kind and is tolerated too.
        if (result != DEMUX_SUCCESS && track->fmt.kind == ES_KIND_VIDEO) {
            if (fragmented)
                VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE,
                         "Fragmented MP4 file: its samples lie in movie fragments, which are not read");
            return Refuse();
        }
        if ((track->i_flags & MP4_TRACK_USABLE) && !(track->i_flags & MP4_TRACK_CHAPTER))
            DEMUXMP4_LOG(ELOG_LEVEL_DEBUG, "adding track[Id 0x%x] %s (%s)", track->i_track_ID,
                         DemuxMp4_::KindName(track->fmt.kind),
                         (track->i_flags & MP4_TRACK_ENABLED) ? "enable" : "disable");
    }
    m_hasVideo = false;
    for (auto &owned : m_tracks)
        m_hasVideo = m_hasVideo || (owned->fmt.kind == ES_KIND_VIDEO && (owned->i_flags & MP4_TRACK_USABLE));
    m_totalMs = GetTrackTotalTimeMS(ES_KIND_VIDEO);
    SetModReady();
    return DEMUX_SUCCESS;
}

// Fills the track step by step and returns at the first thing missing, so a failed track is left
// partly filled. MP4_TRACK_USABLE is set last and marks a complete one. m_timescale and
// m_chapterRef must be set before the call.
int DemuxMp4::MP4_TrackCreate(Mp4Track *track, MP4_Box_s *trak, bool forceEnable)
{
    track->i_flags = 0;
    track->fmt.Init(ES_KIND_UNKNOWN);
    const auto *tkhd = MP4_BoxData<MP4_BoxData_tkhd>(MP4_BoxGet(trak, "tkhd"));
    if (!tkhd)
        return MP4_MISSING_BOX;
    if (tkhd->i_flags & 1)
        track->i_flags |= MP4_TRACK_ENABLED;
    else
        track->fmt.originalFourcc = 0xFFFFFFFF;
    track->i_track_ID = tkhd->i_track_ID;
    // Width and height are 16.16 fixed point: 0x07800000 becomes 1920.
    track->i_width = tkhd->i_width >> 16;
    track->i_height = tkhd->i_height >> 16;
    if (MP4_BoxGet(trak, "tref"))
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "unhandled box: tref --> FIXME");

    const auto *mdhd = MP4_BoxData<MP4_BoxData_mdhd>(MP4_BoxGet(trak, "mdia/mdhd"));
    const auto *hdlr = MP4_BoxData<MP4_BoxData_hdlr>(MP4_BoxGet(trak, "mdia/hdlr"));
    if (!mdhd || !hdlr || mdhd->i_timescale == 0)
        return MP4_MISSING_BOX;
    track->i_timescale = mdhd->i_timescale;
    switch (hdlr->i_handler_type) {
        case MP4_FOURCC('s', 'o', 'u', 'n'):
            // The kind is stored before the media header is checked, because Open looks at it
            // after a failure to tell video from the rest.
            track->fmt.kind = ES_KIND_AUDIO;
            if (!MP4_BoxGet(trak, "mdia/minf/smhd"))
                return MP4_MISSING_BOX;
            break;
        case MP4_FOURCC('v', 'i', 'd', 'e'):
            track->fmt.kind = ES_KIND_VIDEO;
            if (!MP4_BoxGet(trak, "mdia/minf/vmhd"))
                return MP4_MISSING_BOX;
            break;
        default:
            return DEMUX_NO_MODULE;
    }

    track->i_elst = 0;
    track->i_elst_time = 0;
    track->p_elst = MP4_BoxGet(trak, "edts/elst");
    // Segment durations count in the movie's timescale and media times in the track's, hence the
    // two divisors: a duration of 1200 at a movie timescale of 600 is logged as 2000 ms. A
    // negative media time is an empty edit and is logged as -1.
    if (const auto *elst = MP4_BoxData<MP4_BoxData_elst>(track->p_elst)) {
        DEMUXMP4_LOG(ELOG_LEVEL_DEBUG, "elst box found");
        for (uint32_t i = 0; i < elst->i_entry_count; ++i) {
            DEMUXMP4_LOG(ELOG_LEVEL_DEBUG, "   - [%d] duration=%lld ms media time=%lld ms) rate=%d.%d", i,
                         static_cast<long long>(elst->i_segment_duration[i] * 1000 / m_timescale),
                         elst->i_media_time[i] >= 0
                             ? static_cast<long long>(elst->i_media_time[i] * 1000 /
                                                      static_cast<int64_t>(track->i_timescale))
                             : -1LL,
                         elst->i_media_rate_integer[i], elst->i_media_rate_fraction[i] * 10000 / 65536);
        }
    }

    track->p_stbl = MP4_BoxGet(trak, "mdia/minf/stbl");
    track->p_stsd = MP4_BoxGet(trak, "mdia/minf/stbl/stsd");
    if (!track->p_stbl || !track->p_stsd)
        return MP4_MISSING_BOX;
    if (TrackCreateChunksIndex(track) != DEMUX_SUCCESS || TrackCreateSamplesIndex(track) != DEMUX_SUCCESS)
        return MP4_MISSING_BOX;

    track->i_sample = 0;
    track->i_chunk = 0;
    // The entry that covers the start: an empty first edit delays the first sample.
    MP4_TrackSetELST(track, 0);
    TrackFindEditStart(track);
    // A track named by the chapter reference is not played: it loses its enabled flag and gets no
    // elementary stream below, and Demux passes over tracks without one.
    if (const auto *chap = MP4_BoxData<MP4_BoxData_tref_generic>(m_chapterRef)) {
        for (uint32_t i = 0; i < chap->i_entry_count; ++i) {
            if (chap->i_track_ID[i] == track->i_track_ID) {
                track->i_flags |= MP4_TRACK_CHAPTER;
                track->i_flags &= ~MP4_TRACK_ENABLED;
                break;
            }
        }
    }
    // Comes after the flags are settled, since it undoes both marks of a disabled track: the
    // absent MP4_TRACK_ENABLED and the 0xFFFFFFFF in originalFourcc.
    if (forceEnable) {
        DEMUXMP4_LOG(ELOG_LEVEL_WARNING, "Enabling track[Id 0x%x] (buggy file without enabled track)",
                     track->i_track_ID);
        track->fmt.originalFourcc = 0;
        track->i_flags |= MP4_TRACK_ENABLED;
    }
    const bool chapter = track->i_flags & MP4_TRACK_CHAPTER;
    if (TrackCreateES(track, 0, chapter ? nullptr : &track->p_es) != DEMUX_SUCCESS) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "cannot create es for track[Id 0x%x]", track->i_track_ID);
        return DEMUX_FAILED;
    }
    track->i_flags |= MP4_TRACK_USABLE;
    return DEMUX_SUCCESS;
}

int DemuxMp4::Demux()
{
    MP4_UpdateSeekpoint();
    // The new position in microseconds, the unit of the sample times: 3000 units at timescale 600
    // give 5000000. The product is formed in 128 bits because 64 could overflow.
    const uint64_t target =
        static_cast<uint64_t>(static_cast<unsigned __int128>(m_time.load()) * 1000000 / m_timescale);
    bool eligible = false;
    for (;;) {
        Mp4Track *candidate = nullptr;
        uint64_t candidateDts = 0;
        eligible = false;
        // Each round looks at all tracks again, which keeps them interleaved. With a target of
        // 500000, samples at 480000 and 460000 are both due and the second goes first; one at
        // 520000 waits for a later call.
        for (auto &owned : m_tracks) {
            Mp4Track *track = owned.get();
            if (!(track->i_flags & (MP4_TRACK_USABLE | MP4_TRACK_SELECTED)) || !track->p_es ||
                track->i_sample >= track->i_sample_count)
                continue;
            // Set for a track that still has samples even if none is due, so a call that sends
            // nothing is not taken for the end.
            eligible = true;
            track->i_pos = MP4_TrackGetPos(track);
            const uint64_t dts = MP4_TrackGetDTS(track);
            if (dts < target && (!candidate || dts < candidateDts)) {
                candidate = track;
                candidateDts = dts;
            }
        }
        if (!candidate)
            break;
        // Sound is not heard at a fast rate and is skipped, unless it is all the file has.
        if (!(m_clock->IsFastRate() && candidate->fmt.kind == ES_KIND_AUDIO && m_hasVideo)) {
            long long dts = 0;
            if (DemuxData(candidate, dts) != DEMUX_SUCCESS) {
                // A sample that cannot be read (a file cut short, an offset past its end) is
                // passed over: trying it again would never end.
                DEMUXMP4_LOG(ELOG_LEVEL_WARNING, "track[0x%x] sample %u unreadable, skipped",
                             candidate->i_track_ID, candidate->i_sample);
                MP4_TrackNextSample(candidate);
                break;
            }
        }
        if (MP4_TrackNextSample(candidate) != DEMUX_SUCCESS)
            break;
        // A pending seek ends the round early, because it is handled at the start of the next
        // call. Another track that is still behind the target is picked up by that call too.
        if (MP4_TrackGetDTS(candidate) >= target || (GetCtrlFlags() & DEMUX_CTRL_SEEK))
            break;
    }
    if (eligible && !m_input->isEOF())
        return DEMUX_SUCCESS;
    return EndOfStream();
}

// Reached again on later calls while the decoders finish. The first call asks each video decoder
// to drain, and m_drainRequested keeps the later ones from asking again until a seek clears it.
// Only video decoders are waited for.
int DemuxMp4::EndOfStream()
{
    bool decoding = false;
    for (auto &owned : m_tracks) {
        const Mp4Track &track = *owned;
        DecoderBase *decoder = DemuxMp4_::Decoder(track);
        if (track.fmt.kind != ES_KIND_VIDEO || !decoder)
            continue;
        if (!m_drainRequested)
            decoder->RequestDrain();
        if (decoder->GetThread() && decoder->GetThread()->isRunning())
            decoding = true;
    }
    m_drainRequested = true;
    // Nothing more can be shown once no video decoder runs.
    if (!decoding || m_lastVideoMs == m_info->GetLastVdoPts())
        return DEMUX_EOF;
    return DEMUX_AGAIN;
}

int DemuxMp4::DemuxData(Mp4Track *track, long long &dts)
{
    // Demux refreshes i_pos for the current sample just before it calls this.
    if (m_input->Seek(static_cast<long long>(track->i_pos)) != ACCESS_SUCCESS)
        return DEMUX_FAILED;
    // The size is unsigned but passed as an int, so it is capped at INT32_MAX instead of turning
    // negative.
    Block *block =
        m_input->GetStreamBlock(static_cast<int>(std::min<uint32_t>(MP4_TrackSampleSize(track), INT32_MAX)));
    if (!block)
        return DEMUX_FAILED;
    long long blockDts = 0;
    long long blockPts = 0;
    const bool preroll = TrackBlockTimes(track, blockDts, blockPts);
    // TrackBlockTimes adds 1 to the times it gives; the caller gets the time without it.
    dts = blockDts - 1;
    block->dts = blockDts;
    block->pts = blockPts;
    block->pts_ms = block->pts / 1000;
    if (preroll)
        block->flags |= BLOCK_FLAG_PREROLL;
    const bool video = track->fmt.kind == ES_KIND_VIDEO;
    if (video && DemuxMp4_::IsKeySample(track->fmt.codec, block->buffer, block->size)) {
        block->flags |= BLOCK_FLAG_TYPE_I;
        m_waitKeyFrame = false;
    }
    // One flag serves all tracks: while it is set, blocks are read and freed, sound included,
    // until a key video sample or a seek clears it. Success is returned so that Demux moves on to
    // the next sample.
    if (m_waitKeyFrame) {
        delete block;
        return DEMUX_SUCCESS;
    }
    m_clock->CorrectTimeFile(block, video ? MEDIA_ES_VIDEO : MEDIA_ES_AUDIO);
    // Copied after the clock has corrected the block and before SendData, since the block is not
    // touched here once it has been handed over.
    const long long ptsMs = block->pts_ms;
    const int sent = track->p_es->SendData(block);
    // Later pictures may refer to the dropped one, so sending resumes only at a key sample.
    if (sent == ES_OUT_DROPPED) {
        m_waitKeyFrame = true;
        return DEMUX_SUCCESS;
    }
    if (sent != ES_OUT_QUEUED) {
        DEMUXMP4_LOG(ELOG_LEVEL_ERROR, "track[0x%x] sent data failed", track->i_track_ID);
        return DEMUX_FAILED;
    }
    // The maximum is kept because reordered pictures arrive with times that go back: after 80, a
    // picture at 40 leaves 80. EndOfStream compares this value with the engine's last video time.
    if (video && !preroll)
        m_lastVideoMs = std::max(m_lastVideoMs, ptsMs);
    return DEMUX_SUCCESS;
}

bool DemuxMp4::TrackBlockTimes(Mp4Track *track, long long &dtsUs, long long &ptsUs)
{
    const int64_t units = TrackDtsTrackUnits(track);
    // Track units become microseconds, multiplied in 128 bits: 3600 units at timescale 90000 give
    // 40000, and dtsUs becomes 40001.
    const long long dts = static_cast<long long>(static_cast<__int128>(units) * 1000000 /
                                                 static_cast<int64_t>(track->i_timescale));
    const int64_t delta = MP4_TrackGetPTSDelta(track);
    dtsUs = dts + 1;
    // A delta of -1 stands for no presentation offset; the sample is then presented at its
    // decoding time.
    ptsUs = delta != -1 ? dts + 1 + delta : dts + 1;
    // Presented before its edit starts (the key frame and what follows it up to a cut).
    const auto *elst = MP4_BoxData<MP4_BoxData_elst>(track->p_elst);
    if (!elst || !elst->i_entry_count || !m_timescale)
        return false;
    const long long editStartUs = static_cast<long long>(static_cast<__int128>(track->i_elst_time) * 1000000 /
                                                         static_cast<int64_t>(m_timescale));
    // The added 1 is taken off again before comparing. With an edit that starts at 2 s, a picture
    // at 1960000 is preroll and one at exactly 2000000 is not.
    return ptsUs - 1 < editStartUs;
}

void DemuxMp4::MP4_UpdateSeekpoint()
{
    if (!(GetCtrlFlags() & DEMUX_CTRL_SEEK)) {
        // The normal step is a tenth of a second: 60 units at timescale 600. For small timescales
        // it is one whole unit, because below 10 the division would give 0 and the position would
        // stand still.
        m_time += m_timescale < 20 ? 1 : m_timescale / 10;
        return;
    }
    const long long target = GetSeekTarget();
    DEMUXMP4_LOG(ELOG_LEVEL_DEBUG, "Detect Time Changed from %10lld -> %10lld", GetCurTimeMS() / 1000,
                 target / 1000);
    ClearSeekFlag();
    SetDecoderSeekTime(target);
    FlushBuffer();
    for (auto &owned : m_tracks) {
        Mp4Track *track = owned.get();
        if (!track->i_chunk_count)
            continue;
        uint32_t chunk = 0;
        uint32_t sample = 0;
        // The seek target is in milliseconds and the lookup takes microseconds. A track for which
        // the lookup fails keeps its old place.
        if (TrackTimeToSampleChunk(track, target * 1000, &chunk, &sample) == DEMUX_SUCCESS) {
            track->i_chunk = chunk;
            track->i_sample = sample;
        }
    }
    // A negative target is raised to 0 before it becomes unsigned. A target of 5000 ms at
    // timescale 600 gives 3000 units.
    m_time =
        static_cast<uint64_t>(static_cast<unsigned __int128>(std::max(target, 0LL)) * m_timescale / 1000);
    m_clock->ClearDemuxSeekFlag(target);
    m_waitKeyFrame = false;
    // DemuxData only ever raises this value, so after a seek backwards the old maximum would never
    // match the pictures shown.
    m_lastVideoMs = 0;
    m_drainRequested = false;
}

// The first track of the kind decides. When there is none, or it has no chunks or samples, the
// movie header's duration is used.
long long DemuxMp4::GetTrackTotalTimeMS(int kind)
{
    for (auto &owned : m_tracks) {
        Mp4Track *track = owned.get();
        if (track->fmt.kind != kind)
            continue;
        if (!track->i_chunk_count || !track->i_sample_count)
            break;
        const long long whole = TrackPresentationEndMS(track, track->i_sample_count);
        const uint32_t held = TrackSamplesInStream(track);
        // Tested before the edit list, which gives the length of the whole presentation and not of
        // the part the stream holds.
        if (held < track->i_sample_count) {
            const long long playable = TrackPresentationEndMS(track, held);
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_WARNING,
                     "The file is cut short: %lld of its %lld ms can be played (%u of %u samples of track %u)",
                     playable, whole, held, track->i_sample_count, track->i_track_ID);
            return playable;
        }
        // The edit list says how long the presentation lasts.
        if (const auto *elst = MP4_BoxData<MP4_BoxData_elst>(track->p_elst)) {
            unsigned __int128 movie = 0;
            for (uint32_t i = 0; i < elst->i_entry_count; ++i)
                movie += elst->i_segment_duration[i];
            // Edits of 1200 and 600 units at timescale 600 give 3000 ms. A sum of 0 tells nothing,
            // so the end computed from the samples is used.
            if (movie > 0)
                return static_cast<long long>(movie * 1000 / m_timescale);
        }
        return whole;
    }
    return m_timescale
               ? static_cast<long long>(static_cast<unsigned __int128>(m_duration) * 1000 / m_timescale)
               : 0;
}

int DemuxMp4::FlushBuffer()
{
    for (auto &owned : m_tracks) {
        if (!owned->p_es)
            continue;
        // Emptied before the decoder is flushed, so that blocks from the old position are not left
        // for it to take afterwards.
        if (owned->p_es->GetFifo())
            owned->p_es->GetFifo()->Empty();
        if (DecoderBase *decoder = DemuxMp4_::Decoder(*owned))
            decoder->FlushBuffer();
    }
    return DEMUX_SUCCESS;
}

void DemuxMp4::SetDecoderSeekTime(long long ms)
{
    for (auto &owned : m_tracks) {
        if (DecoderBase *decoder = DemuxMp4_::Decoder(*owned))
            decoder->SeekTimeMS(ms);
    }
}

long long DemuxMp4::GetTotalTimeMS()
{
    return m_totalMs;
}

// Gives 0 as long as Open has not found a timescale.
long long DemuxMp4::GetCurTimeMS()
{
    return m_timescale
               ? static_cast<long long>(static_cast<unsigned __int128>(m_time.load()) * 1000 / m_timescale)
               : 0;
}

void DemuxMp4::Abort()
{
    if (m_input)
        m_input->Abort();
}

int DemuxMp4::ThreadStop()
{
    // The FIFOs are woken before the base class stops the thread, because a thread still waiting
    // on one could hold up the stop.
    for (auto &owned : m_tracks) {
        if (owned->p_es && owned->p_es->GetFifo())
            owned->p_es->GetFifo()->WakeUp(BLOCK_FIFO_CLOSING);
    }
    return ThreadModuleBase::ThreadStop();
}

// Lets what is queued play out: the FIFOs are woken with BLOCK_FIFO_ENDING but not emptied, and
// each decoder is asked to destroy itself when done.
int DemuxMp4::NotifyNextLevel2Destory()
{
    for (auto &owned : m_tracks) {
        if (!owned->p_es)
            continue;
        if (owned->p_es->GetFifo())
            owned->p_es->GetFifo()->WakeUp(BLOCK_FIFO_ENDING);
        if (owned->p_es->GetDecoder())
            owned->p_es->GetDecoder()->DestroyWhenDone();
    }
    return MODULE_THREAD_SUCCESS;
}

int DemuxMp4::Close()
{
    // The input is aborted first so that a read in progress does not delay the stop. ReleaseAll
    // comes after ThreadStop because the running thread uses the tracks and the tree.
    Abort();
    if (m_thread)
        ThreadStop();
    ReleaseAll();
    ClearModReady();
    return DEMUX_SUCCESS;
}
