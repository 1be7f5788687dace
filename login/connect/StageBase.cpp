#include "login/connect/StageBase.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <cstring>

#include "core/JournalSender.h"
#include "login/connect/AutoConnectManager.h"
#include "login/connect/FinderNetwork.h"
#include "login/connect/TestConnectionWorker.h"
#include "webapi/NetUtils.h"

ConnectionFinder::StageBase::StageBase(const QString &input, bool https) : m_https(https), m_input(input)
{
}

ConnectionFinder::StageBase::~StageBase() = default;

int ConnectionFinder::StageBase::GetDefaultPort() const
{
    return FinderNetwork::Get().DefaultPort(m_https);
}

int ConnectionFinder::StageBase::GetCrvmDefaultPort() const
{
    return FinderNetwork::Get().CrvmDefaultPort(m_https);
}

int ConnectionFinder::StageBase::ResolveIPv4(const QString &text, int defaultPort, bool typed,
                                             QList<Connection> &list)
{
    const QByteArray utf8 = text.toUtf8();
    unsigned fields[4] = {};
    int port = -1;
    if (NetUtils::ParseIPv4(utf8.constData(), fields, &port) != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "ip '%s' is not a IPv4 address", utf8.constData());
        return -1;
    }
    Connection connection;
    connection.ip = QString::asprintf("%u.%u.%u.%u", fields[0], fields[1], fields[2], fields[3]);
    connection.port = static_cast<unsigned>(port < 1 ? defaultPort : port);
    const QByteArray ip = connection.ip.toUtf8();
    if (NetUtils::IsLocalAddressv4(fields)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG2, "ip '%s' is recognized as a local address",
                 ip.constData());
        connection.method = typed ? AutoConnectResult::CONNECT_LAN : AutoConnectResult::CONNECT_FARLINK_LAN;
    } else {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG2, "ip '%s' is recognized as a global address",
                 ip.constData());
        connection.method = typed ? AutoConnectResult::CONNECT_WAN : AutoConnectResult::CONNECT_FARLINK_WAN;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Add %s:%u to test", ip.constData(), connection.port);
    list.append(connection);
    return 0;
}

int ConnectionFinder::StageBase::ResolveIPv6(const QString &text, int defaultPort, bool typed,
                                             QList<Connection> &list)
{
    const QByteArray utf8 = text.toUtf8();
    unsigned groups[8] = {};
    int port = -1;
    if (NetUtils::ParseIPv6(utf8.constData(), groups, &port) != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG2, "ip '%s' is not a IPv6 address", utf8.constData());
        return -1;
    }
    Connection connection;
    connection.ip = QString::asprintf("%x:%x:%x:%x:%x:%x:%x:%x", groups[0], groups[1], groups[2], groups[3],
                                      groups[4], groups[5], groups[6], groups[7]);
    connection.port = static_cast<unsigned>(port < 1 ? defaultPort : port);
    const QByteArray ip = connection.ip.toUtf8();
    if (NetUtils::IsLocalAddressv6(groups)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG2, "IP '%s' is recognized as a local address",
                 ip.constData());
        connection.method = typed ? AutoConnectResult::CONNECT_LAN : AutoConnectResult::CONNECT_FARLINK_LAN;
    } else {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG2, "IP '%s' is recognized as a global address",
                 ip.constData());
        connection.method = typed ? AutoConnectResult::CONNECT_WAN : AutoConnectResult::CONNECT_FARLINK_WAN;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Add [%s][%u] to test", ip.constData(), connection.port);
    list.append(connection);
    return 0;
}

int ConnectionFinder::StageBase::ResolveName(const QString &name, unsigned port,
                                             AutoConnectResult::ConnectMethod method, QList<Connection> &list,
                                             AutoConnAborter *aborter)
{
    const FinderNetwork &network = FinderNetwork::Get();
    Connection connection;
    connection.port = port;
    connection.method = method;
    if (static_cast<int>(port) == network.DefaultPort(true)) {
        // HTTPS on the standard port is tested by name: the certificate names the host.
        connection.ip = name;
        list.append(connection);
        return 0;
    }
    // The lookup may take seconds: it runs on a pool thread while this thread's events flow.
    QFutureWatcher<FinderNetwork::Lookup> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    if (aborter)
        QObject::connect(aborter, &AutoConnAborter::SigAbort, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(AutoConnectManager::Pool(),
                                        [&network, name]() { return network.LookupIPv4(name); }));
    if (!watcher.isFinished() && !(aborter && aborter->ShouldAbort()))
        loop.exec();
    const QByteArray utf8 = name.toUtf8();
    if (!watcher.isFinished()) {
        // Abandoned: the lookup ends on its own; its answer is not wanted any more.
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Lookup of [%s] abandoned by abort", utf8.constData());
        return -1;
    }
    const FinderNetwork::Lookup lookup = watcher.result();
    if (lookup.code != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "getaddrinfo(%s): (%d), %s (%d)", utf8.constData(),
                 lookup.code, std::strerror(lookup.systemError), lookup.systemError);
        return -1;
    }
    for (const QString &address : lookup.addresses) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Resolve [%s] -> [%s] with port [%u]", utf8.constData(),
                 address.toUtf8().constData(), port);
        connection.ip = address;
        list.append(connection);
    }
    return 0;
}

void ConnectionFinder::StageBase::AddDefaultPortTwins(QList<Connection> &list) const
{
    const unsigned defaultPort = static_cast<unsigned>(GetDefaultPort());
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).port != defaultPort)
            continue;
        Connection twin = list.at(i);
        twin.port = static_cast<unsigned>(GetCrvmDefaultPort());
        list.insert(++i, twin);
    }
}

int ConnectionFinder::StageBase::TestConnectionList(const QList<Connection> &list, AutoConnectResult &result)
{
    AutoConnectManager manager(m_aborter);
    for (const Connection &connection : list) {
        auto *worker = new TestConnectionWorker(connection.ip, connection.port, m_https, connection.method,
                                                connection.serverId);
        worker->SetPriority(GetConnectionModeRank(connection.method));
        manager.AddTestWorker(worker);
    }
    if (manager.TestConnection(result) == -1) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "None of the ip in list is valid.");
        if (m_manager)
            m_manager->SetError(FIND_ERR_NO_CONNECTION);
        return -1;
    }
    return 0;
}
