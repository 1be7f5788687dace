#pragma once
// Ends the server session in the one order that keeps the user's state: first the pending save
// of the windows to reopen must have answered, only then "SessionLogout" goes out, and once that
// has answered too the receiver is called (after the session-key manager has dropped the
// session, when asked to). Each wait is a request group, so it is bounded by the request
// time-outs; a step without a request to wait for moves on from the event loop. The object
// deletes itself after calling the receiver; a receiver destroyed meanwhile is not called.
// A client process that runs one app stand-alone shares the session of the client that started
// it: it never ends a session it did not open itself (no "SessionLogout", no logout), it only
// waits for its save and calls the receiver.
// GUI thread only.

#include <QByteArray>
#include <QObject>
#include <QPointer>

class SessionEnder : public QObject
{
    Q_OBJECT
public:
    // saveReqId: the restore-list save to wait for (0: none). killSession: have the
    // session-key manager end the session before calling the receiver.
    static SessionEnder *Start(int saveReqId, QObject *receiver, const char *slot, bool killSession);
    // Whether this process ends the server session it signs out of: false for a stand-alone
    // app process whose session was handed to it.
    static bool EndsServerSession();

private slots:
    void SlotSaveDone();
    void SlotLogoutDone();

private:
    SessionEnder(QObject *receiver, const char *slot, bool killSession);
    void WaitFor(int reqId, const char *slot);

    QPointer<QObject> m_receiver;
    QByteArray m_slot;
    bool m_killSession;
};
