/*
 * Owns at most one tunnel worker and the POSIX thread that runs it. Connect first tears down the
 * previous pair through Disconnect, then starts a new one. m_mutex guards the worker pointer, so
 * the status can be read from other threads meanwhile.
 */
#include "login/HolePunchingMgr.h"

#include <QMutexLocker>

#include "core/JournalSender.h"

HolePunchingMgr *HolePunchingMgr::m_pMgr = nullptr;

void HolePunchingMgr::CreatInstance()
{
    if (!m_pMgr)
        m_pMgr = new HolePunchingMgr();
}

HolePunchingMgr *HolePunchingMgr::GetInstance()
{
    return m_pMgr;
}

void HolePunchingMgr::FreeInstance()
{
    // The destructor ends a running tunnel; deleting a null m_pMgr does nothing.
    delete m_pMgr;
    m_pMgr = nullptr;
}

HolePunchingMgr::~HolePunchingMgr()
{
    Disconnect();
}

void HolePunchingMgr::Connect(bool blHttps, QString strServerId, QString strCrvExternalIp,
                              int CrvUdpPunchPort)
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "HolePunchingMgr Connect() start... blHttps=[%d]", blHttps);
    // The mutex must be recursive: Disconnect, called next, locks it again on this thread.
    QMutexLocker locker(&m_mutex);
    Disconnect();
    m_pWorker = new HolePunchingWorker(blHttps, strServerId, strCrvExternalIp, CrvUdpPunchPort);
    m_threadAttrSet = pthread_attr_init(&m_threadAttr) == 0;
    if (pthread_create(&m_thread, m_threadAttrSet ? &m_threadAttr : nullptr, &HolePunchingMgr::Execute,
                       m_pWorker) != 0) {
        // Without a thread the worker never runs; its status stays PUNCH_STATUS_NONE.
        m_thread = 0;
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR,
                 "HolePunchingMgr Connect() cannot start the tunnel thread");
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "HolePunchingMgr Connect() end!");
}

void HolePunchingMgr::Disconnect()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "HolePunchingMgr Disconnect() start...");
    QMutexLocker locker(&m_mutex);
    if (m_pWorker) {
        // The order is stop, join, delete, since Run uses the worker through a raw pointer until
        // its thread has ended. The join happens with m_mutex held, which works because the worker
        // takes only its own mutex.
        m_pWorker->Stop();
        // The daemon's Stop waits for a Start that has begun; a thread that had not reached
        // it yet is waited for here.
        if (m_thread != 0)
            pthread_join(m_thread, nullptr);
        delete m_pWorker;
        m_pWorker = nullptr;
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "m_pWorker Stop() done!");
        m_thread = 0;
        if (m_threadAttrSet)
            pthread_attr_destroy(&m_threadAttr);
        m_threadAttrSet = false;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "HolePunchingMgr Disconnect() end!");
}

void HolePunchingMgr::GetPunchStatus(PunchStatus &status, int &port)
{
    QMutexLocker locker(&m_mutex);
    if (m_pWorker)
        m_pWorker->GetPunchStatus(status, port);
}

void *HolePunchingMgr::Execute(void *worker)
{
    if (worker)
        static_cast<HolePunchingWorker *>(worker)->Run();
    return nullptr;
}
