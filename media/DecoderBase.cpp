/*
 * Holds what decoders share around a seek: SeekTimeMS() arms a filter, which then refuses data
 * until some arrives from another session and close enough to the target.
 */
#include "media/DecoderBase.h"

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"

namespace DecoderBase_ {
constexpr unsigned int kSeekPending = 0x4;
}

DecoderBase::DecoderBase(const char *name, GlobalInfoBase *info) : ThreadModuleBase(name, info)
{
}

DecoderBase::~DecoderBase() = default;

void DecoderBase::FlushBuffer()
{
}

void DecoderBase::SetFocus(bool)
{
}

void DecoderBase::SeekTimeMS(long long ms)
{
    std::lock_guard<std::mutex> locker(m_seekLock);
    // A second seek before the first has passed just moves the target.
    m_seekFlags |= DecoderBase_::kSeekPending;
    m_seekTarget = ms;
}

int DecoderBase::GetLastSessionId()
{
    std::lock_guard<std::mutex> locker(m_seekLock);
    return m_lastSessionId;
}

bool DecoderBase::CheckBlockPtsValid(Block *block)
{
    if (!block)
        return false;
    // The decode time stands in when there is no positive presentation time; both are in
    // microseconds here.
    const qint64 us = block->pts > 0 ? block->pts : block->dts;
    return CheckPtsValid(block->session_id, us / 1000);
}

bool DecoderBase::CheckPtsValid(int sessionId, long long ptsMs)
{
    std::lock_guard<std::mutex> locker(m_seekLock);
    if (!(m_seekFlags & DecoderBase_::kSeekPending)) {
        // Remembered as the session that the next seek has to leave behind.
        m_lastSessionId = sessionId;
        return true;
    }
    if (sessionId != m_lastSessionId) {
        const bool reverse = m_clock && m_clock->IsReverse();
        // For target 5000, forward play accepts times from 4800 on and reverse play times up to
        // 5200.
        const bool valid =
            reverse ? ptsMs <= m_seekTarget + kSeekToleranceMs : ptsMs >= m_seekTarget - kSeekToleranceMs;
        if (valid) {
            m_seekFlags &= ~DecoderBase_::kSeekPending;
            m_lastSessionId = sessionId;
            return true;
        }
    }
    VTRY_LOG(LOG_CATEG_DECODER, LOG_LEVEL_INFO, "Ignore PTS [%10lld %10lld], SessionId = [%d %d]", ptsMs,
             m_seekTarget, m_lastSessionId, sessionId);
    return false;
}

void DecoderBase::RequestDrain()
{
    // Set before the wake-up, so that the woken thread finds it.
    m_drainRequested = true;
    // A decoder thread waiting on its empty queue looks at the request at once.
    if (m_fifo)
        m_fifo->WakeUp(0);
}
