#include "desktop/taskqueue/ReSignInGuard.h"

#include <QPointer>
#include <QTimer>

#include <json/json.h>

#include <chrono>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/CMSInfo.h"
#include "strings/StrTable.h"

namespace ReSignInGuardFile {

bool IsSlaveMode(int mode)
{
    return mode == 2 || mode == 3;
}

QString OnOff(bool on)
{
    return StrTable::LoadStr(on ? StrTable::vtry_common_common_enabled : StrTable::vtry_common_common_disabled);
}

// The role a mode stands for, as the central-management app names it.
QString ModeName(int mode)
{
    switch (mode) {
        case 1:
            return StrTable::LoadStr(StrTable::cms_host_mode);
        case 2:
            return StrTable::LoadStr(StrTable::cms_rec_mode);
        case 3:
            return StrTable::LoadStr(StrTable::cms_failover_mode);
        default:
            return QStringLiteral("%1: %2").arg(StrTable::LoadStr(StrTable::cms_cms_mode),
                                               mode == 0 ? OnOff(false) : QString::number(mode));
    }
}

// The state a server's answer names, under the answer's own member names: members it lacks
// (or sends as another JSON type) are the session's; the session keeps the mask of an enabled
// recording or failover server only.
ReSignInGuard::CmsState StateIn(const Json::Value &answer, const ReSignInGuard::CmsState &session,
                                const char *modeKey, const char *maskKey, bool enabled)
{
    ReSignInGuard::CmsState server = session;
    server.mode = JsonIn(answer, modeKey, session.mode);
    server.failover = JsonIn(answer, "central_failover_status", session.failover);
    if (HasJsonMember(answer, maskKey)) {
        server.masked = JsonIn(answer, maskKey, session.masked) && enabled && IsSlaveMode(server.mode);
    }
    return server;
}

}  // namespace ReSignInGuardFile

ReSignInGuard::ReSignInGuard(QObject *parent) : QObject(parent)
{
    m_scheduler = [this](int delayMs, std::function<void()> run) {
        QTimer::singleShot(delayMs, this, std::move(run));
    };
    m_clock = [] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    };
}

void ReSignInGuard::SetScheduler(Scheduler scheduler)
{
    m_scheduler = std::move(scheduler);
}

void ReSignInGuard::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

int ReSignInGuard::RetryDelayMs(int attempts)
{
    // At once for a change that the next sign-in settles; 2 s, 4 s ... for one that it did not.
    return attempts <= 0 ? 0 : 1000 << qMin(attempts, 10);
}

ReSignInGuard::CmsState ReSignInGuard::SessionState()
{
    const CMSInfo *cms = CMSInfo::GetInstance();
    CmsState state;
    state.mode = cms->GetCmsMode();
    state.masked = cms->IsRecMaskMode();
    state.failover = cms->GetFailoverStatus();
    return state;
}

ReSignInGuard::CmsState ReSignInGuard::ReplyState(const Json::Value &reply, const CmsState &session)
{
    return ReSignInGuardFile::StateIn(reply, session, "CmsMode", "recServerMask",
                                      CMSInfo::GetInstance()->IsEnableCms());
}

QString ReSignInGuard::GiveUpMessage(const CmsState &server, const CmsState &session)
{
    using namespace ReSignInGuardFile;
    return StrTable::LoadStr(StrTable::vtry_client_cms_state_unsettled)
        .replace(QStringLiteral("{0}"), ModeName(server.mode))
        .replace(QStringLiteral("{1}"), OnOff(server.masked))
        .replace(QStringLiteral("{2}"), QString::number(server.failover))
        .replace(QStringLiteral("{3}"), ModeName(session.mode))
        .replace(QStringLiteral("{4}"), OnOff(session.masked))
        .replace(QStringLiteral("{5}"), QString::number(session.failover));
}

QString ReSignInGuard::ReSignedInMessage(const CmsState &before, const CmsState &now)
{
    using namespace ReSignInGuardFile;
    return StrTable::LoadStr(StrTable::vtry_client_cms_role_signed_in_again)
        .replace(QStringLiteral("{0}"), ModeName(before.mode))
        .replace(QStringLiteral("{1}"), ModeName(now.mode));
}

ReSignInGuard::CmsState ReSignInGuard::InfoState(const Json::Value &info, const CmsState &session)
{
    return ReSignInGuardFile::StateIn(info, session, "central_mode", "central_rec_mask_mode",
                                      JsonIn(info, "central_enable", CMSInfo::GetInstance()->IsEnableCms()));
}

void ReSignInGuard::Check(const Json::Value &reply)
{
    if (!reply.isObject()) {
        return;
    }
    const CmsState session = SessionState();
    Decide(ReplyState(reply, session), session);
}

void ReSignInGuard::CheckCmsInfo(const Json::Value &info)
{
    // Nothing to compare before the session's own information arrived.
    if (!info.isObject() || !CMSInfo::GetInstance()->IsCmsInfoReady()) {
        return;
    }
    const CmsState session = SessionState();
    Decide(InfoState(info, session), session);
}

void ReSignInGuard::CheckRoleChange(const CmsState &before)
{
    Decide(SessionState(), before);
}

void ReSignInGuard::SignedIn(const QString &server)
{
    if (server != m_server) {
        m_server = server;
        m_attempts = 0;
        m_lastAttemptMs = 0;
        m_stopped = false;
        m_told = false;
        return;
    }
    // Stopped, the guard signs in no more: this sign-in is someone else's, whose user is told
    // again if the server still disagrees.
    m_told = false;
}

void ReSignInGuard::Decide(const CmsState &server, const CmsState &session)
{
    // An answer that agrees ends no streak: answers of another kind may go on differing.
    if (server == session) {
        return;
    }
    if (m_stopped) {
        if (server == m_stoppedOn) {
            if (!m_told) {
                m_told = true;
                emit SigGiveUp(GiveUpMessage(server, session));
            }
            return;
        }
        // Another state than the one given up on: a new change.
        m_stopped = false;
        m_told = false;
        m_attempts = 0;
    }
    if (m_pending) {
        return;  // one re-sign-in on its way is enough
    }
    const qint64 now = m_clock();
    if (m_attempts > 0 && now - m_lastAttemptMs > kStreakWindowMs) {
        m_attempts = 0;  // a new change, not the old one coming back
    }
    if (m_attempts >= kMaxAttempts) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_WARNING,
                 "Central-management state still differs after %d re-sign-ins: server mode %d mask %d "
                 "failover %d, session mode %d mask %d failover %d; no more re-sign-ins",
                 m_attempts, server.mode, int(server.masked), server.failover, session.mode, int(session.masked),
                 session.failover);
        m_stopped = true;
        m_told = true;
        m_stoppedOn = server;
        emit SigGiveUp(GiveUpMessage(server, session));
        return;
    }
    const int delayMs = RetryDelayMs(m_attempts);
    ++m_attempts;
    m_lastAttemptMs = now;
    m_pending = true;
    VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_WARNING,
             "Central-management state differs (server mode %d mask %d failover %d, session mode %d mask %d "
             "failover %d): re-sign-in %d of %d in %d ms",
             server.mode, int(server.masked), server.failover, session.mode, int(session.masked), session.failover,
             m_attempts, kMaxAttempts, delayMs);
    const int generation = m_generation;
    QPointer<ReSignInGuard> self(this);
    m_scheduler(delayMs, [self, generation] {
        if (!self || generation != self->m_generation) {
            return;
        }
        self->m_pending = false;
        emit self->SigReSignIn();
    });
}

void ReSignInGuard::CancelPending()
{
    ++m_generation;
    m_pending = false;
}
