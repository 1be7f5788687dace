#pragma once
// The context that every module of one player shares: the player's clock, the registry of
// the eight module slots with the counts of registered modules and running module threads,
// the settings taken from the media description, the abort flag, the reference of a
// synchronised playback, the time stamp of the last video frame shown and the count of video
// frames let go unseen. It reports to the player object that embeds it (GlobalInfoOwner) only
// while notify is set, and always after releasing its own locks.
//
// It also keeps the video decoder's account of this play: whether any block it decoded gave a
// picture, and since when blocks have come without one, so that a stream of data no decoder
// can read is told from one that is slow to start.

#include <QString>
#include <atomic>
#include <mutex>

#include "media/Clock.h"
#include "media/MediaDefs.h"
#include "media/VideoFrameFit.h"
#include "media/VideoFrameQt.h"

class GlobalInfoOwner;
class LogThread;
class ModuleBase;

class GlobalInfoBase
{
public:
    GlobalInfoBase(GlobalInfoOwner *owner, MEDIA_PLAYER_MODE mode);
    virtual ~GlobalInfoBase();
    GlobalInfoBase(const GlobalInfoBase &) = delete;
    GlobalInfoBase &operator=(const GlobalInfoBase &) = delete;

    // Registry; `flag` is a module's one-bit type mask (1 << id). A flag naming no id is ignored.
    void RegModule(unsigned int flag, ModuleBase *module);
    void UnregModule(unsigned int flag);
    void ModuleReady(unsigned int flag);
    void ThreadStart(unsigned int flag);
    void ThreadDone(unsigned int flag);
    ModuleBase *GetModule(MODULE_ID id);
    int GetModuleCnt();
    int GetThreadCnt();
    void CreateModuleSts(int result);
    void SetNodify(bool notify);
    void Reset();

    Clock *GetClock() { return &m_clock; }
    LogThread *GetLogger() const { return m_logger.load(); }
    // Replaces the player's log thread by one writing to <root>/logs/<name>. Call it before
    // the player's modules run: the previous log thread is deleted.
    void CreateLogger(const QString &name);

    bool IsLiveview();
    bool IsRealTime();
    void UpdatePlayMode(MEDIA_PLAYER_MODE mode);
    bool IsSyncMode();
    void UpdateSyncInfo(const SyncInfo &info);
    ClockRef GetSyncClockRef();
    void SetLvInfo(const LiveviewInfo &info);
    LiveviewInfo GetLvInfo() const;
    void SetRecInfo(const RecordingInfo &info);
    RecordingInfo GetRecInfo() const;
    int GetFps();
    void SetAbort(bool abort);
    bool GetAbort();
    // The stream's source could not be reached at all (set by the stream readers).
    void SetServerUnreachable(bool unreachable) { m_serverUnreachable = unreachable; }
    bool IsServerUnreachable() const { return m_serverUnreachable.load(); }
    // The demuxer in use; SetAbort(true) aborts it.
    void SetDemux(ModuleBase *demux);
    ModuleBase *GetDemux();
    bool IsOnlySpeakerAdoStream() const;
    bool IsVoStepNext();
    void SetLastVdoPts(int sessionId, long long ptsMs);
    qint64 GetLastVdoPts();
    void SetDropFrameSupported(DROP_BLOCK_MODE mode);
    DROP_BLOCK_MODE IsDropFrameSupported();

    void SetHasAudio(bool v) { m_hasAudio = v; }
    bool HasAudio() const { return m_hasAudio; }
    void SetCookie(const QString &cookie);
    QString GetCookie() const;
    void SetAllowHwAcc(bool v) { m_allowHwAcc = v; }
    bool IsAllowHwAcc() const { return m_allowHwAcc; }
    void SetG726LE(bool v) { m_g726LE = v; }
    bool IsG726LE() const { return m_g726LE; }
    void SetVideoType(VIDEO_TYPE v) { m_videoType = v; }
    VIDEO_TYPE GetVideoType() const { return m_videoType; }
    void SetStopWhenEOF(bool v) { m_stopWhenEOF = v; }
    bool IsStopWhenEOF() const { return m_stopWhenEOF; }
    void SetSupported(bool v) { m_supported = v; }
    bool IsSupported() const { return m_supported; }
    // Video frames the pipeline let go unseen since the context was made: blocks dropped before
    // the decoder (late video up to a key frame) and decoded pictures never shown (a newer one
    // taken in real time, a stale time stamp or session). Any module thread adds to it.
    void AddDroppedVideoFrames(int count) { m_droppedVideoFrames += count; }
    long long GetDroppedVideoFrames() const { return m_droppedVideoFrames; }
    // The video decoder decoded a block of this play; picture: a picture came of it. Any thread.
    void NoteVideoDecoded(bool picture);
    // How long the decoder has been given blocks without a picture since the play's first block:
    // 0 before any block and once any picture came (until Reset).
    qint64 UndecodedForMs() const;

    // Milliseconds of the monotonic clock that the decoder's account reads; tests install a
    // faster one (null: the steady clock).
    typedef qint64 (*NowFn)();
    static void SetNowSource(NowFn now);
    static qint64 Now();

    // What the cell showing the stream asks of its pictures on the CPU road (VideoFrameFit);
    // set from the GUI thread, read by the decoding thread for every picture.
    void SetFrameFit(const VideoFrameFit &fit);
    VideoFrameFit GetFrameFit() const;

    // Whether the owner's frames may wait for the next repaint tick on their way to it
    // (FrameMailbox): set from the owner's thread while its pictures are painted as they come.
    void SetFramesMayWait(bool mayWait) { m_framesMayWait = mayWait; }
    bool FramesMayWait() const { return m_framesMayWait; }

    // Hand-overs to the owner's thread (queued from module threads).
    void DisplayVideoFrame(QSharedPointer<VideoFrameQt> frame);
    void NotifyFirstDisplay();
    void RawImageSizeChanged();
    int GetVdecChnId();

private:
    Clock m_clock;
    QString m_cookie;
    GlobalInfoOwner *m_owner;
    MEDIA_PLAYER_MODE m_playMode;
    int m_moduleMask = 0;
    int m_threadMask = 0;
    mutable std::recursive_mutex m_moduleLock;
    mutable std::recursive_mutex m_stateLock;
    mutable std::mutex m_recordLock;
    std::atomic<ModuleBase *> m_modules[MOD_TOTAL];
    std::atomic<LogThread *> m_logger{nullptr};
    int m_moduleCnt = 0;
    int m_threadCnt = 0;
    bool m_notify = false;
    SyncInfo m_syncInfo;
    std::atomic<bool> m_supported{false};
    bool m_abort = false;
    ModuleBase *m_demux = nullptr;
    LiveviewInfo m_lvInfo;
    RecordingInfo m_recInfo;
    VideoFrameFit m_frameFit;
    std::atomic<bool> m_hasAudio{false};
    std::atomic<bool> m_allowHwAcc{false};
    std::atomic<bool> m_g726LE{false};
    qint64 m_lastVdoPts = 0;
    std::atomic<VIDEO_TYPE> m_videoType{VIDEO_TYPE_NONE};
    DROP_BLOCK_MODE m_dropMode = DROP_BLOCK_NONE;
    std::atomic<bool> m_stopWhenEOF{false};
    std::atomic<bool> m_serverUnreachable{false};
    std::atomic<bool> m_framesMayWait{false};
    std::atomic<long long> m_droppedVideoFrames{0};
    std::atomic<bool> m_pictureDecoded{false};
    std::atomic<qint64> m_firstUndecodedMs{-1};  // the first block without a picture; -1: none yet
};
