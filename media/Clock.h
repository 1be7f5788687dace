#pragma once
// Maps stream time to wall-clock time for one player: wait times of frames and samples,
// lateness of queued blocks and the play position, under rate changes, reverse play, pause
// with single-frame steps and seeks. A seek starts a new play session (1..127) so that data
// of older sessions is dropped everywhere in the pipeline.

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <mutex>

#include "media/MediaDefs.h"

class Block;

// A system reference and a stream reference in ms; all zero = no reference given.
struct ClockRef
{
    qint64 sysRef = 0;
    qint64 streamRef = 0;
    bool IsZero() const { return sysRef == 0 && streamRef == 0; }
};

// Clock flags.
enum CLOCK_FLAG : int
{
    CLOCK_SEEKING = 0x01,        // every block is late
    CLOCK_DEMUX_SEEKING = 0x02,  // the demuxer has not yet reached the seek target
    CLOCK_REANCHOR = 0x04,       // anchor the reference on the next video time stamp
    CLOCK_VIDEO_SHOWN = 0x08,    // a video frame of this session has been shown
    CLOCK_STEP = 0x10,           // step mode
};

class Clock
{
public:
    static constexpr qint64 kDropWait = -1000000;  // wait of a block of an old session or during a seek
    static constexpr int kMaxRate = 100000;

    // Source of the wall clock in ms; tests inject their own.
    typedef qint64 (*NowFn)();

    Clock();
    virtual ~Clock();
    Clock(const Clock &) = delete;
    Clock &operator=(const Clock &) = delete;

    void SetNowSource(NowFn fn);
    void Reset();

    int GetRate() const;
    bool IsDefaultRate() const;
    bool IsFastRate() const;
    qint64 GetPlayTimeMs(long long now) const;
    void SetRate(int rate);
    void SetMaxRate(bool noWait);
    void Pause();
    void Resume();
    void StepNext();
    void SetReverse(bool reverse);
    bool IsReverse() const;

    void SeekTimeMs(long long target);
    void ClearDemuxSeekFlag(long long target);
    void ChangeSid();
    // `watcher` is called under the clock's lock each time a new play session begins. The video
    // output wakes its timed wait with it: a frame it waits for may belong to the session that
    // ended, and is then not waited for any longer. One watcher at a time; `owner` names it, and
    // only the same owner takes it away again (null watcher).
    void SetSessionWatcher(const void *owner, std::function<void()> watcher);
    bool IsSameSession(int sid) const;
    int GetSessionId() const;
    void CorrectTime(Block *block, MediaES es);
    void CorrectTimeFile(Block *block, MediaES es);

    qint64 GetPtsWaitTimeMs(MediaES es, int sid, long long pts, ClockRef ref, bool adjust);
    qint64 GetPtsWaitTimeMsConst(int sid, long long pts) const;
    void UpdateStepNextRef(MediaES es, int sid, long long pts, ClockRef ref);
    bool SetVideoDisplayed(int sid);
    bool IsVideoDisplayed() const;
    void SetOutputDelay(int ms);
    void SetPtsDelayAdjustMode(DROP_BLOCK_MODE mode);

private:
    qint64 Now() const;
    qint64 PlayTimeLocked(qint64 t) const;
    void ReanchorLocked(qint64 t);
    bool IsPausedLocked() const { return m_pauseStart != -1; }

    mutable std::recursive_mutex m_lock;
    qint64 m_sysRef = 0;
    qint64 m_streamRef = 0;
    qint64 m_holdPos = 0;
    int m_videoDelay = 0;
    int m_audioDelay = 0;
    int m_rate = 1000;
    std::atomic<int> m_flags{CLOCK_REANCHOR};
    qint64 m_pauseStart = -1;
    int m_sessionId = 1;
    bool m_maxRate = false;
    bool m_reverse = false;
    std::atomic<int> m_adjustMode{DROP_BLOCK_NONE};
    std::atomic<NowFn> m_now;
    const void *m_watcherOwner = nullptr;
    std::function<void()> m_sessionWatcher;
};
