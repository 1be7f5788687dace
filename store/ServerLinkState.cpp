#include "store/ServerLinkState.h"

#include <QElapsedTimer>

#include "core/JournalSender.h"

namespace ServerLinkStateFile {

qint64 (*g_clock)() = nullptr;

qint64 SystemClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid()) {
        timer.start();
    }
    return timer.elapsed();
}

bool SameLink(const ServerLinkState::Link &a, const ServerLinkState::Link &b)
{
    return a.state == b.state && a.lostSinceMs == b.lostSinceMs && a.nextAttemptMs == b.nextAttemptMs &&
           a.attempt == b.attempt && a.probing == b.probing;
}

}  // namespace ServerLinkStateFile

ServerLinkState *ServerLinkState::GetInstance()
{
    static ServerLinkState *instance = new ServerLinkState();
    return instance;
}

ServerLinkState::Link ServerLinkState::GetLink(int) const
{
    return m_link;
}

int ServerLinkState::MsToNextAttempt(int serverId) const
{
    const Link link = GetLink(serverId);
    if (link.state != STATE_LOST || link.probing || link.nextAttemptMs <= 0) {
        return 0;
    }
    return int(qMax<qint64>(0, link.nextAttemptMs - Clock()));
}

void ServerLinkState::SetLost(qint64 lostSinceMs, int attempt, qint64 nextAttemptMs, bool probing)
{
    Link link;
    link.state = STATE_LOST;
    link.lostSinceMs = lostSinceMs;
    link.attempt = attempt;
    link.nextAttemptMs = probing ? 0 : nextAttemptMs;
    link.probing = probing;
    Change(link);
}

void ServerLinkState::SetOnline()
{
    Change(Link());
}

void ServerLinkState::SetExpired()
{
    Link link = m_link;
    link.state = STATE_EXPIRED;
    link.nextAttemptMs = 0;
    link.probing = false;
    Change(link);
}

void ServerLinkState::Reset()
{
    Change(Link());
}

void ServerLinkState::ReportTrouble(int serverId, const char *what)
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Traffic with server [%d] failed (%s)", serverId,
             what ? what : "");
    emit SigTrouble(serverId);
}

void ServerLinkState::Change(const Link &link)
{
    if (ServerLinkStateFile::SameLink(link, m_link)) {
        return;
    }
    m_link = link;
    emit SigLinkChanged(0);
}

qint64 ServerLinkState::Clock()
{
    return ServerLinkStateFile::g_clock ? ServerLinkStateFile::g_clock() : ServerLinkStateFile::SystemClock();
}

void ServerLinkState::SetClock(qint64 (*clock)())
{
    ServerLinkStateFile::g_clock = clock;
}
