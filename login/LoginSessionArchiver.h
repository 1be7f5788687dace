#pragma once
// Lets the client sign out locally while the server session stays alive: Archive() parks the
// login controller's session-key and connection managers (fresh ones take their place) and
// locks the connection (no new requests, running ones aborted, downloads told, alert audio,
// push channel and task queue stopped); Restore() puts the parked managers back and deletes
// the interim ones. A second Archive() or a Restore() with nothing parked only logs. The
// destructor restores what is still parked. The alert audio lives above the login layer: its
// stop is a hook that the application installs at start-up (SetLockHook), run by every lock.
// GUI thread only.

#include <QObject>
#include <functional>

class ConnectionMgr;
class SessionKeyMgr;

class LoginSessionArchiver : public QObject
{
    Q_OBJECT
public:
    explicit LoginSessionArchiver(QObject *parent = nullptr);
    ~LoginSessionArchiver() override;

    void Archive();
    void Restore();
    void LockConnection();
    bool IsArchived() const { return m_blArchived; }
    // Run by LockConnection after the downloads are told (an empty hook uninstalls).
    static void SetLockHook(std::function<void()> hook);

private:
    SessionKeyMgr *m_sessionKeyMgr = nullptr;
    ConnectionMgr *m_connectionMgr = nullptr;
    bool m_blArchived = false;
};
