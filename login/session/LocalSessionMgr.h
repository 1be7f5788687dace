#pragma once
// The session with the server on the same machine, through which a device target sends its
// local requests. It signs in as "admin" on 127.0.0.1 over plain HTTP and, once the session is
// granted, makes it the request path's local connection and emits SigGotSession(); a failed
// sign-in is retried after 100 ms. The desktop client creates it but never starts it (it sends
// no local requests). GUI thread only.

#include <QObject>
#include <QString>

#include "webapi/BorvConnectionInfo.h"

class SessionKeyMgr;

class LocalSessionMgr : public QObject
{
    Q_OBJECT
public:
    static constexpr int RETRY_MS = 100;
    // The web port of the server on this machine.
    static constexpr int LOCAL_SERVER_PORT = 5000;

    // adminPassword: the device's local administrator password (a device setting, empty when
    // none is set).
    explicit LocalSessionMgr(QObject *parent, const QString &adminPassword = QString(),
                             int port = LOCAL_SERVER_PORT);

    void DoLogin();
    void KillSession();
    const BorvConnectionInfo &GetConnectionInfo() const { return m_conn; }
    SessionKeyMgr *GetSessionKeyMgr() const { return m_sessionKeyMgr; }

signals:
    void SigGotSession();

public slots:
    void SlotLoginDone();

private:
    SessionKeyMgr *m_sessionKeyMgr;
    BorvConnectionInfo m_conn;
};
