#pragma once
// Stand-in: the session-key manager, as far as the main dialog uses it to end a session.
// Replaced by the session and sign-in layer's session-key manager (sign-in at "auth.cgi",
// keep-alive, sign-out at the server); until then ending a session aborts its requests and then
// calls the receiver, without a sign-out at "auth.cgi". GUI thread only.

#include <QObject>

class SessionKeyMgr : public QObject
{
    Q_OBJECT
public:
    explicit SessionKeyMgr(QObject *parent = nullptr) : QObject(parent) {}

    // Aborts the session's requests, then calls receiver's slot (SLOT() form) from the event
    // loop.
    void KillSession(QObject *receiver, const char *slot);
};
