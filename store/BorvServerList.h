#pragma once
// Process-wide store of the recording servers reached through the signed-in host, plus the
// host's own record under server id 0. Loaded after sign-in, kept current from "crvUpdate"
// push messages. Reached through GlobalStore::GetServerList(); GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>

#include <json/json.h>

#include "store/StorePushLink.h"
#include "webapi/BorvServerInfo.h"

class Destructible;

// Filter of BorvServerList::GetFilteredList.
struct ServListFilterCfg
{
    bool normalOnly = false;       // only servers with status 0
    bool excludeDisabled = false;  // leave out the disabled servers
    bool excludeSlave = false;     // leave out servers whose slave mode is not 0
    bool includeHost = false;      // the host's own record first
    bool reserved = false;         // not consulted by the filter
    bool keepQuillet = false;      // keep servers of the compact model "Quillet"
    bool excludeFailover = false;  // leave out servers in normal failover state
};

class BorvServerList : public QObject
{
    Q_OBJECT
public:
    explicit BorvServerList(QObject *parent = nullptr);
    ~BorvServerList() override;

    // Status tests: online is 0, 14 or 17; normal is 0 or 14.
    static bool IsOnlineStatus(int status);
    static bool IsNormalStatus(int status);
    // Failover tests of central management: normal state 1, 2 or 4; under failover 1 or 4.
    static bool IsFailoverNormalStatus(int failoverStatus);
    static bool IsUnderFailoverSts(int failoverStatus);
    // A record built from one server entry of a load reply or push update.
    static BorvServerInfo ServerFromJson(const Json::Value &entry);

    // A copy: id 0 the host record, a listed id its record, any other id a reset record.
    BorvServerInfo GetServerInfo(int serverId) const;
    // 0 when found (0: the host; listed; with withDisabled also a disabled server), else -1
    // with out's id set to serverId and its name to the local-host text.
    int GetServerInfo(int serverId, BorvServerInfo &out, bool withDisabled) const;
    const BorvServerInfo &GetLocalhost() const { return m_localhost; }
    bool IsServEnabled(int serverId) const;
    bool IsRecServExist(int serverId) const;
    bool IsRecServNormal(int serverId) const;
    bool IsRecServOnline(int serverId) const;
    bool IsServerOnline(const BorvServerInfo &info) const { return IsOnlineStatus(info.GetStatus()); }
    bool IsRecServNormal(const QString &name) const;
    // Another server (any id but serverId), enabled or not, has exactly this ip and port.
    bool IsServerExist(int serverId, const QString &ip, int port) const;
    // 0 when the host's name contains text, then every listed id whose name does
    // (case-insensitive), ascending.
    void GetMatchServerList(const QString &text, QList<int> &ids) const;
    QMap<int, BorvServerInfo> GetRecServMap() const;
    QList<BorvServerInfo> GetRecServInFailoverList() const;
    int GetRecServInFailoverCnt() const;
    int GetInProgRecCrvCnt() const;
    QList<int> GetQvaServIdList() const;
    QList<QPair<QString, int>> GetServNameIdList(bool withDisabled) const;
    QString GetServName(int serverId, bool fallbackText, bool withDisabled) const;
    // The server as it was before a failover swapped the roles of it and its partner.
    BorvServerInfo GetServInfoBeforeFailover(int serverId) const;
    QList<BorvServerInfo> GetFilteredList(const ServListFilterCfg &cfg) const;
    // The records of every failover server (enabled or not), ascending by id, each its own
    // record: a failover changes neither which servers are failover servers nor their names.
    QList<BorvServerInfo> GetOriFailoverList() const;
    bool IsReady() const { return m_ready; }

    void SetLocalhostConnectionInfo(const QString &ip, int port, const QString &sid, bool https);
    void SetLocalhostModel(const QString &model) { m_localhost.SetModel(model); }
    void SetLocalhostVolSize(double size) { m_localhost.SetVolSize(size); }
    void SetLocalRamSize(int size) { m_localhost.SetRamSize(size); }
    void RetranslateUi();

    // Requests the server list from the host; returns the request id.
    int LoadServerList();
    // Sign-out: aborts the load, empties the lists, resets the host record.
    void Reset();

signals:
    void SigServerLoadDone(bool blSuccess);
    void SigServerListUpdated(QList<int> ListUpdateId, QList<int> ListDelId, QList<int> ListAddId,
                              QList<int> ListStsChangedId);

public slots:
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);

private:
    // The record of that id (0: the host), or null; a disabled server only with withDisabled.
    const BorvServerInfo *FindServer(int serverId, bool withDisabled) const;
    void LoadServerListBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void UpdateFailoverBadge();
    void InitLocalhost();

    bool m_ready = false;
    int m_loadReqId = 0;
    BorvServerInfo m_localhost;
    QMap<int, BorvServerInfo> m_enabledServers;
    QMap<int, BorvServerInfo> m_disabledServers;
};
