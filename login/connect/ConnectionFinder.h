#pragma once
// Turns what the user typed in the address field (an IPv4 address or host name, either with
// an optional ":port", a Farlink ID, or a local host name) and the HTTPS choice into one
// tested connection: address, web port and connect method.
//
// A search runs a fixed sequence of stages; each builds a candidate list and has it tested in
// parallel (AutoConnectManager); the first stage that leaves a result ends the search:
//   1. the text as an IPv4 address or dotted host name (with the server's default-port twin),
//   2. the relay service asked about the text as a Farlink ID (China front end first when the
//      UI language is "chs" or the locale's country is China, then the global front end),
//   3. the server's own addresses from that information, 4. a hole-punched tunnel,
//   5. the relay, 6. the text as any name the system resolver knows.
//
// FindConnection runs on the GUI thread and returns when the search has ended; every wait
// inside it is a nested event loop, so the UI stays responsive and Abort() (from that loop)
// stops it after the running stage (error 300). A second search during one is refused.
// The error keeps the code of the last failure recorded during the search, also when a later
// stage succeeds; it is meaningful only after a search that returned false.

#include <QList>
#include <QObject>
#include <QString>

#include <json/json.h>

#include "login/connect/AutoConnAborter.h"
#include "login/connect/AutoConnectResult.h"

class ConnectionFinder : public QObject
{
    Q_OBJECT
public:
    enum Error
    {
        FIND_ERR_NONE = 0,
        FIND_ERR_NO_CONNECTION = 100,
        FIND_ERR_FARLINK_UNREACHABLE = 101,
        FIND_ERR_FARLINK = 200,
        // 201 to 210 and 212: relay-service errno values (SetFarlinkError).
        FIND_ERR_FARLINK_REPLY = 211,
        FIND_ERR_ABORTED = 300,
    };

    // One candidate to test.
    struct Connection
    {
        unsigned port = 0;
        QString ip;  // IPv4 text, or the unresolved host name for the HTTPS port
        AutoConnectResult::ConnectMethod method = AutoConnectResult::CONNECT_NONE;
        QString serverId;  // the Farlink server ID the server must prove; empty for typed text
    };

    class StageBase;
    class StageTryAsIpOrDomainName;
    class StageGetFarlinkInfo;
    class StageTestIpAndDomainNameFromFarlink;
    class StageTestHolePunching;
    class StageTestRelay;
    class StageTryLocalResolve;

    // The stages of one search and what they share.
    class StageManager
    {
    public:
        StageManager() = default;
        ~StageManager();
        StageManager(const StageManager &) = delete;
        StageManager &operator=(const StageManager &) = delete;

        bool Go();
        void ClearAll();
        void AddStage(StageBase *stage);
        void SetAborter(AutoConnAborter *aborter) { this->aborter = aborter; }
        void SetError(Error error);
        void SetFarlinkError(unsigned farlinkErrno);

        bool serverInfoFound = false;
        Json::Value serverInfo;
        AutoConnectResult result;
        QString clientIp;
        bool farlinkIdResolved = false;
        ConnectionFinder *finder = nullptr;
        AutoConnAborter *aborter = nullptr;
        QList<StageBase *> stages;
    };

    explicit ConnectionFinder(QObject *parent = nullptr);
    ~ConnectionFinder() override;

    bool FindConnection(const QString &input, bool https, AutoConnectResult &result);
    void Abort();
    bool IsRunning() const { return m_running; }
    Error GetError() const { return m_error; }
    void Clear();
    void SetError(Error error);
    void SetFarlinkError(unsigned farlinkErrno);
    // The finder error of a relay-service errno; 0 gives FIND_ERR_NONE (no change).
    static Error MapFarlinkErrno(unsigned farlinkErrno);
    // 3 relay, 2 WAN and names, 1 LAN, 0 otherwise (hole punching): the test priority.
    static int GetConnectionModeRank(AutoConnectResult::ConnectMethod method);
    void AddFindConnectionStages(const QString &input, bool https);
    // The stages and shared data of the last search (kept until the next one).
    const StageManager &GetStageManager() const { return m_manager; }

private:
    bool m_running = false;
    Error m_error = FIND_ERR_NONE;
    StageManager m_manager;
    AutoConnAborter m_aborter;
};

// Splits "name[:port]" at the first colon; port keeps its value when there is none. -1 (name
// already set) when the part after the colon is no unsigned decimal number.
int GetNameAndPort(const QString &text, QString &name, unsigned &port);
