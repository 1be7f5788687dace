#pragma once
// Demuxer of AVI files (RIFF/AVI with the OpenDML extensions) read through the cached stream.
// Open reads the header structure with the chunk reader, sets up one track per stream list
// with an elementary-stream output (a sound track whose decoder cannot be made stays silent)
// and loads the chunk indexes ('indx' and 'idx1', the longer per track). Each Demux call
// advances the demux time by one frame duration and sends, in file order, the chunks whose
// time has come; an index that runs out is extended by scanning 'movi'. A seek repositions
// every track at the target (video on the key frame before it). The end is reported once the
// stream has no more data and the last video picture sent has been shown (0x300C meanwhile).
// A file of more than 100 streams is refused.
//
// Demux thread: Open, Demux and the helpers. Any thread: Close (stops the demux thread first),
// GetTotalTimeMS, GetCurTimeMS.

#include <cstdint>
#include <vector>

#include "media/DemuxBase.h"
#include "media/avi/AviTrack.h"
#include "media/avi/LibAVI.h"

class Block;
class StreamBase;

class DemuxAVI : public DemuxBase
{
public:
    static constexpr unsigned kMaxTracks = 100;

    explicit DemuxAVI(GlobalInfoBase *info);
    ~DemuxAVI() override;

    int Open(ModuleBase *stream) override;
    int Demux() override;
    void Abort() override;
    int Close() override;
    long long GetTotalTimeMS() override;
    long long GetCurTimeMS() override;
    int NotifyNextLevel2Destory() override;
    int ThreadStop() override;
    int FlushBuffer();
    void SetDecoderSeekTime(long long ms);

    // Time helpers (µs).
    static int64_t AVI_GetDPTS(const avi_track_t *track, int64_t n);
    static int64_t AVI_PTSToChunk(const avi_track_t *track, int64_t t);
    static int64_t AVI_PTSToByte(const avi_track_t *track, int64_t t);
    static int64_t AVI_GetPTS(const avi_track_t *track);
    static uint32_t AVI_FourccGetCodec(int category, uint32_t fourcc);

    // Index and packet scanning.
    static void avi_index_Init(avi_index_t *index);
    static void avi_index_Clean(avi_index_t *index);
    static void avi_index_Append(avi_index_t *index, int64_t *lastPos, avi_entry_t *entry);
    static void AVI_ParseStreamHeader(uint32_t fourcc, unsigned *number, unsigned *category);
    static uint32_t AVI_GetKeyFlag(uint32_t codec, const uint8_t *peek);
    void AVI_IndexLoad();
    void AVI_IndexLoad_indx(avi_index_t *indexes, int64_t *lastPos);
    void __Parse_indx(avi_index_t *index, int64_t *lastPos, avi_chunk_indx_s *indx);
    int AVI_IndexLoad_idx1(avi_index_t *indexes, int64_t *lastPos);
    int AVI_IndexFind_idx1(avi_chunk_idx1_s **idx1, uint64_t *base);
    int AVI_PacketGetHeader(avi_packet_t *packet);
    int AVI_PacketNext();
    // Appends a packet met while scanning to the index of its track: false when it is no
    // video or sound chunk of a track.
    bool AVI_IndexPacket(const avi_packet_t &packet);
    int AVI_StreamChunkFind(unsigned track);
    int AVI_StreamChunkSet(unsigned track, unsigned chunk);
    int AVI_StreamBytesSet(unsigned track, int64_t byte);
    int64_t AVI_MovieGetLength();
    int AVI_TrackSeek(unsigned track, int64_t timeUs);
    // Advances the demux time by a frame, or performs a pending seek.
    int AVI_UpdateSeekpoint();

    unsigned TrackCount() const { return static_cast<unsigned>(m_tracks.size()); }
    avi_track_t *Track(unsigned i) { return &m_tracks[i]; }
    int64_t MoviStart() const { return m_moviStart; }
    int64_t DemuxTime() const { return m_time; }
    void SetDemuxTime(int64_t us) { m_time = us; }

private:
    int Fail(int result);
    int SetUpTrack(unsigned i, avi_chunk_u *hdrl);
    // The stream has no more data: 0x300B once the last video picture sent has been shown (at
    // two calls in a row), else 0x300C while the outputs finish.
    int EndOfStream();

    StreamBase *m_input = nullptr;
    int64_t m_time = 0;
    bool m_seekable = true;
    avi_chunk_u m_root{};
    bool m_rootRead = false;
    bool m_openDml = false;
    bool m_endSeen = false;
    int64_t m_moviStart = 0;
    int64_t m_lastIndexed = 0;
    std::vector<avi_track_t> m_tracks;
    int64_t m_frameDuration = 0;
    int64_t m_totalMs = 0;
    uint32_t m_sentVideoFrames = 0;
    // Latest presentation time (ms) among the video blocks sent since the start or last seek.
    long long m_lastVideoMs = 0;
    bool m_drainRequested = false;
};
