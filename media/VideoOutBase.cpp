/*
 * Keeps the pause, step, wake and closing state of a video output whose thread is m_worker.
 * Control calls set or clear bits in m_state under m_mutex, and those that must rouse the thread
 * then trigger its event. Readers take the bits through GetStateFlags, and a step is answered
 * through ClearStepNext.
 */
#include "media/VideoOutBase.h"

#include "core/JournalSender.h"
#include "media/GlobalInfoBase.h"

VideoOutBase::VideoOutBase(const char *name, GlobalInfoBase *info)
    : ThreadModuleBase(name, info), m_worker(info)
{
    m_worker.SetObj(this);
    m_thread = &m_worker;
    SetModuleType(MOD_VIDEO_OUT);
    // A seek or a stream switched in place begins a new session while the thread may be waiting
    // for a frame of the old one, timed against a reference that no longer holds: it wakes, and
    // the frame goes back to the pool instead of keeping it for as long as the wait lasts.
    if (m_clock)
        m_clock->SetSessionWatcher(this, [this] { m_worker.TrigEvent(); });
}

VideoOutBase::~VideoOutBase()
{
    // The watcher's callback uses m_worker, so it is removed before the worker is destroyed.
    if (m_clock)
        m_clock->SetSessionWatcher(this, nullptr);
    VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_DEBUG3, "Destruct Begin");
    m_worker.Destroy();
    m_thread = nullptr;
    VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_DEBUG3, "Destruct End");
}

int VideoOutBase::NotifyNextLevel2Destory()
{
    return MODULE_THREAD_SUCCESS;
}

int VideoOutBase::DestroyWhenDone()
{
    m_flags |= MODULE_FLAG_DESTROY_WHEN_DONE;
    WakeUp(VO_FLAG_FINISH);
    m_worker.TrigEvent();
    return MODULE_THREAD_SUCCESS;
}

void VideoOutBase::Abort()
{
    WakeUp(0);
}

void VideoOutBase::Display(QSharedPointer<VideoFrameBase> frame, bool show)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (show && frame) {
        m_displayTime = frame->m_pts;
        ++m_frameCnt;
    }
}

// Only records the bits along with VO_FLAG_WAKE; triggering the event is left to the caller, as in
// DestroyWhenDone.
void VideoOutBase::WakeUp(unsigned int bits)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_state |= bits | VO_FLAG_WAKE;
}

int VideoOutBase::Pause()
{
    const bool live = m_info && m_info->IsLiveview();
    std::lock_guard<std::mutex> locker(m_mutex);
    // Live view has a bit of its own, which IsPause does not report: that tests VO_FLAG_PAUSED
    // alone.
    m_state |= live ? VO_FLAG_LIVE_PAUSED : VO_FLAG_PAUSED;
    return VIDEO_OUT_SUCCESS;
}

int VideoOutBase::Resume()
{
    const bool live = m_info && m_info->IsLiveview();
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (live) {
            m_state &= ~VO_FLAG_LIVE_PAUSED;
            return VIDEO_OUT_SUCCESS;
        }
        m_state &= ~VO_FLAG_PAUSED;
    }
    // Triggered after the lock's scope ends, so that a thread woken here does not at once block on
    // m_mutex.
    m_worker.TrigEvent();
    return VIDEO_OUT_SUCCESS;
}

int VideoOutBase::StepNext()
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_state & VO_FLAG_CLOSING)
            return VIDEO_OUT_SUCCESS;
        m_state |= VO_FLAG_STEP;
        ++m_stepSeq;
    }
    m_worker.TrigEvent();
    return VIDEO_OUT_SUCCESS;
}

int VideoOutBase::TrigEvent()
{
    m_worker.TrigEvent();
    return VIDEO_OUT_SUCCESS;
}

bool VideoOutBase::IsPause()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_state & VO_FLAG_PAUSED;
}

bool VideoOutBase::IsStepNext()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_state & VO_FLAG_STEP;
}

qint64 VideoOutBase::GetDisplayTimeMs()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_displayTime;
}

int VideoOutBase::GetFrameCnt()
{
    // Reads and zeroes in one step, so a frame counted by Display meanwhile falls into this result
    // or the next and is not lost.
    return m_frameCnt.exchange(0);
}

unsigned int VideoOutBase::GetStateFlags()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_state;
}

unsigned int VideoOutBase::GetStateFlags(unsigned int &stepSeq)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    stepSeq = m_stepSeq;
    return m_state;
}

void VideoOutBase::ClearStepNext(unsigned int answeredSeq)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    // A newer request survives: if GetStateFlags gave step 4 and StepNext has since made it 5,
    // ClearStepNext(4) leaves the flag set.
    if (m_stepSeq == answeredSeq)
        m_state &= ~VO_FLAG_STEP;
}
