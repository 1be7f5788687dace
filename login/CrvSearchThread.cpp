#include "login/CrvSearchThread.h"

CrvSearchThread *CrvSearchThread::m_pThread = nullptr;

void CrvSearchThread::CreateInstance()
{
    if (m_pThread)
        return;
    m_pThread = new CrvSearchThread();
    m_pThread->setObjectName(QStringLiteral("CrvSearchThread"));
    m_pThread->start(QThread::LowestPriority);
}

CrvSearchThread *CrvSearchThread::GetInstance()
{
    return m_pThread;
}

void CrvSearchThread::FreeInstance()
{
    if (!m_pThread)
        return;
    m_pThread->quit();
    m_pThread->wait();
    delete m_pThread;
    m_pThread = nullptr;
}
