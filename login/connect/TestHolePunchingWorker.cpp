#include "login/connect/TestHolePunchingWorker.h"

#include <QEventLoop>
#include <QTimer>

#include "core/JournalSender.h"
#include "login/HolePunchingMgr.h"

namespace TestHolePunchingWorkerFile {
void InvokeOnManager(const char *method, QGenericArgument a0 = QGenericArgument(),
                     QGenericArgument a1 = QGenericArgument(), QGenericArgument a2 = QGenericArgument(),
                     QGenericArgument a3 = QGenericArgument())
{
    if (HolePunchingMgr *mgr = HolePunchingMgr::GetInstance())
        QMetaObject::invokeMethod(mgr, method, Qt::AutoConnection, a0, a1, a2, a3);
}
}  // namespace TestHolePunchingWorkerFile

TestHolePunchingWorker::TestHolePunchingWorker(bool https, const QString &serverId, const QString &externalIp,
                                               int udpPunchPort)
    : m_https(https), m_serverId(serverId), m_externalIp(externalIp), m_udpPunchPort(udpPunchPort)
{
}

TestHolePunchingWorker::~TestHolePunchingWorker()
{
    emit SigDeleted();
}

void TestHolePunchingWorker::DoTask()
{
    using namespace TestHolePunchingWorkerFile;
    m_tcpListenPort = -1;
    {
        QTimer timer;
        timer.setInterval(kPollMs);
        QEventLoop loop;
        connect(&timer, &QTimer::timeout, this, &TestHolePunchingWorker::CheckPunched);
        connect(this, &TestHolePunchingWorker::SigPunchCompleted, &timer, &QTimer::stop);
        connect(this, &TestHolePunchingWorker::SigPunchCompleted, &loop, &QEventLoop::quit);
        connect(this, &AutoConnectWorker::SigAbort, &timer, &QTimer::stop);
        connect(this, &AutoConnectWorker::SigAbort, &loop, &QEventLoop::quit);
        connect(this, &TestHolePunchingWorker::SigDeleted, &loop, &QEventLoop::quit);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Test connection to %s:%u", "127.0.0.1",
                 static_cast<unsigned>(m_tcpListenPort.load()));
        InvokeOnManager("Connect", Q_ARG(bool, m_https), Q_ARG(QString, m_serverId),
                        Q_ARG(QString, m_externalIp), Q_ARG(int, m_udpPunchPort));
        timer.start();
        // A stop that came before the connections existed is not repeated: look at the flag.
        if (!IsStopped())
            loop.exec();
    }
    const int port = m_tcpListenPort.load();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Punching waiting loop is finished: TcpListenPort=[%d]", port);
    if (port <= 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Failed to test hole punching.");
    } else if (TestConnection(QStringLiteral("127.0.0.1"), static_cast<unsigned>(port), m_https,
                              m_serverId)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Test connection to [%s:%u] is successful\n", "127.0.0.1",
                 static_cast<unsigned>(port));
        AutoConnectResult result;
        result.ip = QStringLiteral("127.0.0.1");
        result.port = port;
        result.method = AutoConnectResult::CONNECT_HOLE_PUNCHING;
        SetResult(result);
        return;
    } else {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Hole punching test connection failed! ip=[%s] port=[%d]",
                 "127.0.0.1", port);
    }
    InvokeOnManager("Disconnect");
}

void TestHolePunchingWorker::CheckPunched()
{
    PunchStatus status = PUNCH_STATUS_NONE;
    int port = -1;
    if (HolePunchingMgr *mgr = HolePunchingMgr::GetInstance())
        mgr->GetPunchStatus(status, port);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Get punch status: status=[%d] port=[%d]", status, port);
    if (status == PUNCH_STATUS_PUNCHED) {
        m_tcpListenPort = port;
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Hole punching is success! TcpListenPort=[%d]", port);
        emit SigPunchCompleted();
    } else if (status == PUNCH_STATUS_NONE) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Hole punching is failed!");
        emit SigPunchCompleted();
    } else {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Waiting for hole punching...");
    }
}
