#pragma once
// The data reader for "streamfifo://<camera>,<stream>,<latest-only>" URLs: a camera's live frames
// taken from the shared-memory stream FIFOs that a local recorder fills (one for video, one for
// audio per camera stream) instead of over the network. Reading starts at the newest video key
// frame and then follows both FIFOs entry by entry, video first; in latest-only mode it takes
// the newest video frame each time (JPEG). While it reads it keeps the stream's watch stamp
// fresh (LiveStreamUpdater). The desktop client has no such FIFOs: the lookups find none and
// BeginRead fails, unless another lookup is installed (tests, a local recorder).
//
// Built outside the unity batches: the FIFO's header and the engine's stream formats both name an
// ES_KIND of their own.
//
// Threads: the demux thread makes every call except AbortDataRead, which only sets a flag that
// the 10 ms polling of PrepareNextRead sees.

#include <QString>
#include <atomic>
#include <memory>

#include "media/demux/DemuxMFDataReader.h"
#include "media/shm/LiveStreamUpdater.h"

class ShmStreamFifo;

class StreamFifoReader : public DemuxMFDataReader
{
public:
    static constexpr int kExtraSize = 1024;
    static constexpr int kWaitMs = 30000;

    // The state of one FIFO: the entry held (taken and not yet released) and its description.
    struct ShmStmInfo;

    // A FIFO lookup by camera and stream id (null when none).
    typedef ShmStreamFifo *(*FifoLookup)(int cam, int stm);
    // Replaces the lookups of the video and audio FIFOs; null restores the recorder's own
    // (LiveStreamFifoAt, LiveAdoStreamFifoAt).
    static void SetFifoLookup(FifoLookup video, FifoLookup audio);

    StreamFifoReader();
    ~StreamFifoReader() override;

    void SetMediaURL(const QString &url) override;
    bool IsSupported() const override;
    int BeginRead() override;
    int PrepareNextRead() override;
    int Read(unsigned char *buffer, int length) override;
    void AbortDataRead() override;
    int GetDataLength() const override;
    int GetMediaType() const override;
    long long GetTimestamp() const override;
    QString GetCodec() const override;
    void GetExtraData(MediaES type, const unsigned char *&data, int &length) const override;

    // Takes one entry from the info's FIFO: 1 held, 0 none.
    int ReadNextEntry(bool latestKeyFrame, ShmStmInfo &info);
    // Releases the info's held entry to its FIFO.
    void ReadFinish(ShmStmInfo *info);

    int GetCameraId() const { return m_cam; }
    int GetStreamId() const { return m_stm; }
    bool IsLatestOnly() const { return m_latestOnly; }

private:
    int m_cam = 0;
    int m_stm = 0;
    bool m_latestOnly = false;
    QString m_codec;
    std::atomic<bool> m_abort{false};
    LiveStreamUpdater m_updater;
    std::unique_ptr<ShmStmInfo> m_video;
    std::unique_ptr<ShmStmInfo> m_audio;
    ShmStmInfo *m_current;
    bool m_keyFrameRead = false;
};
