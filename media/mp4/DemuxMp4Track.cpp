// The sample index and timing of the MP4 demuxer's tracks: the chunk table from 'stco'/'co64'
// and 'stsc', the sizes and time runs from 'stsz', 'stts' and 'ctts', the position, size and
// times of the next sample, the edit list, and the chunk and sample for a seek time (back to a
// sync sample). A track whose tables disagree ends at the shortest of them.
#include <algorithm>
#include <new>

#include "media/ESOut.h"
#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/access/StreamBase.h"
#include "media/mp4/DemuxMp4.h"
#include "media/mp4/LibMp4.h"

namespace DemuxMp4Track_ {

// a × b ÷ c without overflow of the product.
int64_t Scale(int64_t a, int64_t b, int64_t c)
{
    // Rounds towards zero, for negative times too, and answers 0 for a time scale of 0. 3003 units
    // at 90000 per second become 3003 × 1000000 / 90000 = 33366 µs.
    return c ? static_cast<int64_t>(static_cast<__int128>(a) * b / c) : 0;
}

// Null for tracks other than audio and for entries without a sound record. The callers then treat
// the samples as version 0, with no packet layout. Depends on p_sample, which TrackCreateES sets.
const MP4_BoxData_sample_soun *SoundEntry(const Mp4Track *track)
{
    if (track->fmt.kind != ES_KIND_AUDIO || MP4_SampleEntryKind(track->p_sample) != MP4_ENTRY_SOUND)
        return nullptr;
    return MP4_BoxData<MP4_BoxData_sample_soun>(track->p_sample);
}

const MP4_BoxData_elst *EditList(const Mp4Track *track)
{
    const auto *elst = MP4_BoxData<MP4_BoxData_elst>(track->p_elst);
    // An empty list counts as no list, so callers may use i_entry_count - 1 as the last entry
    // without a test of their own.
    return elst && elst->i_entry_count ? elst : nullptr;
}

// The media time (track units) presented at the start of edit `e`: its media time, moved to the
// first sample presented at or after it; 0 for an entry that plays the media from its start.
int64_t EditMediaStart(const Mp4Track *track, const MP4_BoxData_elst *elst, uint32_t e)
{
    // A rate of 0 or a media time of 0 or less, as an empty edit has, takes nothing away from the
    // times.
    if (!(elst->i_media_rate_integer[e] || elst->i_media_rate_fraction[e]) || elst->i_media_time[e] <= 0)
        return 0;
    // The shift was measured for one entry by TrackFindEditStart and means nothing for another, so
    // it is added for that entry alone.
    return elst->i_media_time[e] + (e == track->i_elst_shift_entry ? track->i_elst_shift : 0);
}

// Calls fn(dts, cts, duration, end) for the track's first `count` samples in decoding order:
// decoding and composition time and duration in track units, and the end of the sample's bytes
// in the file; false from fn stops the walk.
template <typename Fn>
void ForEachSample(const Mp4Track *track, uint32_t count, Fn fn)
{
    // Rebuilds times and byte positions from the chunks' runs in one pass, where the single-sample
    // methods would start again from the chunk's beginning for each sample.
    uint32_t index = 0;
    for (uint32_t c = 0; c < track->i_chunk_count && index < count; ++c) {
        const Mp4Chunk &ck = track->chunk[c];
        int64_t t = static_cast<int64_t>(ck.i_first_dts);
        uint64_t pos = ck.i_offset;
        size_t run = 0;
        // Composition runs have their own cursor because their borders need not match those of the
        // decoding runs: `left` counts what remains of run number `run`.
        uint32_t left = ck.p_sample_count_pts.empty() ? 0 : ck.p_sample_count_pts[0];
        for (size_t r = 0; r < ck.p_sample_count_dts.size() && index < count; ++r) {
            for (uint32_t k = 0; k < ck.p_sample_count_dts[r] && index < count; ++k, ++index) {
                // The composition time equals the decoding time when the chunk has no offsets or
                // they are used up.
                int64_t offset = 0;
                if (run < ck.p_sample_count_pts.size()) {
                    offset = ck.p_sample_offset_pts[run];
                    // Steps to the next run once the current one is spent; `left` is reloaded only
                    // if there is such a run.
                    if (--left == 0 && ++run < ck.p_sample_count_pts.size())
                        left = ck.p_sample_count_pts[run];
                }
                const uint64_t size = track->i_sample_size ? track->i_sample_size
                                      : index < track->p_sample_size.size() ? track->p_sample_size[index]
                                                                              : 0;
                // Added before the call, so fn gets the position just after the sample's bytes.
                pos += size;
                const int64_t delta = ck.p_sample_delta_dts[r];
                if (!fn(t, t + offset, delta, pos))
                    return;
                t += delta;
            }
        }
        // Continues at the number the next chunk starts from, even if this chunk's time runs
        // covered fewer samples than it holds. The size lookup depends on this number.
        index = ck.i_sample_first + ck.i_sample_count;
    }
}

}  // namespace DemuxMp4Track_

#define DEMUXMP4TRACK_LOG(level, ...) EngineLogLine(m_info, level, "src/DemuxMp4", __LINE__, __VA_ARGS__)

// First step of the index: gives each chunk its offset, sample description, sample count and first
// sample number. TrackCreateSamplesIndex continues from there and needs at least one chunk. On
// failure the chunk table may be partly filled.
int DemuxMp4::TrackCreateChunksIndex(Mp4Track *track)
{
    const auto *co = MP4_BoxData<MP4_BoxData_co64>(MP4_BoxGet(track->p_stbl, "stco"));
    // 'stco' and 'co64' are read through the same record, so the rest of the method does not care
    // which of them the file has.
    if (!co)
        co = MP4_BoxData<MP4_BoxData_co64>(MP4_BoxGet(track->p_stbl, "co64"));
    const auto *stsc = MP4_BoxData<MP4_BoxData_stsc>(MP4_BoxGet(track->p_stbl, "stsc"));
    if (!co || !stsc)
        return MP4_MISSING_BOX;
    uint32_t count = co->i_entry_count;
    if (!count) {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_WARNING, "no chunk defined");
        return MP4_MISSING_BOX;
    }
    // The count comes from the file and can be huge; running out of memory becomes a result code
    // instead of an exception.
    try {
        track->chunk.assign(count, Mp4Chunk());
    } catch (const std::bad_alloc &) {
        return DEMUX_NO_MEMORY;
    }
    for (uint32_t i = 0; i < count; ++i)
        track->chunk[i].i_offset = co->i_chunk_offset[i];
    if (!stsc->i_entry_count) {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_ERROR, "cannot read chunk table or table empty");
        return MP4_MISSING_BOX;
    }
    // An entry of 'stsc' holds until the next one starts, so the table is walked backwards with
    // `last` as the end of the current range. For 10 chunks and entries starting at chunks 1 and
    // 4, the second fills indexes 3 to 9, then the first fills 0 to 2.
    uint32_t last = count;
    for (uint32_t i = stsc->i_entry_count; i-- > 0;) {
        // Chunk numbers in the file start at 1. A 0 wraps to the largest 32-bit value and is
        // refused by the same test as a number past the table.
        const uint32_t first = stsc->i_first_chunk[i] - 1;
        if (first >= count) {
            DEMUXMP4TRACK_LOG(ELOG_LEVEL_ERROR, "corrupted chunk table");
            return MP4_CORRUPTED_CHUNKS;
        }
        for (uint32_t c = first; c < last; ++c) {
            track->chunk[c].i_sample_description_index = stsc->i_sample_description_index[i];
            track->chunk[c].i_sample_count = stsc->i_samples_per_chunk[i];
        }
        last = first;
    }
    // First-sample indexes; chunks that would start beyond any sample a 32-bit table can
    // number are cut off.
    uint64_t first = 0;
    for (uint32_t c = 0; c < count; ++c) {
        if (first > UINT32_MAX) {
            count = c;
            break;
        }
        // A running sum: chunks of 5, 5 and 3 samples start at samples 0, 5 and 10. It is kept in
        // 64 bits so that passing the 32-bit range is noticed.
        track->chunk[c].i_sample_first = static_cast<uint32_t>(first);
        first += track->chunk[c].i_sample_count;
    }
    track->chunk.resize(count);
    track->i_chunk_count = count;
    DEMUXMP4TRACK_LOG(ELOG_LEVEL_DEBUG, "track[Id 0x%x] read %d chunk", track->i_track_ID,
                      static_cast<int>(count));
    return DEMUX_SUCCESS;
}

// Second step, after TrackCreateChunksIndex. It cuts the track to the samples that all tables
// describe, then splits the file-wide time runs at chunk borders. Each chunk ends up with its own
// runs and start time, so a lookup only has to search inside one chunk.
int DemuxMp4::TrackCreateSamplesIndex(Mp4Track *track)
{
    const auto *stsz = MP4_BoxData<MP4_BoxData_stsz>(MP4_BoxGet(track->p_stbl, "stsz"));
    if (!stsz) {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_ERROR, "cannot find STSZ box");
        return MP4_MISSING_BOX;
    }
    const auto *stts = MP4_BoxData<MP4_BoxData_stts>(MP4_BoxGet(track->p_stbl, "stts"));
    if (!stts) {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_ERROR, "cannot find STTS box");
        return MP4_MISSING_BOX;
    }
    const auto *ctts = MP4_BoxData<MP4_BoxData_ctts>(MP4_BoxGet(track->p_stbl, "ctts"));

    // The track ends at the shortest of its tables.
    uint64_t samples = stsz->i_sample_count;
    // Sums of 32-bit counts are kept in 64 bits so that a damaged table cannot wrap round to a
    // small total.
    uint64_t described = 0;
    for (uint32_t i = 0; i < stts->i_entry_count; ++i)
        described += stts->i_sample_count[i];
    samples = std::min(samples, described);
    if (ctts) {
        uint64_t offsets = 0;
        for (uint32_t i = 0; i < ctts->i_entry_count; ++i)
            offsets += ctts->i_sample_count[i];
        samples = std::min(samples, offsets);
    }
    const Mp4Chunk &lastChunk = track->chunk[track->i_chunk_count - 1];
    samples = std::min<uint64_t>(samples, uint64_t(lastChunk.i_sample_first) + lastChunk.i_sample_count);
    uint32_t chunks = 0;
    // Drops the chunks that start past the end and shortens the one that crosses it. With chunks
    // of 5, 5 and 5 and 12 samples, the third starts at 10 and keeps min(5, 12 - 10) = 2.
    while (chunks < track->i_chunk_count && track->chunk[chunks].i_sample_first < samples) {
        Mp4Chunk &c = track->chunk[chunks];
        c.i_sample_count =
            static_cast<uint32_t>(std::min<uint64_t>(c.i_sample_count, samples - c.i_sample_first));
        ++chunks;
    }
    if (!samples || !chunks) {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_WARNING, "no chunk defined");
        return MP4_MISSING_BOX;
    }
    track->chunk.resize(chunks);
    track->i_chunk_count = chunks;
    track->i_sample_count = static_cast<uint32_t>(samples);

    try {
        track->i_sample_size = stsz->i_sample_size;
        // A size for each sample is stored only if there is no common one. The cut above keeps the
        // count within the table being copied.
        if (!track->i_sample_size)
            track->p_sample_size.assign(stsz->i_entry_size, stsz->i_entry_size + track->i_sample_count);
        // `entry` and `used` mark the place in 'stts' and carry over from chunk to chunk, since
        // one run often covers many chunks. `t` is the decoding time reached so far.
        uint32_t entry = 0;
        uint32_t used = 0;
        uint64_t t = 0;
        for (uint32_t c = 0; c < chunks; ++c) {
            Mp4Chunk &ck = track->chunk[c];
            // Set before the runs are read, so a chunk without samples still has a start time in
            // order with its neighbours.
            ck.i_first_dts = ck.i_last_dts = t;
            uint32_t remaining = ck.i_sample_count;
            while (remaining > 0 && entry < stts->i_entry_count) {
                const uint32_t avail = stts->i_sample_count[entry] - used;
                const uint32_t n = std::min(remaining, avail);
                const uint32_t delta = static_cast<uint32_t>(stts->i_sample_delta[entry]);
                if (n > 0) {
                    ck.p_sample_count_dts.push_back(n);
                    ck.p_sample_delta_dts.push_back(delta);
                    t += uint64_t(n) * delta;
                    // The start of the last sample taken, one delta before the time reached. A run
                    // of 8 samples of 100 units over chunks of 5 gives the first chunk 5 × 100
                    // with times 0 to 400, and the second begins at 500 with 3 × 100.
                    ck.i_last_dts = t - delta;
                }
                remaining -= n;
                used += n;
                // Also moves past entries that count no samples: n is 0 for them, and without this
                // step the loop would not end.
                if (used >= stts->i_sample_count[entry]) {
                    ++entry;
                    used = 0;
                }
            }
        }
        // The same split for the composition offsets, with a fresh cursor. Offsets are not summed:
        // each belongs to the samples of its run.
        if (ctts) {
            DEMUXMP4TRACK_LOG(ELOG_LEVEL_WARNING, "CTTS table");
            entry = 0;
            used = 0;
            for (uint32_t c = 0; c < chunks; ++c) {
                Mp4Chunk &ck = track->chunk[c];
                uint32_t remaining = ck.i_sample_count;
                while (remaining > 0 && entry < ctts->i_entry_count) {
                    const uint32_t n = std::min(remaining, ctts->i_sample_count[entry] - used);
                    if (n > 0) {
                        ck.p_sample_count_pts.push_back(n);
                        ck.p_sample_offset_pts.push_back(ctts->i_sample_offset[entry]);
                    }
                    remaining -= n;
                    used += n;
                    if (used >= ctts->i_sample_count[entry]) {
                        ++entry;
                        used = 0;
                    }
                }
            }
        }
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_DEBUG, "track[Id 0x%x] read %d samples length:%lld s", track->i_track_ID,
                          static_cast<int>(track->i_sample_count),
                          static_cast<long long>(t / track->i_timescale));
    } catch (const std::bad_alloc &) {
        return DEMUX_NO_MEMORY;
    }
    return DEMUX_SUCCESS;
}

// Adds up the chunk's runs as far as the next sample, then moves the time from the media to the
// presentation. The result can be negative for samples decoded before their edit starts.
int64_t DemuxMp4::TrackDtsTrackUnits(Mp4Track *track)
{
    if (track->i_chunk >= track->i_chunk_count)
        return 0;
    const Mp4Chunk &ck = track->chunk[track->i_chunk];
    int64_t d = static_cast<int64_t>(ck.i_first_dts);
    // From here on the sample is counted from the start of its chunk, as the runs are.
    uint32_t index = track->i_sample - ck.i_sample_first;
    for (size_t i = 0; i < ck.p_sample_count_dts.size() && index > 0; ++i) {
        const uint32_t n = std::min(index, ck.p_sample_count_dts[i]);
        d += int64_t(n) * ck.p_sample_delta_dts[i];
        index -= n;
    }
    if (const MP4_BoxData_elst *elst = DemuxMp4Track_::EditList(track)) {
        const uint32_t e = std::min(track->i_elst, elst->i_entry_count - 1);
        // Media start taken away, movie time before the edit added. With an edit at media time
        // 3003, 500 movie units of 1000 per second before it and a track scale of 90000, a sample
        // at 6006 lands at 6006 - 3003 + 45000 = 48003.
        d -= DemuxMp4Track_::EditMediaStart(track, elst, e);
        d += DemuxMp4Track_::Scale(track->i_elst_time, static_cast<int64_t>(track->i_timescale),
                                   static_cast<int64_t>(m_timescale));
    }
    return d;
}

// The time in µs, held at 0 for samples before the edit's start, since the result is unsigned.
uint64_t DemuxMp4::MP4_TrackGetDTS(Mp4Track *track)
{
    const int64_t d = std::max<int64_t>(0, TrackDtsTrackUnits(track));
    return static_cast<uint64_t>(DemuxMp4Track_::Scale(d, 1000000, static_cast<int64_t>(track->i_timescale)));
}

// How far presentation lies behind decoding, in µs. -1 says there is no offset to apply: no 'ctts'
// runs in the chunk, or a position past its samples or past the last chunk.
int64_t DemuxMp4::MP4_TrackGetPTSDelta(Mp4Track *track)
{
    if (track->i_chunk >= track->i_chunk_count)
        return -1;
    const Mp4Chunk &ck = track->chunk[track->i_chunk];
    if (ck.p_sample_count_pts.empty())
        return -1;
    uint32_t index = track->i_sample - ck.i_sample_first;
    for (size_t i = 0; i < ck.p_sample_count_pts.size(); ++i) {
        if (index < ck.p_sample_count_pts[i])
            return DemuxMp4Track_::Scale(ck.p_sample_offset_pts[i], 1000000,
                                         static_cast<int64_t>(track->i_timescale));
        // Makes the index relative to the next run, so each round compares with one run's count
        // alone.
        index -= ck.p_sample_count_pts[i];
    }
    return -1;
}

// File position of what the next read takes. It agrees with MP4_TrackSampleSize and
// MP4_TrackNextSample on whether that is a sample, a packet or a whole chunk; a change to one of
// the three needs the others to follow.
uint64_t DemuxMp4::MP4_TrackGetPos(Mp4Track *track)
{
    if (track->i_chunk >= track->i_chunk_count)
        return 0;
    const Mp4Chunk &ck = track->chunk[track->i_chunk];
    uint64_t pos = ck.i_offset;
    const uint32_t index = track->i_sample - ck.i_sample_first;
    if (track->i_sample_size) {
        const MP4_BoxData_sample_soun *sound = DemuxMp4Track_::SoundEntry(track);
        if (!sound || sound->i_qt_version == 0)
            return pos + uint64_t(index) * track->i_sample_size;
        // The division comes first, so any sample inside a packet gives the packet's start. With
        // 160 samples and 35 bytes per packet, index 320 gives 320 / 160 × 35 = 70 bytes into the
        // chunk.
        if (track->fmt.audio.blockAlign >= 2 && sound->i_sample_per_packet)
            return pos + uint64_t(index) / sound->i_sample_per_packet * sound->i_bytes_per_frame;
        // Without a block alignment such a chunk is read in one piece, so its start is the
        // position.
        return pos;
    }
    // Individual sizes have to be added from the chunk's start; the cost grows with the samples in
    // a chunk, not with the length of the file.
    for (uint32_t s = ck.i_sample_first; s < track->i_sample && s < track->p_sample_size.size(); ++s)
        pos += track->p_sample_size[s];
    return pos;
}

// Bytes the next read takes, which for fixed-size audio can be many samples. With a fixed size for
// audio the current chunk must be a valid one; with individual sizes a sample past the end gives
// 0.
uint32_t DemuxMp4::MP4_TrackSampleSize(Mp4Track *track)
{
    if (!track->i_sample_size)
        return track->i_sample < track->p_sample_size.size() ? track->p_sample_size[track->i_sample] : 0;
    if (track->fmt.kind != ES_KIND_AUDIO)
        return track->i_sample_size;
    const Mp4Chunk &ck = track->chunk[track->i_chunk];
    const MP4_BoxData_sample_soun *sound = DemuxMp4Track_::SoundEntry(track);
    // One packet if a block alignment is set, else the whole chunk: samples / samples per packet ×
    // bytes per frame. A packet length of 0 gives 0 instead of a division by it.
    if (sound && sound->i_qt_version == 1) {
        if (track->fmt.audio.blockAlign >= 2)
            return sound->i_bytes_per_frame;
        return sound->i_sample_per_packet
                   ? ck.i_sample_count / sound->i_sample_per_packet * sound->i_bytes_per_frame
                   : 0;
    }
    if (track->i_sample_size > 256)
        return track->i_sample_size;
    // Small samples go in groups of up to 1024, cut at the chunk's end because the next chunk may
    // lie elsewhere in the file. At 4 bytes a sample a full group is 4096 bytes; with 452 left it
    // is 1808.
    const uint32_t left = ck.i_sample_first + ck.i_sample_count - track->i_sample;
    return std::min<uint32_t>(1024, left) * track->i_sample_size;
}

// Picks the edit that covers a presentation time. i_elst is its number and i_elst_time the movie
// time at which it begins, in movie units; the time methods rely on the two being set together.
void DemuxMp4::MP4_TrackSetELST(Mp4Track *track, long long timeUs)
{
    const uint32_t old = track->i_elst;
    track->i_elst = 0;
    track->i_elst_time = 0;
    if (const MP4_BoxData_elst *elst = DemuxMp4Track_::EditList(track)) {
        const int64_t mvt = DemuxMp4Track_::Scale(timeUs, static_cast<int64_t>(m_timescale), 1000000);
        uint32_t e = 0;
        for (; e < elst->i_entry_count; ++e) {
            const int64_t duration = static_cast<int64_t>(elst->i_segment_duration[e]);
            // Each edit includes its start and excludes its end, so a time on a border belongs to
            // the later edit.
            if (track->i_elst_time <= mvt && mvt < track->i_elst_time + duration)
                break;
            track->i_elst_time += duration;
        }
        // Past the last edit the last one stays in force. Its duration was added by the loop and
        // is taken off again to get back to its start.
        if (e >= elst->i_entry_count) {
            e = elst->i_entry_count - 1;
            track->i_elst_time -= static_cast<int64_t>(elst->i_segment_duration[e]);
        }
        // An empty edit only delays what follows: the entry after it (with its media time)
        // starts where the empty one ends.
        if (elst->i_media_time[e] < 0) {
            // With an empty edit of 500 followed by a real one, any time from 0 to 499 selects the
            // real one with i_elst_time 500. An empty edit at the end of the list has no successor
            // and stays selected.
            track->i_elst_time += static_cast<int64_t>(elst->i_segment_duration[e]);
            if (e + 1 < elst->i_entry_count)
                ++e;
        }
        track->i_elst = e;
    }
    if (track->i_elst != old)
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_WARNING, "elst old=%d new=%d", old, track->i_elst);
}

// Goes from presentation time to media time, then to the chunk, the sample and finally a sync
// sample. Chunk and sample are written only on success, but the current edit has been switched by
// then even if the result is a failure.
int DemuxMp4::TrackTimeToSampleChunk(Mp4Track *track, long long timeUs, uint32_t *chunkOut,
                                     uint32_t *sampleOut)
{
    if (!track->i_chunk_count)
        return MP4_MISSING_BOX;
    MP4_TrackSetELST(track, timeUs);
    int64_t t;
    if (const MP4_BoxData_elst *elst = DemuxMp4Track_::EditList(track)) {
        t = timeUs - DemuxMp4Track_::Scale(track->i_elst_time, 1000000, static_cast<int64_t>(m_timescale));
        // The time falls before the edit begins, as during a leading empty edit, so the track
        // starts from its first sample.
        if (t < 0) {
            *chunkOut = 0;
            *sampleOut = 0;
            return DEMUX_SUCCESS;
        }
        t = DemuxMp4Track_::Scale(t, static_cast<int64_t>(track->i_timescale), 1000000);
        const uint32_t e = track->i_elst;
        t += DemuxMp4Track_::EditMediaStart(track, elst, e);
        DEMUXMP4TRACK_LOG(
            ELOG_LEVEL_DEBUG, "elst (%d) gives %lld ms (movie)-> %lld ms (track)", e, timeUs / 1000,
            static_cast<long long>(DemuxMp4Track_::Scale(t, 1000, static_cast<int64_t>(track->i_timescale))));
    } else {
        t = DemuxMp4Track_::Scale(timeUs, static_cast<int64_t>(track->i_timescale), 1000000);
    }

    uint32_t c = 0;
    // Stops at the chunk whose start is at or before `t` while the next one starts after it. If no
    // pair encloses `t`, the walk ends at the last chunk.
    while (c + 1 < track->i_chunk_count && !(static_cast<int64_t>(track->chunk[c].i_first_dts) <= t &&
                                             t < static_cast<int64_t>(track->chunk[c + 1].i_first_dts)))
        ++c;
    const Mp4Chunk &ck = track->chunk[c];
    uint64_t s = ck.i_sample_first;
    int64_t d = static_cast<int64_t>(ck.i_first_dts);
    for (size_t i = 0;
         i < ck.p_sample_count_dts.size() && s < uint64_t(ck.i_sample_first) + ck.i_sample_count; ++i) {
        const int64_t span = int64_t(ck.p_sample_count_dts[i]) * ck.p_sample_delta_dts[i];
        // Strictly less, so a time exactly at the end of a run is settled in that run: 5 samples
        // of 100 and t = 500 give 500 / 100 = 5, the first sample after the run.
        if (d + span < t) {
            d += span;
            s += ck.p_sample_count_dts[i];
        } else {
            // Runs with a delta of 0 put all their samples at one time, so the first of them is
            // taken and nothing is divided by 0.
            if (ck.p_sample_delta_dts[i])
                s += static_cast<uint64_t>(std::max<int64_t>(0, t - d)) / ck.p_sample_delta_dts[i];
            break;
        }
    }
    if (s >= track->i_sample_count) {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_WARNING,
                          "track[Id 0x%x] will be disabled (seeking too far) chunk=%d sample=%d",
                          track->i_track_ID, c, static_cast<int>(s));
        return MP4_NO_MORE_SAMPLE;
    }
    const auto *stss = MP4_BoxData<MP4_BoxData_stss>(MP4_BoxGet(track->p_stbl, "stss"));
    if (stss && stss->i_entry_count) {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_DEBUG, "track[Id 0x%x] using Sync Sample Box (stss)", track->i_track_ID);
        // Looks for the last sync sample at or before `s`: with 0, 30 and 60 and s = 45 it is 30.
        // If even the first one lies later, that first one is used.
        uint32_t i = 0;
        while (i + 1 < stss->i_entry_count && stss->i_sample_number[i + 1] <= s)
            ++i;
        // The sync table is not cut together with the others, so its numbers may lie past the
        // track's shortened end.
        const uint32_t sync = std::min(stss->i_sample_number[i], track->i_sample_count - 1);
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_DEBUG, "stts gives %d --> %d (sample number)", static_cast<int>(s),
                          sync);
        // The chunk has to follow the sample: usually back to an earlier one, but forward when the
        // sync sample lies after the time asked for or the chunk found holds no samples.
        while (c > 0 && sync < track->chunk[c].i_sample_first)
            --c;
        while (c + 1 < track->i_chunk_count &&
               sync >= track->chunk[c].i_sample_first + track->chunk[c].i_sample_count)
            ++c;
        s = sync;
    } else {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_DEBUG, "track[Id 0x%x] does not provide Sync Sample Box (stss)",
                          track->i_track_ID);
    }
    *chunkOut = c;
    *sampleOut = static_cast<uint32_t>(s);
    return DEMUX_SUCCESS;
}

// Stores how far the first picture at or after the edit's media time lies behind it. With a media
// time of 3003 and pictures at 0, 9009 and 4004, the shift is 4004 - 3003 = 1001, and that picture
// is presented right at the edit's start. The current edit must have been chosen before.
void DemuxMp4::TrackFindEditStart(Mp4Track *track)
{
    const MP4_BoxData_elst *elst = DemuxMp4Track_::EditList(track);
    if (!elst)
        return;
    const uint32_t e = std::min(track->i_elst, elst->i_entry_count - 1);
    // The old shift is cleared first, since EditMediaStart would otherwise add it and the new one
    // would be measured from a moved start.
    track->i_elst_shift_entry = UINT32_MAX;
    track->i_elst_shift = 0;
    const int64_t mediaTime = DemuxMp4Track_::EditMediaStart(track, elst, e);
    if (mediaTime <= 0)
        return;
    int64_t first = INT64_MAX;
    // Goes through the whole track, because samples are stored in decoding order and a later one
    // may be presented earlier.
    DemuxMp4Track_::ForEachSample(track, track->i_sample_count, [&](int64_t, int64_t cts, int64_t, uint64_t) {
        if (cts >= mediaTime && cts < first)
            first = cts;
        return true;
    });
    if (first != INT64_MAX) {
        track->i_elst_shift_entry = e;
        track->i_elst_shift = first - mediaTime;
    }
}

long long DemuxMp4::TrackPresentationEndMS(Mp4Track *track, uint32_t count)
{
    // On the presentation's time line: the media start of the track's edit taken away, the
    // movie time before it (an empty edit) added.
    int64_t shift = 0;
    if (const MP4_BoxData_elst *elst = DemuxMp4Track_::EditList(track)) {
        const uint32_t e = std::min(track->i_elst, elst->i_entry_count - 1);
        shift = DemuxMp4Track_::Scale(track->i_elst_time, static_cast<int64_t>(track->i_timescale),
                                      static_cast<int64_t>(m_timescale)) -
                DemuxMp4Track_::EditMediaStart(track, elst, e);
    }
    int64_t end = 0;
    DemuxMp4Track_::ForEachSample(track, count, [&](int64_t, int64_t cts, int64_t duration, uint64_t) {
        // The largest end is kept rather than the last one: with reordered pictures the last
        // sample decoded need not be the last one shown.
        end = std::max(end, cts + duration + shift);
        return true;
    });
    return static_cast<long long>(DemuxMp4Track_::Scale(end, 1000, static_cast<int64_t>(track->i_timescale)));
}

// Counts samples up to the first whose bytes go past the end of the stream. With 1000 bytes and
// samples ending at 400, 900 and 1300 the answer is 2. If there is no stream or its size is
// unknown, the full count is returned.
uint32_t DemuxMp4::TrackSamplesInStream(Mp4Track *track)
{
    const long long size = m_input ? m_input->GetSize() : 0;
    if (size <= 0)
        return track->i_sample_count;
    uint32_t whole = 0;
    DemuxMp4Track_::ForEachSample(track, track->i_sample_count, [&](int64_t, int64_t, int64_t, uint64_t end) {
        if (end > static_cast<uint64_t>(size))
            return false;
        ++whole;
        return true;
    });
    return whole;
}

// Makes `chunk` and `sample` the track's position. If the sample description stays the same, the
// output is kept; otherwise the format is read again and a new output replaces the old one, which
// is why moves to another chunk should come through here.
int DemuxMp4::TrackGotoChunkSample(Mp4Track *track, uint32_t chunk, uint32_t sample)
{
    // Both chunks are checked against the table first, as the descriptions of both are read.
    if (chunk < track->i_chunk_count && track->i_chunk < track->i_chunk_count &&
        track->chunk[chunk].i_sample_description_index ==
            track->chunk[track->i_chunk].i_sample_description_index) {
        track->i_chunk = chunk;
        track->i_sample = sample;
        return DEMUX_SUCCESS;
    }
    if (chunk < track->i_chunk_count) {
        DEMUXMP4TRACK_LOG(ELOG_LEVEL_WARNING, "recreate ES for track[Id 0x%x]", track->i_track_ID);
        delete track->p_es;
        // Cleared at once, so the track does not keep a pointer to the deleted output if creating
        // the new one fails.
        track->p_es = nullptr;
        if (TrackCreateES(track, chunk, &track->p_es) == DEMUX_SUCCESS) {
            track->i_chunk = chunk;
            track->i_sample = sample;
            return DEMUX_SUCCESS;
        }
    }
    DEMUXMP4TRACK_LOG(ELOG_LEVEL_ERROR, "cannot create es for track[Id 0x%x]", track->i_track_ID);
    // A track without an output is taken out of use: MP4_TrackSeek refuses it from now on. This
    // also happens for a chunk number past the table.
    track->i_flags &= ~(MP4_TRACK_USABLE | MP4_TRACK_SELECTED);
    return DEMUX_NO_THREAD;
}

// Moves past what MP4_TrackSampleSize measured, using the same tests to tell samples, packets,
// chunks and groups apart. If the two differed, data would be skipped or sent twice. The current
// chunk must be valid.
int DemuxMp4::MP4_TrackNextSample(Mp4Track *track)
{
    const Mp4Chunk &ck = track->chunk[track->i_chunk];
    const uint32_t chunkEnd = ck.i_sample_first + ck.i_sample_count;
    uint64_t next = track->i_sample;
    if (track->fmt.kind == ES_KIND_AUDIO && track->i_sample_size) {
        const MP4_BoxData_sample_soun *sound = DemuxMp4Track_::SoundEntry(track);
        if (sound && sound->i_qt_version == 1) {
            const uint32_t step =
                track->fmt.audio.blockAlign < 2 ? ck.i_sample_count : sound->i_sample_per_packet;
            // At least 1, so that an empty chunk or a packet length of 0 cannot hold the track in
            // place.
            next += std::max<uint32_t>(step, 1);
        } else if (track->i_sample_size > 256) {
            next += 1;
        } else {
            // A group ends at the chunk's end: from sample 2048 in a chunk that ends at 2500 the
            // next is min(3072, 2500) = 2500. The inner max guarantees progress even if the
            // chunk's end is not ahead.
            next = std::min<uint64_t>(next + 1024, std::max(chunkEnd, track->i_sample + 1));
        }
    } else {
        next += 1;
    }
    if (next >= track->i_sample_count) {
        // Parked just past the last sample, while i_chunk keeps its value.
        track->i_sample = track->i_sample_count;
        return MP4_NO_MORE_SAMPLE;
    }
    track->i_sample = static_cast<uint32_t>(next);
    if (track->i_sample >= chunkEnd) {
        // The chunk holding the sample (chunks of no samples are passed over).
        uint32_t c = track->i_chunk + 1;
        while (c + 1 < track->i_chunk_count &&
               track->i_sample >= track->chunk[c].i_sample_first + track->chunk[c].i_sample_count)
            ++c;
        if (TrackGotoChunkSample(track, c, track->i_sample) != DEMUX_SUCCESS) {
            DEMUXMP4TRACK_LOG(ELOG_LEVEL_ERROR, "track[0x%x] will be disabled (cannot restart decoder)",
                              track->i_track_ID);
            track->i_flags &= ~MP4_TRACK_SELECTED;
            return MP4_NO_MORE_SAMPLE;
        }
    }
    // The new sample may already belong to a later edit. Its time is still worked out with the
    // current edit; once that reaches the edit's end, MP4_TrackSetELST looks up the edit again.
    if (const MP4_BoxData_elst *elst = DemuxMp4Track_::EditList(track)) {
        if (track->i_elst < elst->i_entry_count) {
            const uint64_t dts = MP4_TrackGetDTS(track);
            const int64_t mvt =
                DemuxMp4Track_::Scale(static_cast<int64_t>(dts), static_cast<int64_t>(m_timescale), 1000000);
            if (mvt >= track->i_elst_time + static_cast<int64_t>(elst->i_segment_duration[track->i_elst]))
                MP4_TrackSetELST(track, static_cast<long long>(dts));
        }
    }
    return DEMUX_SUCCESS;
}

// Finds the place for the time and moves there, which may replace the track's output. If no sample
// is found, the position stays as it was, although the current edit may have changed.
int DemuxMp4::MP4_TrackSeek(Mp4Track *track, long long timeUs)
{
    if (!(track->i_flags & MP4_TRACK_USABLE))
        return DEMUX_FAILED;
    uint32_t chunk = 0;
    uint32_t sample = 0;
    const int result = TrackTimeToSampleChunk(track, timeUs, &chunk, &sample);
    if (result != DEMUX_SUCCESS)
        return result;
    return TrackGotoChunkSample(track, chunk, sample);
}

void DemuxMp4::MP4_TrackSelect(Mp4Track *track)
{
    track->i_flags |= MP4_TRACK_SELECTED;
}

void DemuxMp4::MP4_TrackUnselect(Mp4Track *track)
{
    // The usable flag is left alone, so the track can still be moved by MP4_TrackSeek and selected
    // again.
    track->i_flags &= ~MP4_TRACK_SELECTED;
}
