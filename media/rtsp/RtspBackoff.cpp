#include "media/rtsp/RtspBackoff.h"

#include <algorithm>
#include <chrono>

#include "media/rtsp/RtspSession.h"

qint64 RtspBackoff::DelayMs(int failures)
{
    if (failures <= 0)
        return 0;
    qint64 delay = kFirstMs;
    for (int i = 1; i < failures && delay < kMaxMs; ++i)
        delay *= 2;
    return std::min(delay, kMaxMs);
}

bool RtspBackoff::Wait(int failures)
{
    const qint64 until = Now() + DelayMs(failures);
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        if (m_stopped)
            return false;
        const qint64 left = until - Now();
        if (left <= 0)
            return true;
        m_wake.wait_for(lock, std::chrono::milliseconds(std::min(left, kSliceMs)));
    }
}

void RtspBackoff::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopped = true;
    }
    m_wake.notify_all();
}

void RtspBackoff::SetNowSource(NowFn now)
{
    m_now = now;
}

qint64 RtspBackoff::Now() const
{
    const NowFn now = m_now.load();
    return now ? now() : RtspSession::SteadyNow();
}
