/*
 * Works out when a frame or sample is due, and which position is playing, from a pair of
 * references: a wall-clock time and the stream time that belongs to it. Rate changes move both to
 * the current position, so that it does not jump. A seek only stores its target and raises flags;
 * the first time stamp accepted afterwards sets the pair anew. Blocks are stamped with the session
 * id when they enter, and the wait methods refuse those whose id has passed. The lock is recursive
 * because methods that hold it call ChangeSid(), which takes it again.
 */
#include "media/Clock.h"

#include "media/Block.h"
#include "media/MediaUtils.h"

Clock::Clock() : m_now(&UTIL_GetCurrentTimeMS)
{
    Reset();
}

Clock::~Clock() = default;

void Clock::SetNowSource(NowFn fn)
{
    m_now.store(fn ? fn : &UTIL_GetCurrentTimeMS);
}

qint64 Clock::Now() const
{
    return m_now.load()();
}

void Clock::Reset()
{
    // The time source and the session watcher survive a reset, and the watcher is not called
    // although the id goes back to 1.
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    m_sysRef = m_streamRef = m_holdPos = 0;
    m_videoDelay = m_audioDelay = 0;
    m_rate = 1000;
    m_flags = CLOCK_REANCHOR;
    m_pauseStart = -1;
    m_sessionId = 1;
    m_maxRate = false;
    m_reverse = false;
    m_adjustMode = DROP_BLOCK_NONE;
}

int Clock::GetRate() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_rate;
}

bool Clock::IsDefaultRate() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_rate == 1000;
}

bool Clock::IsFastRate() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_rate > 1000;
}

qint64 Clock::PlayTimeLocked(qint64 now) const
{
    // Without a valid reference the position is the held one, which after a seek is the seek
    // target.
    if (m_flags & CLOCK_REANCHOR)
        return m_holdPos;
    const qint64 t = IsPausedLocked() ? m_pauseStart : now;
    qint64 pos = m_streamRef;
    // At maximum rate without waiting, GetPtsWaitTimeMs() moves the stream reference to each time
    // stamp it accepts, so the reference is already the position.
    if (!m_maxRate) {
        // The rate is in thousandths: 500 ms of wall time at rate 2000 move the position by 1000
        // ms.
        const qint64 delta = (t - m_sysRef) * m_rate / 1000;
        pos += m_reverse ? -delta : delta;
    }
    // The held position is a bound: play never reports a time before it going forward, nor one
    // after it in reverse.
    if (m_reverse)
        return qMin(pos, m_holdPos);
    return qMax(pos, m_holdPos);
}

qint64 Clock::GetPlayTimeMs(long long now) const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return PlayTimeLocked(now);
}

void Clock::ReanchorLocked(qint64 t)
{
    // Must come first, as it reads the old system reference and the old no-wait flag, both
    // overwritten below.
    m_streamRef = PlayTimeLocked(t);
    m_sysRef = t;
    m_maxRate = false;
}

void Clock::SetRate(int rate)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (rate < 31 || rate > kMaxRate || rate == m_rate)
        return;
    // Done before the rate changes, or the time already elapsed would count at the new rate. While
    // paused the anchor is the start of the pause, because Resume() adds the paused span counted
    // from there.
    ReanchorLocked(IsPausedLocked() ? m_pauseStart : Now());
    m_rate = rate;
}

void Clock::SetMaxRate(bool noWait)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (m_rate == kMaxRate)
        return;
    ReanchorLocked(IsPausedLocked() ? m_pauseStart : Now());
    m_rate = kMaxRate;
    m_maxRate = noWait;
}

void Clock::Pause()
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // A second pause would restart the pause time and lose the first paused span on resume.
    if (IsPausedLocked())
        return;
    const qint64 now = Now();
    // The position at the pause becomes the held one, from which play goes on if it is resumed in
    // step mode before a frame was stepped.
    m_holdPos = PlayTimeLocked(now);
    m_pauseStart = now;
}

void Clock::Resume()
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    const qint64 now = Now();
    // Steps move the held position but not the references, so play restarts from the last stepped
    // frame. Both references are given here, hence no re-anchoring.
    if (m_flags & CLOCK_STEP) {
        m_flags &= ~(CLOCK_STEP | CLOCK_REANCHOR);
        m_sysRef = now;
        m_streamRef = m_holdPos;
    } else if (IsPausedLocked()) {
        // Moving the reference by the paused span hides the pause: reference 1000, paused at 5000
        // and resumed at 8000 gives 4000, so 4000 ms have elapsed both before and after.
        m_sysRef += now - m_pauseStart;
    }
    m_pauseStart = -1;
}

void Clock::StepNext()
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // Cleared so that SetVideoDisplayed() reports the stepped frame as a first one again.
    m_flags &= ~CLOCK_VIDEO_SHOWN;
    m_flags |= CLOCK_STEP;
}

void Clock::SetReverse(bool reverse)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (reverse == m_reverse)
        return;
    // The position runs on from where it is, the other way: the reference moves to it, and so
    // does the bound it may not pass (a seek target behind it would hold it there).
    if (!(m_flags & CLOCK_REANCHOR)) {
        const qint64 t = IsPausedLocked() ? m_pauseStart : Now();
        m_streamRef = m_holdPos = PlayTimeLocked(t);
        m_sysRef = t;
    }
    m_reverse = reverse;
}

bool Clock::IsReverse() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_reverse;
}

void Clock::SeekTimeMs(long long target)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    m_flags |= CLOCK_SEEKING | CLOCK_DEMUX_SEEKING | CLOCK_REANCHOR;
    m_holdPos = target;
    // Comes last, so that the watcher already finds the new flags and target.
    ChangeSid();
}

void Clock::ClearDemuxSeekFlag(long long target)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // A newer seek has replaced the target; the demuxer's arrival at the older one must not end
    // it.
    if (target != m_holdPos)
        return;
    m_flags &= ~CLOCK_DEMUX_SEEKING;
    // Blocks stamped while the demuxer was still on its way carry the previous id and drop out
    // here.
    ChangeSid();
}

void Clock::ChangeSid()
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    m_flags &= ~CLOCK_VIDEO_SHOWN;
    // Ids run from 1 to 127 and then start over at 1, so 0 is never a current session.
    m_sessionId = m_sessionId >= 127 ? 1 : m_sessionId + 1;
    if (m_sessionWatcher)
        m_sessionWatcher();
}

void Clock::SetSessionWatcher(const void *owner, std::function<void()> watcher)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (!watcher && owner != m_watcherOwner)
        return;
    m_watcherOwner = watcher ? owner : nullptr;
    m_sessionWatcher = std::move(watcher);
}

bool Clock::IsSameSession(int sid) const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return sid == m_sessionId;
}

int Clock::GetSessionId() const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    return m_sessionId;
}

void Clock::CorrectTime(Block *block, MediaES)
{
    if (!block)
        return;
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    block->session_id = m_sessionId;
}

void Clock::CorrectTimeFile(Block *block, MediaES)
{
    if (!block)
        return;
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // The first block after the demuxer has arrived ends the seek and opens one more session,
    // whose id this block gets below. One file seek thus uses up three ids, for example 6, 7 and 8
    // after 5.
    if (!(m_flags & CLOCK_DEMUX_SEEKING) && (m_flags & CLOCK_SEEKING)) {
        m_flags &= ~CLOCK_SEEKING;
        ChangeSid();
    }
    if (block->pts < 0)
        block->pts = 0;
    if (block->dts < 0)
        block->dts = 0;
    block->session_id = m_sessionId;
}

qint64 Clock::GetPtsWaitTimeMs(MediaES es, int sid, long long pts, ClockRef ref, bool adjust)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // A reference given by the caller replaces the clock's own, even if the block is then refused,
    // and rules out the lateness adjustment below.
    if (adjust && !ref.IsZero()) {
        m_sysRef = ref.sysRef;
        m_streamRef = ref.streamRef;
        adjust = false;
    }
    if ((es != MEDIA_ES_VIDEO && es != MEDIA_ES_AUDIO) || (m_flags & CLOCK_SEEKING) || sid != m_sessionId)
        return kDropWait;
    if (m_flags & CLOCK_STEP) {
        // In step mode a video frame is due at once and its time becomes the position; audio gets
        // its distance from that frame.
        if (es == MEDIA_ES_VIDEO) {
            m_holdPos = pts;
            return 0;
        }
        return pts - m_holdPos;
    }
    const qint64 now = Now();
    // The first accepted time stamp, audio or video, becomes the anchor, so its own wait is just
    // the output delay.
    if (m_flags & CLOCK_REANCHOR) {
        m_flags &= ~CLOCK_REANCHOR;
        m_sysRef = now;
        m_streamRef = pts;
    }
    if (m_maxRate) {
        m_streamRef = pts;
        return 0;
    }
    const qint64 d = m_reverse ? -1 : 1;
    // The wait is in wall-clock ms, and negative means late. At rate 2000 with stream reference
    // 1000, time stamp 3000 and 600 ms elapsed, it is 2000 / 2 - 600 = 400.
    const qint64 wait = d * (pts - m_streamRef) * 1000 / m_rate - (now - m_sysRef) +
                        (es == MEDIA_ES_VIDEO ? m_videoDelay : m_audioDelay);
    const int mode = m_adjustMode;
    // A wait of -500 moves the reference by 300, so following frames are measured against a clock
    // set back instead of all being late. Live play, and recordings above normal speed, keep their
    // true lateness.
    if (mode != DROP_BLOCK_LIVE && !(mode == DROP_BLOCK_RECORDING && m_rate > 1000) && adjust &&
        es == MEDIA_ES_VIDEO && wait < -200) {
        // Shift the reference so that this frame is exactly 200 ms late.
        m_sysRef += -wait - 200;
        return -200;
    }
    return wait;
}

qint64 Clock::GetPtsWaitTimeMsConst(int sid, long long pts) const
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if ((m_flags & CLOCK_SEEKING) || sid != m_sessionId)
        return kDropWait;
    // There is no reference to measure against in these states, so the block counts as on time.
    if ((m_flags & (CLOCK_STEP | CLOCK_REANCHOR)) || m_maxRate)
        return 0;
    const qint64 d = m_reverse ? -1 : 1;
    // Unlike the wait above, this is in stream ms: the same example gives 2000 - 600 * 2 = 800. No
    // state changes, so it can be asked for blocks still queued.
    const qint64 r = d * (pts - m_streamRef) - (Now() - m_sysRef - m_videoDelay) * m_rate / 1000;
    switch (m_adjustMode.load()) {
        case DROP_BLOCK_RECORDING:
            return m_rate <= 1000 ? 0 : r;
        case DROP_BLOCK_LIVE:
            return r;
        default:
            return 0;
    }
}

void Clock::UpdateStepNextRef(MediaES es, int sid, long long pts, ClockRef ref)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    if (!ref.IsZero()) {
        m_sysRef = ref.sysRef;
        m_streamRef = ref.streamRef;
    }
    if (es == MEDIA_ES_VIDEO && sid == m_sessionId && !(m_flags & CLOCK_SEEKING) && (m_flags & CLOCK_STEP))
        m_holdPos = pts;
}

bool Clock::SetVideoDisplayed(int sid)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    // Only the first frame of a session, or after a step, gets true; a frame of an older session
    // cannot set the flag.
    if (sid != m_sessionId || (m_flags & CLOCK_VIDEO_SHOWN))
        return false;
    m_flags |= CLOCK_VIDEO_SHOWN;
    return true;
}

bool Clock::IsVideoDisplayed() const
{
    // The flags are atomic, so this reads them without the lock.
    return m_flags & CLOCK_VIDEO_SHOWN;
}

void Clock::SetOutputDelay(int ms)
{
    std::lock_guard<std::recursive_mutex> locker(m_lock);
    m_videoDelay = m_audioDelay = ms;
}

void Clock::SetPtsDelayAdjustMode(DROP_BLOCK_MODE mode)
{
    m_adjustMode = mode;
}
