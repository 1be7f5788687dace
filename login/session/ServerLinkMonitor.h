#pragma once
// Notices within seconds that the signed-in server went away and tells the rest of the client
// through ServerLinkState, while it tries to reach the server again.
//
// While signed in (Start .. Stop): any sign of trouble (the push channel dropped, a keep-alive
// without answer, a status or video stream that keeps failing: ServerLinkState::SigTrouble)
// makes it ping the server at once ("/webman/pingpong.cgi", no session, at most kProbeMs). A
// ping that fails marks the server lost: the keep-alive and the push channel pause, and the
// pings go on after 1 s, 2 s, 4 s ... at most kMaxRetryMs apart. When a ping answers, one
// keep-alive asks whether the session still holds: confirmed, the link is online again (the
// keep-alive and the push channel resume, and every stream may reconnect); refused, the link is
// expired and the session-key manager's logout demand tells the user. Each attempt writes one
// journal line. GUI thread only.

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

class Destructible;
class SessionKeyMgr;

class ServerLinkMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kMaxRetryMs = 30000;
    static constexpr int kProbeMs = 4000;

    explicit ServerLinkMonitor(QObject *parent = nullptr);
    ~ServerLinkMonitor() override;

    // Watches the session of this manager (not owned; it may go first).
    void Start(SessionKeyMgr *session);
    // Stops every attempt and resets the state (a new session's start).
    void Stop();
    // Stops every attempt at sign-out: the state stays as it was until the next sign-in, so
    // that the windows still open while a forced sign-out's message waits keep showing a lost
    // or expired link (and the timeline does not take the ended streams for the day's end).
    void StopForSignOut();
    bool IsRunning() const { return !m_session.isNull(); }

    // The wait before the attempt that follows `failures` failed ones.
    static int RetryDelayMs(int failures);

public slots:
    // A sign of trouble with the server (its id; every server is reached through the host).
    void SlotTrouble(int serverId);
    // The session manager demands a sign-out (told by the login controller before it signs
    // out): while the server was lost, the session expired meanwhile.
    void SlotLogoutRequired();

private slots:
    void SlotProbe();
    void SlotProbeTimedOut();
    void SlotKeepAliveDone(bool answered, bool ok);

private:
    void ProbeBack(QByteArray body, QNetworkReply::NetworkError error,
                   QList<QPair<QByteArray, QByteArray>> headers, QSharedPointer<Destructible> owner);
    void ProbeFailed(const char *why);
    void ScheduleRetry();
    void Restore();
    void AbortProbe();
    void Publish();

    QPointer<SessionKeyMgr> m_session;
    QTimer m_retryTimer;
    QTimer m_probeTimer;
    int m_probeReqId = 0;
    bool m_lost = false;
    // A keep-alive sent to confirm the session after a ping answered.
    bool m_confirming = false;
    int m_failures = 0;
    qint64 m_lostSinceMs = 0;
};
