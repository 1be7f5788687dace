#include "login/connect/StageTestIpAndDomainNameFromFarlink.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"

void ConnectionFinder::StageTestIpAndDomainNameFromFarlink::Go()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Go StageTestIpAndDomainNameFromFarlink!");
    if (!m_manager->serverInfoFound) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Sever info is not valid. Skip this stage.");
        return;
    }
    QList<Connection> list;
    if (GetConnectionListFromServerInfo(m_manager->serverInfo, m_manager->clientIp, list) != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Failed at get conn list from server info.");
        return;
    }
    TestConnectionList(list, m_manager->result);
}

int ConnectionFinder::StageTestIpAndDomainNameFromFarlink::GetConnectionListFromServerInfo(
    const Json::Value &serverInfo, const QString &clientIp, QList<Connection> &list)
{
    const unsigned defaultPort = static_cast<unsigned>(GetCrvmDefaultPort());
    const Json::Value &service = VTRYJson::MemberOrNull(serverInfo, "service");
    const bool hasPort = service.isObject() && service.isMember("port");
    const unsigned lanPort = hasPort ? JsonIn(service, "port", defaultPort) : defaultPort;
    unsigned extPort = defaultPort;
    if (service.isObject() && service.isMember("ext_port")) {
        const unsigned ext = JsonIn(service, "ext_port", 0u);
        extPort = ext != 0 ? ext : lanPort;
    }
    const Json::Value &server = VTRYJson::MemberOrNull(serverInfo, "server");
    if (!server.isObject())
        return -1;
    const QString serverId = QString::fromStdString(JsonIn(server, "serverID", ""));

    QList<Connection> externalList;
    const Json::Value &external = VTRYJson::MemberOrNull(server, "external");
    if (external.isObject() && external.isMember("ip"))
        ResolveIPv4(QString::fromStdString(JsonIn(external, "ip", "")), static_cast<int>(extPort), false,
                    externalList);
    bool sameNetwork = clientIp.isEmpty();
    for (const Connection &entry : qAsConst(externalList))
        sameNetwork = sameNetwork || entry.ip == clientIp;

    const Json::Value &interfaces = VTRYJson::MemberOrNull(server, "interface");
    if (interfaces.isArray() && (!server.isMember("external") || sameNetwork)) {
        for (const Json::Value &iface : interfaces) {
            if (!iface.isObject() ||
                QString::fromStdString(JsonIn(iface, "name", "")).startsWith(QLatin1String("ppp")))
                continue;
            if (iface.isMember("ip"))
                ResolveIPv4(QString::fromStdString(JsonIn(iface, "ip", "")), static_cast<int>(lanPort), false,
                            list);
        }
    }
    if (server.isMember("ddns")) {
        const QString ddns = QString::fromStdString(JsonIn(server, "ddns", ""));
        if (ddns != QLatin1String("NULL"))
            ResolveName(ddns, extPort, AutoConnectResult::CONNECT_FARLINK_DDNS, list, m_aborter);
    }
    list.append(externalList);
    for (Connection &entry : list)
        entry.serverId = serverId;
    return list.isEmpty() ? -1 : 0;
}
