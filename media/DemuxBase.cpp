/*
 * Keeps the control state shared by demuxers: pause, step and seek requests become bits in m_ctrl,
 * and the thread is woken to act on them, so the callers do not wait for the result. It also
 * measures the incoming bit rate and sets the order of shutting down.
 */
#include "media/DemuxBase.h"

#include "media/BaseThread.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/LogThread.h"
#include "media/MediaUtils.h"
#include "media/demux/CodecNameSetup.h"

#define DEMUXBASE_LOG(level, ...)                                                                  \
    LogThread::EngineLog(m_info ? m_info->GetLogger() : nullptr, level, "src/DemuxBase", __LINE__, \
                         __VA_ARGS__)

DemuxBase::DemuxBase(const char *name, GlobalInfoBase *info) : ThreadModuleBase(name, info)
{
    SetModuleType(MOD_DEMUX);
}

DemuxBase::~DemuxBase() = default;

int DemuxBase::DestroyWhenDone()
{
    return MODULE_THREAD_SUCCESS;
}

void DemuxBase::UpdateQuery(const QString &)
{
}

bool DemuxBase::UpdateWsConfig()
{
    return false;
}

void DemuxBase::NotifySpeedChanged()
{
}

void DemuxBase::WakeForControl()
{
}

bool DemuxBase::HasThread()
{
    if (m_thread)
        return true;
    DEMUXBASE_LOG(ELOG_LEVEL_ERROR, "Thread Object is NULL");
    return false;
}

int DemuxBase::Pause()
{
    if (!HasThread())
        return DEMUX_NO_THREAD;
    // In live view the call reports success but does not pause.
    if (!(m_info && m_info->IsLiveview())) {
        m_ctrl |= DEMUX_CTRL_PAUSE;
        WakeForControl();
    }
    return DEMUX_SUCCESS;
}

int DemuxBase::Resume()
{
    if (!HasThread())
        return DEMUX_NO_THREAD;
    m_ctrl &= ~(DEMUX_CTRL_PAUSE | DEMUX_CTRL_STEP);
    m_thread->TrigEvent();
    return DEMUX_SUCCESS;
}

int DemuxBase::StepNext()
{
    if (!HasThread())
        return DEMUX_NO_THREAD;
    m_ctrl |= DEMUX_CTRL_STEP;
    m_thread->TrigEvent();
    return DEMUX_SUCCESS;
}

int DemuxBase::SetCurTimeMS(long long ms)
{
    if (!HasThread())
        return DEMUX_NO_THREAD;
    // The range is checked with the recording's offset taken off: with a total of 60000 and an
    // offset of 5000, 65000 passes and 65001 does not.
    const long long offset = m_info ? m_info->GetRecInfo().offsetMs : 0;
    if (GetTotalTimeMS() < ms - offset)
        return DEMUX_SEEK_OUT_OF_RANGE;
    if (!(m_info && m_info->IsLiveview()))
        SetSeekFlags(ms);
    return DEMUX_SUCCESS;
}

int DemuxBase::SetSeekFlags(long long ms)
{
    if (m_clock)
        m_clock->SeekTimeMs(ms);
    // The target is stored before the flag is raised, so whoever sees the flag finds the new
    // target.
    m_seekTarget = ms;
    m_ctrl |= DEMUX_CTRL_SEEK;
    if (m_thread)
        m_thread->TrigEvent();
    return DEMUX_SUCCESS;
}

void DemuxBase::UpdateStreamSize(int bytes)
{
    const qint64 now = UTIL_GetCurrentTimeMS();
    if (m_windowStart == 0) {
        m_windowStart = now;
        m_byteTotal = bytes;
        return;
    }
    const qint64 elapsed = now - m_windowStart;
    if (elapsed >= 3000) {
        m_windowStart = now;
        // Bytes / 125 are kilobits: 1500000 bytes in 3000 ms give 12000 / 3 = 4000 kbit/s. The
        // window is at least 3000 ms, so the divisor is not zero.
        m_bitRate = static_cast<int>((m_byteTotal / 125) / (elapsed / 1000));
        m_byteTotal = 0;
        m_windowFrames = 0;
        return;
    }
    m_byteTotal += bytes;
    ++m_windowFrames;
}

int DemuxBase::GetBitRate()
{
    return m_bitRate;
}

bool DemuxBase::IsPause()
{
    const unsigned int ctrl = m_ctrl;
    // A step outranks the pause bit: it counts as paused only once the clock reports the picture
    // displayed.
    if (ctrl & DEMUX_CTRL_STEP)
        return m_clock && m_clock->IsVideoDisplayed();
    return ctrl & DEMUX_CTRL_PAUSE;
}

void DemuxBase::StopForClose(ESOut *video, ESOut *audio)
{
    if (m_info)
        m_info->SetDemux(nullptr);
    Abort();
    // The outputs are woken before the thread is stopped, so that a wait on their queues does not
    // hold it up.
    CodecNameSetup::WakeOutputs(video, audio, BLOCK_FIFO_CLOSING);
    if (m_thread)
        ThreadStop();
}
