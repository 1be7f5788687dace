#include "login/connect/StageTryLocalResolve.h"

#include "core/JournalSender.h"

void ConnectionFinder::StageTryLocalResolve::Go()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Go StageTryLocalResolve!");
    unsigned port = static_cast<unsigned>(GetDefaultPort());
    QString name;
    if (GetNameAndPort(m_input, name, port) != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Try domain name: not a valid domain name (%s)",
                 m_input.toUtf8().constData());
        return;
    }
    QList<Connection> list;
    ResolveName(name, port, AutoConnectResult::CONNECT_DOMAIN_NAME, list, m_aborter);
    if (list.isEmpty())
        return;
    AddDefaultPortTwins(list);
    TestConnectionList(list, m_manager->result);
}
