#pragma once
// Decides the silent re-sign-ins that central-management answers ask for. An answer whose
// central-management state (mode, recording-server masking, failover status) differs from the
// session's asks for one re-sign-in, so that every app is rebuilt for the server's new role. The
// answers come from the task queue, from the periodic "GetInfo" query and from the
// central-management app (CMSInfo::SigRoleChanged); a server in the middle of a change, or one
// whose answers never agree with its sign-in data, would ask again after every sign-in. So the
// re-sign-ins are counted across the sign-ins of one server (SignedIn names it): those of one
// streak back off (RetryDelayMs), and once kMaxAttempts of them have not settled the difference
// the guard stops asking and reports both states once (SigGiveUp), for the user to be told while
// signed in, windows kept. An answer that agrees ends nothing (the next answer of another kind
// may differ again, as a task-queue reply without the members and a "GetInfo" that disagrees
// do); the streak ends when the clock has run kStreakWindowMs past its last re-sign-in, or at a
// sign-in to another server. Once stopped, the guard stays stopped for that server until it names
// another state; a sign-in of the user's own to it gets the report once more.
//
// Like is compared with like: the masking as the session would hold it (only an enabled
// recording or failover server is masked), the mode and failover status as numbers. A member
// the reply lacks, or sends as a JSON type that JsonIn does not read as its kind, is not compared.
// GUI thread only.

#include <QObject>
#include <QString>

#include <functional>

namespace Json {
class Value;
}

class ReSignInGuard : public QObject
{
    Q_OBJECT
public:
    static const int kMaxAttempts = 3;
    static const qint64 kStreakWindowMs = 10 * 60 * 1000;

    // What decides the apps of a session: the central-management mode, whether the recording
    // server is masked and the failover status.
    struct CmsState
    {
        int mode = 0;
        bool masked = false;
        int failover = 0;
        bool operator==(const CmsState &other) const
        {
            return mode == other.mode && masked == other.masked && failover == other.failover;
        }
        bool operator!=(const CmsState &other) const { return !(*this == other); }
    };

    // Runs `run` once after delayMs (0: from the event loop); tests replace it.
    using Scheduler = std::function<void(int delayMs, std::function<void()> run)>;

    explicit ReSignInGuard(QObject *parent = nullptr);

    // The task-queue reply of a signed-in session whose central-management state is loaded.
    void Check(const Json::Value &reply);
    // The central-management information the periodic query brings ("BORV.Vantory.CMS"
    // "GetInfo"), before it is taken: a difference from the session counts in the same streak.
    void CheckCmsInfo(const Json::Value &info);
    // The central-management store took an answer whose role differs from the one it held
    // (`before`, the session's until then): counts in the same streak.
    void CheckRoleChange(const CmsState &before);
    // A session of `server` (its address, or any text naming it) has started: another server's
    // sign-in starts afresh; the same server's keeps the count.
    void SignedIn(const QString &server);
    // Drops a re-sign-in still waiting (the session ended); the streak is kept.
    void CancelPending();
    // Re-sign-ins asked for in the current streak.
    int GetAttempts() const { return m_attempts; }
    bool IsPending() const { return m_pending; }
    // The bounded re-sign-ins did not settle the server's state: no more are asked for.
    bool IsStopped() const { return m_stopped; }

    void SetScheduler(Scheduler scheduler);
    // Milliseconds, monotonic; the system's steady clock unless a test installs another.
    void SetClock(std::function<qint64()> clock);

    // The wait before the re-sign-in that follows `attempts` earlier ones of a streak.
    static int RetryDelayMs(int attempts);
    // The session's state, and the state the reply names (members it lacks taken from the
    // session).
    static CmsState SessionState();
    static CmsState ReplyState(const Json::Value &reply, const CmsState &session);
    static CmsState InfoState(const Json::Value &info, const CmsState &session);
    // The text that tells the user what disagrees and what to do.
    static QString GiveUpMessage(const CmsState &server, const CmsState &session);
    // What the operator is told once a re-sign-in for a new role has brought the windows back.
    static QString ReSignedInMessage(const CmsState &before, const CmsState &now);

signals:
    // Sign out and in again with the same session.
    void SigReSignIn();
    // The re-sign-ins did not settle it: tell the user this message (the session goes on).
    void SigGiveUp(QString message);

private:
    // One re-sign-in (after the streak's wait) or the stop, for a state that differs.
    void Decide(const CmsState &server, const CmsState &session);

    int m_attempts = 0;
    qint64 m_lastAttemptMs = 0;
    bool m_pending = false;
    // Stopped for m_server while it names m_stoppedOn; m_told once the user has been told in
    // the current session.
    bool m_stopped = false;
    bool m_told = false;
    CmsState m_stoppedOn;
    QString m_server;
    // Bumped by CancelPending, so that a re-sign-in already scheduled does nothing.
    int m_generation = 0;
    Scheduler m_scheduler;
    std::function<qint64()> m_clock;
};
