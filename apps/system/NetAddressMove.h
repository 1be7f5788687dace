#pragma once
// Following the signed-in server to new addresses after an interface save: the rules that decide
// whether the client may move there (Decide), and the wait for the recording package at the new
// address (the poll steps of an instance).
//
// A save's reply names the addresses the server answers at after the change, and the client
// signs in there again with the same account: outside input that steers the credentials. So the
// client goes only where the saved record says the interface now is: the fixed address and, in a
// cluster, the server's own address on it, as the reply lists them; or stays at the address it
// is at when the reply lists that one (the wait and the sign-in follow). An interface left to DHCP
// has no address to check against, and any other address is refused; either way the client
// stays where it is and says why. A recording server behind a central-management host, or a
// client on the device itself, moves nothing. A connection through the relay service keeps its
// route: the relay finds the server wherever it is, so only the wait and the sign-in follow.
// The scheme is never changed; the certificate accepted at sign-in moves with the address, so
// that a new address presenting another certificate ends the session (the request path's
// changed-certificate sign-out) instead of signing in there.
//
// The wait (an instance, one per move): the first poll 20000 ms after the reply, at the first
// address; "starting" or "stopping" polls again 10000 ms later, at most kStartLimitMs in all;
// no answer within kAnswerMs (or none at all) tries the next address at once; "running", any
// other status or a failure the server answered with ends the wait with a silent sign-in. Every
// step is returned as an Action for the caller's clock to run, so tests drive it without timers.
// Plain values; any thread.

#include <QString>
#include <QStringList>

#include "apps/system/NetInterfaceInfo.h"

struct NetSaveReply;

class NetAddressMove
{
public:
    static constexpr int kFirstPollMs = 20000;
    static constexpr int kRepeatPollMs = 10000;
    // A poll not answered within this time counts as an address that does not answer.
    static constexpr int kAnswerMs = 20000;
    // The package may be starting or stopping for this long before the client gives up.
    static constexpr int kStartLimitMs = 300000;

    enum Verdict
    {
        STAY = 0,         // nothing moves: the list is loaded again
        FOLLOW = 1,       // move to addresses (through SetHostInfo, unless keepRoute) and wait
        REFUSED = 2,      // the reported addresses are not the saved ones: stay and say so
        REFUSED_DHCP = 3, // the interface's address comes from DHCP: nothing to check them by
    };

    // Where the client stands when the reply comes.
    struct Where
    {
        int crvId = 0;          // 0 the signed-in server, else a recording server behind it
        bool localDevice = false;
        QString host;           // the login connection's host
        QString farlinkId;      // non-empty when reached through the relay service
    };

    struct Plan
    {
        Verdict verdict = STAY;
        QStringList addresses;  // FOLLOW: where to wait, in the reply's order
        int port = 0;
        bool keepRoute = false; // FOLLOW through the relay: the connection is not moved
        QStringList reported;   // the reply's addresses, for the refusal's text
    };

    // The verdict on a kept save with a move (reply.redirect, not failed).
    static Plan Decide(const NetInterfaceInfo &saved, const NetSaveReply &reply, const Where &where);

    enum Step
    {
        STEP_POLL = 0,        // poll addresses[index] after delayMs (0: at once)
        STEP_SIGN_IN = 1,     // the package runs (or said something else): reload, sign in again
        STEP_SILENT = 2,      // no address answered
        STEP_NOT_RUNNING = 3, // the package kept starting past kStartLimitMs
    };

    struct Action
    {
        Step step = STEP_POLL;
        int delayMs = 0;
        int index = 0;
    };

    explicit NetAddressMove(const QStringList &addresses = QStringList());

    QStringList Addresses() const { return m_addresses; }
    int Index() const { return m_index; }
    // The address the last poll went to.
    QString Current() const { return m_addresses.value(m_index); }

    Action Start();
    // The package's status from the current address.
    Action OnStatus(const QString &status);
    // No answer from the current address (nothing came back, or nothing within kAnswerMs).
    Action OnSilence();
    // The current address answered with a failure.
    Action OnFailure();

private:
    QStringList m_addresses;
    int m_index = 0;
    int m_waitedMs = 0;
};
