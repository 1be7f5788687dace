#include "store/BorvServerList.h"

BorvServerList::BorvServerList(QObject *parent) : QObject(parent)
{
    m_localhost.ResetLocalHost();
}

BorvServerList::~BorvServerList() = default;

BorvServerInfo BorvServerList::GetServerInfo(int serverId) const
{
    if (serverId == 0) {
        return m_localhost;
    }
    return m_enabledServers.value(serverId, BorvServerInfo());
}

int BorvServerList::GetServerInfo(int serverId, BorvServerInfo &out, bool withDisabled) const
{
    if (serverId == 0) {
        out = m_localhost;
        return 0;
    }
    auto it = m_enabledServers.constFind(serverId);
    if (it != m_enabledServers.constEnd()) {
        out = it.value();
        return 0;
    }
    if (withDisabled) {
        it = m_disabledServers.constFind(serverId);
        if (it != m_disabledServers.constEnd()) {
            out = it.value();
            return 0;
        }
    }
    out.SetCrvId(serverId);
    out.SetName(m_localhost.GetName());
    return -1;
}

bool BorvServerList::IsServEnabled(int serverId) const
{
    return serverId == 0 || m_enabledServers.contains(serverId);
}

bool BorvServerList::IsRecServExist(int serverId) const
{
    return serverId == 0 || m_enabledServers.contains(serverId) || m_disabledServers.contains(serverId);
}

void BorvServerList::SetLocalhostConnectionInfo(const QString &ip, int port, const QString &sid, bool https)
{
    m_localhost.SetIp(ip);
    m_localhost.SetPort(port);
    m_localhost.SetSid(sid);
    m_localhost.SetHttps(https);
}
