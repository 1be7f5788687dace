#pragma once
// Plays an MxPEG camera stream that arrives as an HTTP multipart stream, one part per frame,
// for live-view URLs beginning "http://" or "https://" that carry "stream=MxPEG". Each part is
// split into the MxPEG video frame (found by its "MXF\0" frame-header comment, time stamp at
// offsets 12..19 of the comment) and, when the camera appended one, an APP13 segment of G.711
// A-law samples after the frame's end marker (time stamp at offsets 8..15, samples from 16).
// Video goes to an MXPG decoder, audio to an 8000 Hz mono alaw decoder (the stream plays video
// alone when that decoder cannot be made).
//
// Threads: Open and Demux run on the demux thread; Abort and Close come from the thread that
// stops the player (Abort only ends a blocked read of the fetcher).

#include <QString>
#include <memory>
#include <mutex>

#include "media/DemuxBase.h"
#include "media/ESFormat.h"

class Block;
class ESOut;
class MultipartFetch;

class DemuxMxpeg : public DemuxBase
{
public:
    DemuxMxpeg(const QString &url, GlobalInfoBase *info);
    ~DemuxMxpeg() override;

    // 0x3000; 0x3005 for a URL that is not an MxPEG stream over HTTP(S); 0x3002 when the stream
    // cannot be reached or no video decoder can be made.
    int Open(ModuleBase *stream) override;
    // One part: 0x3000, or 0x3002 when the next part cannot be read (the play ends).
    int Demux() override;
    void Abort() override;
    int Close() override;
    long long GetTotalTimeMS() override { return 0; }
    long long GetCurTimeMS() override { return 0; }
    int NotifyNextLevel2Destory() override;
    int CreateESOut();

    // A 64-bit little-endian value.
    static qint64 ReadLitEndian64(const unsigned char *data);
    // Where the parts of one MIME part lie: the video frame header's time stamp (found: >= 0
    // offset of the comment) and the audio segment (its start k, or -1).
    struct Split
    {
        int videoHeader = -1;
        qint64 videoTs = 0;
        int audioStart = -1;  // offset of the APP13 marker; the video ends there
        int audioLen = 0;
        qint64 audioTs = 0;
    };
    static Split SplitPart(const unsigned char *data, int size);

private:
    void SendBlock(Block *block, qint64 ts, MediaES kind);

    QString m_url;
    std::mutex m_fetchLock;  // the fetcher against Abort from another thread
    std::unique_ptr<MultipartFetch> m_fetch;
    bool m_aborted = false;
    ESFormat m_videoFormat;
    ESFormat m_audioFormat;
    ESOut *m_videoES = nullptr;
    ESOut *m_audioES = nullptr;
};
