/*
 * Detects silence with a single-shot timer that Renew does not restart: Due compares the last
 * renewal with the clock and sleeps on for the remainder. After SigSilent the watch is idle until
 * the next Renew.
 */
#include "player/PlayerSignalWatch.h"

#include <QTimer>

#include "media/VideoFrameQt.h"

namespace PlayerSignalWatchFile {

std::function<qint64()> &Clock()
{
    static std::function<qint64()> clock;
    return clock;
}

}  // namespace PlayerSignalWatchFile

void PlayerSignalWatch::SetClock(std::function<qint64()> clock)
{
    PlayerSignalWatchFile::Clock() = std::move(clock);
}

int PlayerSignalWatch::WindowMs(int fps)
{
    // 1 fps gives 4000 ms; 2 fps would give 2000, so the 3000 ms minimum holds.
    return fps > 0 ? qMax(kNoSignalMs, 4 * 1000 / fps) : kNoSignalMs;
}

qint64 PlayerSignalWatch::NowMs()
{
    if (PlayerSignalWatchFile::Clock()) {
        return PlayerSignalWatchFile::Clock()();
    }
    return VideoFrameBase::SteadyNowUs() / 1000;
}

PlayerSignalWatch::PlayerSignalWatch(QObject *parent, std::function<int()> windowMs)
    : QObject(parent), m_windowMs(std::move(windowMs))
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &PlayerSignalWatch::Due);
}

void PlayerSignalWatch::Renew()
{
    m_fromMs = NowMs();
    if (!m_timer->isActive()) {
        m_timer->start(m_windowMs());
    }
}

void PlayerSignalWatch::Stop()
{
    m_timer->stop();
}

bool PlayerSignalWatch::IsActive() const
{
    return m_timer->isActive();
}

void PlayerSignalWatch::Due()
{
    // With a 3000 ms window, a start at 0 and a renewal at 2000, the timer fires at 3000 and runs
    // 2000 more.
    const qint64 left = m_fromMs + m_windowMs() - NowMs();
    if (left > 0) {
        m_timer->start(static_cast<int>(left));
        return;
    }
    emit SigSilent();
}
