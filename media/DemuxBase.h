#pragma once
// Base of every demuxer: the virtual interface the demux thread drives, the pause, resume,
// step and seek controls the player's agent calls, and the bit-rate measurement.

#include <QString>
#include <atomic>

#include "media/DecoderUtils.h"
#include "media/ModuleBase.h"

class DemuxThread;
class ESOut;

enum DEMUX_RESULT : int
{
    DEMUX_EOS = 0x3001,
    DEMUX_FAILED = 0x3002,
    DEMUX_NO_MODULE = 0x3005,
    DEMUX_NO_THREAD = 0x3006,
    DEMUX_NO_MEMORY = 0x3007,
    DEMUX_SEEK_OUT_OF_RANGE = 0x300A,
    DEMUX_EOF = 0x300B,
    DEMUX_AGAIN = 0x300C,
    DEMUX_QUIT = 0x300D,
    DEMUX_NO_READER = 0x3801,
};

enum DEMUX_CTRL_FLAG : unsigned int
{
    DEMUX_CTRL_SEEK = 0x1,
    DEMUX_CTRL_PAUSE = 0x2,
    DEMUX_CTRL_STEP = 0x4,
};

class DemuxBase : public ThreadModuleBase
{
public:
    DemuxBase(const char *name, GlobalInfoBase *info);
    ~DemuxBase() override;

    // Returns 4096; the loop is ended by the demux thread.
    int DestroyWhenDone() override;
    // A new stream query for sources that take one; nothing by default.
    virtual void UpdateQuery(const QString &query);
    // Pushes pause and rate changes to a controllable source; false by default.
    virtual bool UpdateWsConfig();
    // Reads and dispatches the next unit of data.
    virtual int Demux() = 0;
    // Network demuxers are opened with null and read through their own readers.
    virtual int Open(ModuleBase *stream) = 0;
    virtual int Close() = 0;
    virtual long long GetTotalTimeMS() = 0;
    virtual long long GetCurTimeMS() = 0;
    virtual void NotifySpeedChanged();
    virtual int SetSeekFlags(long long ms);
    // After a pause was asked: brings the demux thread back to its loop from where it may wait
    // for the pipeline, so that a source it steers hears of the pause; nothing by default.
    virtual void WakeForControl();

    int Pause();
    int Resume();
    int StepNext();
    int SetCurTimeMS(long long ms);
    void UpdateStreamSize(int bytes);
    int GetBitRate();
    bool IsPause();
    // The demux thread becomes this module's worker thread.
    void SetWorkerThread(BaseThread *thread) { m_thread = thread; }
    // Kept for callers of the older interface; the worker thread is set through the module.
    void SetDemuxCtrlThread(DemuxThread *thread) { m_ctrlThread = thread; }

    unsigned int GetCtrlFlags() const { return m_ctrl.load(); }
    long long GetSeekTarget() const { return m_seekTarget.load(); }
    // Clears the seek bit once the demuxer has repositioned.
    void ClearSeekFlag() { m_ctrl &= ~DEMUX_CTRL_SEEK; }

protected:
    bool HasThread();
    // The opening of a network demuxer's Close, in this order: the player forgets the demuxer,
    // Abort ends a blocked read, the outputs' queues wake (either may be null) and the demux
    // thread stops.
    void StopForClose(ESOut *video, ESOut *audio);

    ModuleBase *m_stream = nullptr;
    std::atomic<unsigned int> m_ctrl{0};
    std::atomic<long long> m_seekTarget{0};
    qint64 m_windowStart = 0;
    int m_byteTotal = 0;
    int m_windowFrames = 0;
    std::atomic<int> m_bitRate{0};
    std::atomic<bool> m_waitKeyFrame{false};
    IFrameFunc m_keyFrameTest = &DecoderUtils::DummyFunc;
    DemuxThread *m_ctrlThread = nullptr;
};
