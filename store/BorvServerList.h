#pragma once
// Process-wide store of the recording servers reached through the signed-in host, plus
// the host's own record under server id 0. Reached through GlobalStore::GetServerList();
// GUI thread only.

#include <QMap>
#include <QObject>

#include "store/BorvServerInfo.h"

class BorvServerList : public QObject
{
    Q_OBJECT
public:
    explicit BorvServerList(QObject *parent = nullptr);
    ~BorvServerList() override;

    // A copy: id 0 the host record, a listed id its record, any other id a reset record.
    BorvServerInfo GetServerInfo(int serverId) const;
    // 0 when found (0: the host; listed; with withDisabled also a disabled server),
    // else -1 with out's id set to serverId.
    int GetServerInfo(int serverId, BorvServerInfo &out, bool withDisabled) const;
    const BorvServerInfo &GetLocalhost() const { return m_localhost; }
    bool IsServEnabled(int serverId) const;
    bool IsRecServExist(int serverId) const;

    void SetLocalhostConnectionInfo(const QString &ip, int port, const QString &sid, bool https);
    void SetLocalhostModel(const QString &model) { m_localhost.SetModel(model); }
    void SetLocalhostVolSize(double size) { m_localhost.SetVolSize(size); }
    void SetLocalRamSize(int size) { m_localhost.SetRamSize(size); }
    bool IsReady() const { return m_ready; }

protected:
    bool m_ready = false;
    int m_loadReqId = 0;
    BorvServerInfo m_localhost;
    QMap<int, BorvServerInfo> m_enabledServers;
    QMap<int, BorvServerInfo> m_disabledServers;
};
