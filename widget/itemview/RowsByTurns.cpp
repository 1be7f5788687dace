#include "widget/itemview/RowsByTurns.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <utility>

RowsByTurns::RowsByTurns(QObject *owner, int perTurn, std::function<void()> turn)
    : m_timer(new QTimer(owner)), m_perTurn(std::max(1, perTurn))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    QObject::connect(m_timer, &QTimer::timeout, owner, std::move(turn));
}

void RowsByTurns::Start(int count)
{
    m_timer->stop();
    m_count = std::max(0, count);
    m_next = 0;
}

void RowsByTurns::Stop()
{
    m_timer->stop();
    m_count = 0;
    m_next = 0;
}

void RowsByTurns::Grow(int count)
{
    m_count = std::max(m_count, count);
}

int RowsByTurns::TurnEnd() const
{
    return std::min(m_count, m_next + m_perTurn);
}

bool RowsByTurns::NextTurn(int end)
{
    m_next = std::min(std::max(m_next, end), m_count);
    if (m_next < m_count) {
        m_timer->start();
        return true;
    }
    // A list that takes the turns itself (the rest at once) leaves none waiting.
    m_timer->stop();
    return false;
}

bool RowsByTurns::IsWaiting() const
{
    return m_timer->isActive();
}
