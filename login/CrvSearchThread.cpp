/*
 * Keeps one search thread, created stopped, started on the first request and joined before
 * deletion.
 */
#include "login/CrvSearchThread.h"

CrvSearchThread *CrvSearchThread::m_pThread = nullptr;

void CrvSearchThread::CreateInstance()
{
    if (m_pThread)
        return;
    m_pThread = new CrvSearchThread();
    m_pThread->setObjectName(QStringLiteral("CrvSearchThread"));
}

CrvSearchThread *CrvSearchThread::GetInstance()
{
    // A thread that has ended (its loop quit) is not started again.
    if (m_pThread && !m_pThread->isRunning() && !m_pThread->isFinished())
        m_pThread->start(QThread::LowestPriority);
    return m_pThread;
}

bool CrvSearchThread::Exists()
{
    return m_pThread != nullptr;
}

void CrvSearchThread::FreeInstance()
{
    if (!m_pThread)
        return;
    m_pThread->quit();
    // A QThread must not be deleted while it runs; for one that was not started, wait returns at
    // once.
    m_pThread->wait();
    delete m_pThread;
    m_pThread = nullptr;
}
