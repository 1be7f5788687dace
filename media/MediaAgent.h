#pragma once
// The per-player facade of the media engine: owns the engine context (with the player's clock)
// and the demux thread, plays one source once, forwards the player's controls to the modules
// as they become ready, and passes decoded frames to the view and back to the output's pool.
//
// Play and Stop block and belong on worker threads. A stop the pipeline asks for itself (its
// last thread ended, or its modules could not be made) runs on a worker thread of the agent,
// so the agent's own thread never waits for it. While a stop cleans up, control calls from
// other threads return at once instead of waiting for the module threads to end.

#include <QImage>
#include <QRect>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

#include "media/DemuxThread.h"
#include "media/GlobalInfoBase.h"
#include "media/GlobalInfoOwner.h"
#include "media/VideoFrameQt.h"
#include "store/sMediaInfo.h"

class AudioOutBase;
class DecoderAudioBase;
class DemuxBase;
class ModuleBase;
class VideoOutBase;

enum MEDIA_AGENT_STATUS : int
{
    AGENT_STATUS_NEW = 0,
    AGENT_STATUS_STARTING = 1,
    AGENT_STATUS_PLAYING = 2,
    AGENT_STATUS_PAUSED = 3,
    AGENT_STATUS_STOPPING = 4,
    AGENT_STATUS_STOPPED = 5,
};

enum MEDIA_AGENT_FLAG : int
{
    AGENT_FLAG_VOLUME_SET = 0x02,
    AGENT_FLAG_CREATING = 0x04,
    AGENT_FLAG_FOCUS = 0x10,
    AGENT_FLAG_SEEK_REJECTED = 0x20,
    AGENT_FLAG_WIDGET_READY = 0x40,
    // A video decoder was made during this play (it may be gone again).
    AGENT_FLAG_HAD_VIDEO_DECODER = 0x80,
    // A sound output was made during this play (it may be gone again).
    AGENT_FLAG_HAD_AUDIO_OUT = 0x100,
    // Every media thread of this play ended by itself (the end of a file, a broken stream).
    AGENT_FLAG_THREADS_ENDED = 0x200,
    // A picture had been shown when the media threads ended (kept here: the stop that follows
    // resets the clock).
    AGENT_FLAG_VIDEO_SHOWN = 0x400,
    // The play failed because its video never decoded: blocks came for kUndecodableLimitMs and
    // none gave a picture.
    AGENT_FLAG_UNDECODABLE = 0x800,
};

enum MEDIA_AGENT_RESULT : int
{
    AGENT_OK = 0,
    AGENT_FAILED = 100,
    AGENT_NO_AUDIO_OUT = 103,
};

class MediaAgent : public GlobalInfoOwner
{
    Q_OBJECT
public:
    static constexpr int kStartChecks = 7500;
    static constexpr int kStartCheckMs = 20;
    // A start whose video decoder has had data this long without a picture fails, as an RTSP
    // camera does that sends no video for as long (GlobalInfoBase's clock).
    static constexpr int kUndecodableLimitMs = 10000;

    MediaAgent(MEDIA_PLAYER_MODE mode, const sMediaInfo &info);
    ~MediaAgent() override;

    int Play(long long startMs);
    int Stop();
    int Pause();
    int Resume();
    int SetRate(int rate);
    int StepNext();
    int SeekTime(long long ms);
    void SetReverse(bool reverse);
    bool IsReverse();
    void SetMaxRate(bool maxRate);
    int SetVolume(int volume);
    int GetVolume();
    void SetFocus(bool focus);
    void SetVoWidgetReady(bool ready);
    void SetAbort();

    int GetStatus() const;
    qint64 GetPlayTimeMs(long long nowMs) const;
    qint64 GetLastVideoOutPts();
    qint64 GetTotalTimeMS();
    qint64 GetTotalTimeSec();
    int GetFrameCnt();
    int GetBitRate();
    bool IsPlaySuccessful();
    // The play failed because its server could not be reached (no connection was made).
    bool IsServerUnreachable() const { return m_context.IsServerUnreachable(); }
    bool IsSupported();
    bool IsOnlySpeakerAdoStream();
    bool IsVideoDisplayed();
    void UpdateSyncInfo(const SyncInfo &info);
    void UpdateRecInfo(const RecordingInfo &info);
    void UpdatePlayMode(MEDIA_PLAYER_MODE mode);
    bool UpdateQuery(const QString &query);
    bool GetSnapshotImage(QImage &image);
    void SetCropRect(const QRect &rect);
    // What the cell asks of the stream's pictures on the CPU road (the engine context's).
    void SetFrameFit(const VideoFrameFit &fit) { m_context.SetFrameFit(fit); }
    // Whether the frames may wait for the next repaint tick on their way here (FrameMailbox).
    void SetFramesMayWait(bool mayWait) { m_context.SetFramesMayWait(mayWait); }
    void SendMaskPic();
    void SetVdecChnGeometry(int id, const QRect &rect);
    int GetVdecChnId() override;
    bool IsVdecChnDisplayable();

    GlobalInfoBase *GetGlobalInfo() { return &m_context; }
    int GetFlags() const { return m_flags.load(); }
    // Whether the play failed for video that never decoded (AGENT_FLAG_UNDECODABLE).
    bool IsUndecodable() const { return m_flags & AGENT_FLAG_UNDECODABLE; }
    int FramesOnDisplay() const { return m_framesOnDisplay.size(); }

    // Calls of the engine context, on module threads.
    void ModuleReady(MODULE_ID id) override;
    void ModuleUnReg(MODULE_ID id, int moduleCount) override;
    void ThreadChg(int runningThreads) override;
    void CheckCreateModuleSts(int result) override;

signals:
    void SigStop();
    void SigVideoFrameReady(QSharedPointer<VideoFrameQt> pVdoFrmQt);
    void SigRawImageSizeChanged();
    void SigFirstFrameDisplayed();

public slots:
    void SlotDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame) override;
    void SlotRecycleVideoFrame(QSharedPointer<VideoFrameQt> frame);
    void SlotRawImageSizeChanged();
    void SlotThreadStop();

private:
    // Takes the lock unless a stop is cleaning up (then false, nothing locked).
    bool LockUnlessCleaning();
    int CheckStsDone(bool abort);
    bool IsSoundOnlyPlay() const;
    // The media threads ended by themselves after the play was heard (sound alone) or seen.
    bool HasPlayedToItsEnd() const;
    void ResumeLocked();
    void WakeVideoOut();
    void CleanResource();
    void ClearModuleLocked(MODULE_ID id);

    DemuxBase *m_demux = nullptr;
    ModuleBase *m_videoDecoder = nullptr;
    DecoderAudioBase *m_audioDecoder = nullptr;
    VideoOutBase *m_videoOut = nullptr;
    AudioOutBase *m_audioOut = nullptr;
    QString m_path;
    mutable std::recursive_mutex m_lock;
    std::atomic<int> m_status{AGENT_STATUS_NEW};
    GlobalInfoBase m_context;
    DemuxThread m_demuxThread;
    QSet<QSharedPointer<VideoFrameQt>> m_framesOnDisplay;
    std::atomic<int> m_flags{0};
    int m_volume = 0;
    std::atomic<long long> m_startMs{0};
    std::atomic<bool> m_playSuccessful{true};
    std::atomic<bool> m_cleaning{false};
    std::mutex m_stopSerial;
    std::mutex m_workerLock;
    std::thread m_stopWorker;
};
