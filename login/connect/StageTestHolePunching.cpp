#include "login/connect/StageTestHolePunching.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/connect/AutoConnectManager.h"
#include "login/connect/TestHolePunchingWorker.h"

void ConnectionFinder::StageTestHolePunching::Go()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Go StageTestHolePunching!");
    if (!m_manager->serverInfoFound) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Server info json is invalid.");
        return;
    }
    const Json::Value &server = VTRYJson::MemberOrNull(m_manager->serverInfo, "server");
    if (!server.isObject() || !server.isMember("external")) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "No 'server' in server info json.");
        return;
    }
    const QString serverId = QString::fromStdString(JsonIn(server, "serverID", ""));
    const QString externalIp =
        QString::fromStdString(JsonIn(VTRYJson::MemberOrNull(server, "external"), "ip", ""));
    const int udpPunchPort = JsonIn(server, "udp_punch_port", 0);
    if (serverId.isEmpty()) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Farlink: failed at getting server.serverID");
        m_manager->SetError(FIND_ERR_FARLINK);
        return;
    }
    AutoConnectManager manager(m_aborter);
    auto *worker = new TestHolePunchingWorker(m_https, serverId, externalIp, udpPunchPort);
    worker->SetPriority(GetConnectionModeRank(AutoConnectResult::CONNECT_HOLE_PUNCHING));
    manager.AddTestWorker(worker);
    if (manager.TestConnection(m_manager->result) != 0) {
        m_manager->SetError(FIND_ERR_NO_CONNECTION);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Farlink: failed to test hole punching. [%s][%s][%d]",
                 serverId.toUtf8().constData(), externalIp.toUtf8().constData(), udpPunchPort);
    }
}
