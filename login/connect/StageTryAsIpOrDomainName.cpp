#include "login/connect/StageTryAsIpOrDomainName.h"

#include "core/JournalSender.h"

void ConnectionFinder::StageTryAsIpOrDomainName::Go()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Go StageTryAsIpOrDomainName!");
    QList<Connection> list;
    if (ResolveIPv4(m_input, GetDefaultPort(), true, list) != 0)
        TryDomainName(list);
    if (list.isEmpty()) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Failed to get connection list.");
        return;
    }
    AddDefaultPortTwins(list);
    TestConnectionList(list, m_manager->result);
}

void ConnectionFinder::StageTryAsIpOrDomainName::TryDomainName(QList<Connection> &list)
{
    unsigned port = static_cast<unsigned>(GetDefaultPort());
    QString name;
    const QByteArray input = m_input.toUtf8();
    if (GetNameAndPort(m_input, name, port) != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG2, "Try domain name: not a valid domain name (%s)",
                 input.constData());
        return;
    }
    if (!name.contains(QLatin1Char('.'))) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG2, "Try domain name: the name is not a domain name (%s)",
                 input.constData());
        return;
    }
    ResolveName(name, port, AutoConnectResult::CONNECT_DOMAIN_NAME, list, m_aborter);
}
