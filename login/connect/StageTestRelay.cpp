#include "login/connect/StageTestRelay.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/connect/Farlink.h"

void ConnectionFinder::StageTestRelay::Go()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Go StageTestRelay!");
    if (!m_manager->serverInfoFound)
        return;
    const Json::Value &info = m_manager->serverInfo;
    const Json::Value &server = VTRYJson::MemberOrNull(info, "server");
    if (!server.isObject() || !server.isMember("serverID")) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Farlink: failed at getting server.serverID");
        m_manager->SetError(FIND_ERR_FARLINK);
        return;
    }
    const QString serverId = QString::fromStdString(JsonIn(server, "serverID", ""));
    QList<Connection> list;
    const Json::Value &service = VTRYJson::MemberOrNull(info, "service");
    if (service.isObject() && GetRelayConnectionList(service, list)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Tunnel info already fetched from server id %s",
                 serverId.toUtf8().constData());
    } else if (!FarlinkRequestTunnel(serverId, list)) {
        return;
    }
    for (Connection &entry : list)
        entry.serverId = serverId;
    TestConnectionList(list, m_manager->result);
}

bool ConnectionFinder::StageTestRelay::GetRelayConnectionList(const Json::Value &service,
                                                              QList<Connection> &list)
{
    QString host;
    if (HasJsonMember(service, "relay_dualstack"))
        host = QString::fromStdString(JsonIn(service, "relay_dualstack", ""));
    else if (HasJsonMember(service, "relay_ip"))
        host = QString::fromStdString(JsonIn(service, "relay_ip", ""));
    const unsigned port = JsonIn(service, "relay_port", 0u);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Got relay server info: '%s', '%u'", host.toUtf8().constData(),
             port);
    if (host.isEmpty() || port == 0 || port > 65535) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "No available relay server.");
        return false;
    }
    if (ResolveName(host, port, AutoConnectResult::CONNECT_RELAY, list, m_aborter) != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Failed to resolve relay server name '%s'",
                 host.toUtf8().constData());
        return false;
    }
    return true;
}

bool ConnectionFinder::StageTestRelay::FarlinkRequestTunnel(const QString &serverId, QList<Connection> &list)
{
    const Json::Value &env = VTRYJson::MemberOrNull(m_manager->serverInfo, "env");
    if (!env.isObject() || !env.isMember("control_host")) {
        m_manager->SetError(FIND_ERR_FARLINK_REPLY);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Cannot get control server info from response. '%s'",
                 VTRYJson::Write(m_manager->serverInfo, false).c_str());
        return false;
    }
    // A cancelled search (the relay lookup above was abandoned) asks for no tunnel.
    if (m_aborter && m_aborter->ShouldAbort())
        return false;
    const QString controlHost = QString::fromStdString(JsonIn(env, "control_host", ""));
    const QByteArray id = serverId.toUtf8();
    const QByteArray host = controlHost.toUtf8();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Requesting tunnel with server id %s from '%s'",
             id.constData(), host.constData());
    Farlink farlink;
    if (m_aborter)
        QObject::connect(m_aborter, &AutoConnAborter::SigAbort, &farlink, &Farlink::SigAbortRequest);
    farlink.SetServiceHttps(m_https);
    farlink.SetServerId(serverId);
    farlink.SetControlServerAddr(controlHost);
    Json::Value reply;
    if (!farlink.RequestTunnel(reply)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Farlink(%s@%s): failed to request tunnel", id.constData(),
                 host.constData());
        m_manager->SetError(FIND_ERR_NO_CONNECTION);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Failed in FarlinkRequestTunnel: '%s' '%s'",
                 id.constData(), host.constData());
        return false;
    }
    if (reply.isObject() && reply.isMember("errno") && Farlink::GetErrno(reply) != 0) {
        const unsigned farlinkErrno = Farlink::GetErrno(reply);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Farlink(%s@%s): request tunnel (%d)", id.constData(),
                 host.constData(), static_cast<int>(farlinkErrno));
        m_manager->SetFarlinkError(farlinkErrno);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Failed in FarlinkRequestTunnel: '%s' '%s'",
                 id.constData(), host.constData());
        return false;
    }
    const Json::Value &service = VTRYJson::MemberOrNull(reply, "service");
    if (service.isObject() && GetRelayConnectionList(service, list)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Successfully request tunnel with server id %s from '%s'",
                 id.constData(), host.constData());
        return true;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Failed in GetRelayConnectionList from server response.");
    return false;
}
