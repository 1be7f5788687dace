#pragma once
// Whether the client still reaches the server it signed in to. The link monitor of the session
// (login layer) decides and writes it; every window and cell that shows video or data of a
// server reads it here and follows SigLinkChanged. Parts of the client that meet a failure in
// their own traffic with a server (the push channel, a status or video stream) report it with
// ReportTrouble, which asks the monitor to check the server at once (SigTrouble).
//
// States of a link: online (at start and after every sign-in), lost (the server does not
// answer; the monitor retries with a growing, capped delay: NextAttemptMs, Attempt, and
// IsProbing while an attempt is on its way), expired (the server answered again but no longer
// knows the session: the user must sign in again). Every recording server is reached through
// the host, so while the host's link (server id 0) is lost every server counts as lost.
// Reset at sign-out. GUI thread only.

#include <QObject>
#include <QString>

class ServerLinkState : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        STATE_ONLINE = 0,
        STATE_LOST = 1,
        STATE_EXPIRED = 2,
    };

    struct Link
    {
        State state = STATE_ONLINE;
        // Monotonic times (ms, Clock()): when the server stopped answering and when the next
        // attempt starts (0 while one is on its way).
        qint64 lostSinceMs = 0;
        qint64 nextAttemptMs = 0;
        // Attempts made since the loss, and whether one is on its way now.
        int attempt = 0;
        bool probing = false;
    };

    static ServerLinkState *GetInstance();

    // The link of the host, which every server's traffic takes.
    Link GetLink(int serverId = 0) const;
    State GetState(int serverId = 0) const { return GetLink(serverId).state; }
    bool IsLost(int serverId = 0) const { return GetState(serverId) == STATE_LOST; }
    // Milliseconds until the next attempt (0 while one is on its way or when online).
    int MsToNextAttempt(int serverId = 0) const;

    // ---- written by the link monitor ----------------------------------------------------
    void SetLost(qint64 lostSinceMs, int attempt, qint64 nextAttemptMs, bool probing);
    void SetOnline();
    void SetExpired();
    // Sign-out: online again, nothing reported.
    void Reset();

    // ---- reported by anyone --------------------------------------------------------------
    // Traffic with the server failed (what: a short name for the journal).
    void ReportTrouble(int serverId, const char *what);

    // The clock of the times above; the system's monotonic one unless a test installs another.
    static qint64 Clock();
    static void SetClock(qint64 (*clock)());

signals:
    void SigLinkChanged(int serverId);
    void SigTrouble(int serverId);

private:
    ServerLinkState() = default;
    void Change(const Link &link);

    Link m_link;
};
