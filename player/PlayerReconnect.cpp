/*
 * Runs two independent timers that only emit signals, and measures the time between stream ends.
 */
#include "player/PlayerReconnect.h"

#include <QTimer>

PlayerReconnect::PlayerReconnect(QObject *parent) : QObject(parent)
{
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    m_retry->setInterval(kRetryMs);
    m_replay = new QTimer(this);
    m_replay->setInterval(kReplayCheckMs);
    connect(m_retry, &QTimer::timeout, this, &PlayerReconnect::SigRetryDue);
    connect(m_replay, &QTimer::timeout, this, &PlayerReconnect::SigReplayCheckDue);
}

void PlayerReconnect::StartRetry()
{
    // Starting a running timer begins its wait anew.
    m_retry->start();
}

void PlayerReconnect::StopRetry()
{
    m_retry->stop();
}

bool PlayerReconnect::IsRetryActive() const
{
    return m_retry->isActive();
}

void PlayerReconnect::StartReplayCheck()
{
    m_replay->start();
}

bool PlayerReconnect::IsReplayCheckActive() const
{
    return m_replay->isActive();
}

void PlayerReconnect::StopAll()
{
    m_retry->stop();
    m_replay->stop();
}

bool PlayerReconnect::EndedAgainSoon()
{
    // Each end is measured from the one before: ends at 0, 4 and 8 seconds give false, true, true.
    // A gap of exactly kRetryMs gives false.
    const bool again = m_lastEnd.isValid() && m_lastEnd.elapsed() < kRetryMs;
    m_lastEnd.start();
    return again;
}
