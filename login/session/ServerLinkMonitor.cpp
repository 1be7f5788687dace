/*
 * Runs a small state machine over m_lost and m_confirming with one ping in flight at a time.
 * SlotTrouble starts a ping, which ends in ProbeBack or SlotProbeTimedOut; a failure goes through
 * ProbeFailed to ScheduleRetry, whose timer leads back to SlotProbe. An answer while lost leads to
 * a keep-alive, and SlotKeepAliveDone then chooses between Restore and another wait. Start must
 * come first, since SlotTrouble and SlotProbe return at once without a session.
 */
#include "login/session/ServerLinkMonitor.h"

#include <QNetworkRequest>
#include <QUrl>

#include "core/JournalSender.h"
#include "core/RetryBackoff.h"
#include "login/connect/AutoConnectWorker.h"
#include "login/session/SessionKeyMgr.h"
#include "store/ServerLinkState.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "webapi/WebSocketNotifier.h"

ServerLinkMonitor::ServerLinkMonitor(QObject *parent) : QObject(parent)
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &ServerLinkMonitor::SlotProbe);
    m_probeTimer.setSingleShot(true);
    m_probeTimer.setInterval(kProbeMs);
    connect(&m_probeTimer, &QTimer::timeout, this, &ServerLinkMonitor::SlotProbeTimedOut);
    connect(ServerLinkState::GetInstance(), &ServerLinkState::SigTrouble, this,
            &ServerLinkMonitor::SlotTrouble);
}

ServerLinkMonitor::~ServerLinkMonitor()
{
    AbortProbe();
}

int ServerLinkMonitor::RetryDelayMs(int failures)
{
    return RetryBackoff::DelayMs(failures, kFirstRetryMs, kMaxRetryMs);
}

void ServerLinkMonitor::Start(SessionKeyMgr *session)
{
    Stop();
    m_session = session;
    if (!session) {
        return;
    }
    connect(session, &SessionKeyMgr::SigKeepAliveDone, this, &ServerLinkMonitor::SlotKeepAliveDone,
            Qt::UniqueConnection);

    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        connect(
            push, &WebSocketNotifier::SigChannelLost, this, [this] { SlotTrouble(0); }, Qt::UniqueConnection);
    }
}

void ServerLinkMonitor::Stop()
{
    StopForSignOut();
    ServerLinkState::GetInstance()->Reset();
}

void ServerLinkMonitor::StopForSignOut()
{
    if (m_session) {
        disconnect(m_session, nullptr, this, nullptr);
    }
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        disconnect(push, &WebSocketNotifier::SigChannelLost, this, nullptr);
    }
    // Cleared only after the disconnect above, which still needs the pointer.
    m_session.clear();
    m_retryTimer.stop();
    AbortProbe();
    m_lost = false;
    m_confirming = false;
    m_failures = 0;
    m_lostSinceMs = 0;
}

// Repeated reports during a ping are dropped, so they cannot restart its 4000 ms limit.
void ServerLinkMonitor::SlotTrouble(int)
{
    // While lost the attempts go on at their own pace; one check at a time.
    if (!m_session || m_lost || m_probeReqId != 0 || m_confirming) {
        return;
    }
    SlotProbe();
}

void ServerLinkMonitor::SlotProbe()
{
    if (!m_session) {
        return;
    }
    AbortProbe();
    const CrvConnectionInfo &conn = m_session->GetConnection();
    QNetworkRequest request{QUrl(AutoConnectWorker::CreatePingpongUrl(conn.host, conn.port, conn.https))};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QSharedPointer<BorvWebApiCallback> callback(
        new RawReplyCallbackAdapter<ServerLinkMonitor>(this, &ServerLinkMonitor::ProbeBack));
    m_probeReqId = ::SendGetRequest(request, QSharedPointer<Destructible>(), callback, false, true);
    m_probeTimer.start();
    if (m_lost) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Server unreachable: attempt %d to reach it",
                 m_failures + 1);
    }
    // Comes after the request id is stored, so that an attempt made while lost is published as
    // probing.
    Publish();
}

void ServerLinkMonitor::SlotProbeTimedOut()
{
    // Aborted first: the id must be 0 when ScheduleRetry publishes, or the wait would show as a
    // running probe.
    AbortProbe();
    ProbeFailed("no answer in time");
}

// Only the network error decides here; the body is not read.
void ServerLinkMonitor::ProbeBack(QByteArray, QNetworkReply::NetworkError error,
                                  QList<QPair<QByteArray, QByteArray>>, QSharedPointer<Destructible>)
{
    m_probeReqId = 0;
    m_probeTimer.stop();
    if (!m_session) {
        return;
    }
    if (error != QNetworkReply::NoError) {
        ProbeFailed("no connection");
        return;
    }
    if (!m_lost) {
        // The server answers: the trouble was the channel's own; it reconnects by itself.
        return;
    }
    // The server is back: does it still know the session?
    m_confirming = true;
    Publish();
    m_session->SlotKeepAlive();
}

void ServerLinkMonitor::ProbeFailed(const char *why)
{
    if (!m_lost) {
        // Set before the push channel is switched off, so that a SigChannelLost raised by that is
        // ignored in SlotTrouble. Later failures skip this block, which keeps m_lostSinceMs at the
        // start of the outage.
        m_lost = true;
        m_failures = 0;
        m_lostSinceMs = ServerLinkState::Clock();
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "Server unreachable (%s): retrying with growing waits",
                 why);
        // The attempts are made here now: nothing else keeps knocking at a server that is gone.
        m_session->PauseKeepAlive();
        if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
            push->DeActivate();
        }
    }
    ScheduleRetry();
}

void ServerLinkMonitor::ScheduleRetry()
{
    // Counted before the delay is computed, so the first wait is for 1 failure: 1000 ms, then 2000
    // and 4000.
    ++m_failures;
    const int delay = RetryDelayMs(m_failures);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Server unreachable: next attempt in %d ms", delay);
    m_retryTimer.start(delay);
    Publish();
}

void ServerLinkMonitor::SlotLogoutRequired()
{
    if (!m_lost && !m_confirming) {
        return;
    }
    // The server answers again but no longer knows the session; the logout demand tells the
    // user (the sign-out then stops this monitor).
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "Server reachable again, but the session expired");
    m_lost = false;
    // KeepAliveDone emits SigLogoutRequired before SigKeepAliveDone(true, false). With this flag
    // already cleared, the second signal schedules no further retry.
    m_confirming = false;
    m_retryTimer.stop();
    ServerLinkState::GetInstance()->SetExpired();
}

void ServerLinkMonitor::SlotKeepAliveDone(bool answered, bool ok)
{
    if (m_confirming) {
        // Cleared before ScheduleRetry, so that the published state shows a wait and not a probe.
        m_confirming = false;
        if (!answered) {
            ScheduleRetry();
        } else if (ok) {
            Restore();
        } else {
            // Refused for another reason (the package not ready, say): tried again later.
            ScheduleRetry();
        }
        return;
    }
    // An ordinary keep-alive without an answer does not mark the server lost; the ping it starts
    // decides that.
    if (!answered && !m_lost) {
        SlotTrouble(0);
    }
}

void ServerLinkMonitor::Restore()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE,
             "Server reachable again after %d attempts: the session resumes", m_failures);
    m_lost = false;
    m_failures = 0;
    m_retryTimer.stop();
    if (m_session) {
        m_session->ResumeKeepAlive();
    }
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        push->Activate();
    }
    // Comes last, so that whoever reacts to the online state finds the keep-alive and the push
    // channel already resumed.
    ServerLinkState::GetInstance()->SetOnline();
}

void ServerLinkMonitor::AbortProbe()
{
    m_probeTimer.stop();
    if (m_probeReqId != 0) {
        const int id = m_probeReqId;
        m_probeReqId = 0;
        // The destructor also comes through here, when the request manager may no longer exist.
        if (BorvWebApiMgr::GetInstance()) {
            ::AbortReq(id);
        }
    }
}

void ServerLinkMonitor::Publish()
{
    if (!m_lost) {
        return;
    }
    const bool probing = m_probeReqId != 0 || m_confirming;
    // remainingTime() is -1 for an inactive timer, so 0 is published when no attempt is scheduled.
    // With the clock at 50000 and 2000 ms left, next is 52000.
    const qint64 next = m_retryTimer.isActive() ? ServerLinkState::Clock() + m_retryTimer.remainingTime() : 0;
    ServerLinkState::GetInstance()->SetLost(m_lostSinceMs, m_failures, next, probing);
}
