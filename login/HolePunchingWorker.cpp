/*
 * Wraps a relay daemon so that one tunnel runs inside Run, on the thread that calls it, while
 * other threads read the outcome. Run marks the status as punching and calls the daemon's Start;
 * PunchCallback records the result and the local port, and ResetStatus puts both back once the
 * tunnel ends or is stopped. m_mutex guards only the status and the port: the other members are
 * set in the constructor and stay unchanged until destruction.
 */
#include "login/HolePunchingWorker.h"

#include <QMutexLocker>

#include "core/JournalSender.h"
#include "login/RelaySettings.h"

HolePunchingWorker::HolePunchingWorker(bool https, const QString &serverId, const QString &crvExternalIp,
                                       int crvUdpPunchPort)
    : m_https(https), m_serverId(serverId), m_crvExternalIp(crvExternalIp), m_crvUdpPunchPort(crvUdpPunchPort)
{
    LibPunch::RELAYDAEMON_CONFIG config;
    config.preStartTimeoutMs = 10000;
    config.idleTimeoutSec = -1;
    config.listConnectTimeoutMs = 3000;
    config.listTimeoutMs = 10000;
    config.listenAnyAddress = false;
    config.caBundlePath = RelaySettings::CaBundlePath().toStdString();
    m_daemon = new LibPunch::UdtRelayDaemon(config);
    // Settings are read here, on the thread that creates the worker.
    m_frontEndUrl =
        QStringLiteral("https://") + RelaySettings::GlobalFrontEndHost() + QStringLiteral("/Serv.php");
    m_regionalFrontEndUrl =
        QStringLiteral("https://") + RelaySettings::RegionalFrontEndHost() + QStringLiteral("/Serv.php");
}

HolePunchingWorker::~HolePunchingWorker()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "~HolePunchingWorker() start...");
    // The thread in Run must have ended before this, as it works inside the daemon;
    // HolePunchingMgr joins it first.
    delete m_daemon;
    m_daemon = nullptr;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "~HolePunchingWorker() end!");
}

void HolePunchingWorker::Run()
{
    VTRY_LOG(
        LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
        "HolePunchingWorker Run() start...https=[%d] serverId=[%s] crvExternalIp=[%s] crvUdpPunchPort=[%d]",
        m_https, m_serverId.toUtf8().constData(), m_crvExternalIp.toUtf8().constData(), m_crvUdpPunchPort);
    {
        // The lock is released before Start, since PunchCallback takes the same non-recursive
        // mutex and would block if Run still held it.
        QMutexLocker locker(&m_mutex);
        m_status = PUNCH_STATUS_PUNCHING;
    }
    LibPunch::RELAYDAEMON_OPTIONS options;
    options.frontEndUrl = m_frontEndUrl.toStdString();
    options.fallbackFrontEndUrl = m_regionalFrontEndUrl.toStdString();
    options.serverId = m_serverId.toUtf8().toStdString();
    options.serviceId = m_https ? LibPunch::SERVICE_ID_HTTPS : LibPunch::SERVICE_ID_HTTP;
    options.externalIp = m_crvExternalIp.toUtf8().toStdString();
    options.udpPunchPort = static_cast<uint16_t>(m_crvUdpPunchPort);
    options.useFallbackFrontEnd = false;
    m_daemon->Start(options, &HolePunchingWorker::PunchCallback, this);
    // Start has returned, so the tunnel is over and its port must no longer be offered. The status
    // read for the log below is the one after this reset.
    ResetStatus();
    PunchStatus status;
    int port;
    GetPunchStatus(status, port);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "HolePunchingWorker Run() end! status=[%d]", status);
}

void HolePunchingWorker::Stop()
{
    VTRY_LOG(
        LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
        "HolePunchingWorker Stop() start...https='%d' serverId='%s' crvExternalIp='%s' crvUdpPunchPort='%d'",
        m_https, m_serverId.toUtf8().constData(), m_crvExternalIp.toUtf8().constData(), m_crvUdpPunchPort);
    m_daemon->Stop();
    ResetStatus();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "HolePunchingWorker Stop() end!");
}

void HolePunchingWorker::GetPunchStatus(PunchStatus &status, int &port)
{
    QMutexLocker locker(&m_mutex);
    status = m_status;
    port = m_port;
}

void HolePunchingWorker::ResetStatus()
{
    QMutexLocker locker(&m_mutex);
    m_status = PUNCH_STATUS_NONE;
    m_port = -1;
}

void HolePunchingWorker::PunchCallback(LibPunch::RELAYDAEMON_INFO info, void *user)
{
    // user is the this pointer that Run gave to Start.
    auto *worker = static_cast<HolePunchingWorker *>(user);
    if (!worker)
        return;
    {
        QMutexLocker locker(&worker->m_mutex);
        if (info.code == LibPunch::RELAYDAEMON_CODE_OK) {
            worker->m_status = PUNCH_STATUS_PUNCHED;
            worker->m_port = info.tcpPort;
        } else {
            // Only the status changes here; the port keeps its value until ResetStatus.
            worker->m_status = PUNCH_STATUS_NONE;
        }
    }
    // The lock is no longer needed: the members logged are fixed since construction, and info is
    // this call's own copy.
    VTRY_LOG(
        LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
        "Punch callback: serverId='%s' crvExternalIp='%s' udpPunchPort='%d with result [code: %d] [port: %d]",
        worker->m_serverId.toUtf8().constData(), worker->m_crvExternalIp.toUtf8().constData(),
        worker->m_crvUdpPunchPort, info.code, info.tcpPort);
}
