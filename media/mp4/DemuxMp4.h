#pragma once
// Demuxer of MP4 and QuickTime recordings read through the cached stream (local file or HTTP).
// Open reads the whole box tree and builds one Mp4Track per 'trak' with its sample index and
// stream format; each Demux call then advances the movie clock by a tenth of a second and
// sends, merged across tracks by decoding time, every sample due before it to its track's
// elementary-stream output (small fixed-size audio samples in groups; sound is skipped at fast
// rates unless the file has no video). It honours edit lists (what is presented before an
// edit's start is sent marked to be decoded, never shown), seeks to the sync sample before a
// target, drops video up to the next key frame once the output fell behind, and reports the
// end once the last video picture sent has been shown (0x300C meanwhile; the video decoders
// are asked to hand out what they still hold).
//
// Fragmented files (samples only in movie fragments) are refused, and the journal says why:
// their movie box holds no samples and fragments are not read.
//
// Demux thread: Open, Demux, the track operations. Any thread: Abort (aborts a blocked read),
// Close (also stops the demux thread), GetTotalTimeMS, GetCurTimeMS.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/DemuxBase.h"
#include "media/mp4/Mp4Track.h"

class ESOut;
class StreamBase;
struct MP4_Box_s;

enum MP4_RESULT : int
{
    MP4_CORRUPTED_CHUNKS = 0x3008,
    MP4_MISSING_BOX = 0x3009,
    MP4_NO_MORE_SAMPLE = 0x300A,
};

class DemuxMp4 : public DemuxBase
{
public:
    explicit DemuxMp4(GlobalInfoBase *info);
    ~DemuxMp4() override;

    int Open(ModuleBase *stream) override;
    int Demux() override;
    void Abort() override;
    int Close() override;
    long long GetTotalTimeMS() override;
    long long GetCurTimeMS() override;
    int NotifyNextLevel2Destory() override;
    int ThreadStop() override;

    // Track set-up (the 'trak' box read into `track`).
    int MP4_TrackCreate(Mp4Track *track, MP4_Box_s *trak, bool forceEnable);
    // Index and timing of a track.
    int TrackCreateChunksIndex(Mp4Track *track);
    int TrackCreateSamplesIndex(Mp4Track *track);
    uint64_t MP4_TrackGetDTS(Mp4Track *track);
    int64_t MP4_TrackGetPTSDelta(Mp4Track *track);
    uint64_t MP4_TrackGetPos(Mp4Track *track);
    uint32_t MP4_TrackSampleSize(Mp4Track *track);
    void MP4_TrackSetELST(Mp4Track *track, long long timeUs);
    int TrackTimeToSampleChunk(Mp4Track *track, long long timeUs, uint32_t *chunk, uint32_t *sample);
    int TrackGotoChunkSample(Mp4Track *track, uint32_t chunk, uint32_t sample);
    int MP4_TrackNextSample(Mp4Track *track);
    int MP4_TrackSeek(Mp4Track *track, long long timeUs);
    void MP4_TrackSelect(Mp4Track *track);
    void MP4_TrackUnselect(Mp4Track *track);
    // Stream format of a track from the sample description of `chunk`, and its output when
    // `output` is given: 0x3000, 0x3005 or 0x3009.
    int TrackCreateES(Mp4Track *track, uint32_t chunk, ESOut **output);
    void TrackGetESSampleRate(const Mp4Track *track, ESFormat &format, uint32_t sampleDescription,
                              uint32_t chunk);

    // The time stamps (µs) a block of the track's next sample carries: the decoding time + 1 and
    // the presentation time + 1. The edit list's shift applies before any clamp at 0, so the
    // first pictures of a stream with B-frames keep their place. True when the sample is
    // presented before its edit starts: it is decoded for the samples after it, never shown.
    bool TrackBlockTimes(Mp4Track *track, long long &dtsUs, long long &ptsUs);
    // Moves the start of the track's current edit to the first sample presented at or after its
    // media time (the first picture shown starts the presentation).
    void TrackFindEditStart(Mp4Track *track);

    // Length (ms) of the presentation of the first track of `kind` (the movie's without one):
    // its edit list's, or the end of its last sample presented. A file cut short (samples past
    // its end) reports the end of the last sample it holds, and the journal says so.
    long long GetTrackTotalTimeMS(int kind);
    int FlushBuffer();
    void SetDecoderSeekTime(long long ms);

    // The movie's time scale (from 'mvhd'); set by Open, by tests of the track operations.
    void SetMovieTimeScale(uint64_t timescale) { m_timescale = timescale; }
    int TrackCount() const { return static_cast<int>(m_tracks.size()); }
    Mp4Track *Track(int i) const { return m_tracks[i].get(); }

private:
    // Reads and sends the track's next sample; its decoding time (µs, signed) in `dts`.
    int DemuxData(Mp4Track *track, long long &dts);
    // Advances the movie clock, or performs a pending seek.
    void MP4_UpdateSeekpoint();
    // Decoding time of the next sample in track units, before the edit list's clamp at 0.
    int64_t TrackDtsTrackUnits(Mp4Track *track);
    // The end (ms) of the presentation of the track's first `count` samples.
    long long TrackPresentationEndMS(Mp4Track *track, uint32_t count);
    // The samples, from the first on, whose bytes lie wholly inside the stream.
    uint32_t TrackSamplesInStream(Mp4Track *track);
    // The end check once no track has samples left (or the stream ended).
    int EndOfStream();
    void ReleaseAll();
    // Releases what a refused Open built and forgets the stream: 0x3005.
    int Refuse();

    StreamBase *m_input = nullptr;
    MP4_Box_s *m_root = nullptr;
    MP4_Box_s *m_chapterRef = nullptr;
    std::vector<std::unique_ptr<Mp4Track>> m_tracks;
    uint64_t m_timescale = 0;
    uint64_t m_duration = 0;
    std::atomic<uint64_t> m_time{0};
    long long m_totalMs = 0;
    // Latest presentation time (ms) among the video blocks sent since the start or last seek.
    long long m_lastVideoMs = 0;
    bool m_drainRequested = false;
    // A video track was set up: sound is skipped at fast rates only then.
    bool m_hasVideo = false;
};
