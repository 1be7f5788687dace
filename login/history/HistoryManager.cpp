#include "login/history/HistoryManager.h"

#include "core/VTRYJson.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManagerVtryc.h"

HistoryManager *HistoryManager::m_pInstance = nullptr;

void HistoryManager::CreateInstance()
{
    if (!m_pInstance)
        m_pInstance = new HistoryManagerVtryc();
}

HistoryManager *HistoryManager::GetInstance()
{
    return m_pInstance;
}

void HistoryManager::FreeInstance()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

bool HistoryManager::IsSameConnection(const QString &farlinkId, const QString &host, int port,
                                      const QString &user, const Json::Value &entry)
{
    if (QString::fromStdString(JsonIn(entry, "User", "")) != user)
        return false;
    if (!farlinkId.isEmpty())
        return QString::fromStdString(JsonIn(entry, "FarlinkId", ""))
                   .compare(farlinkId, Qt::CaseInsensitive) == 0;
    return QString::fromStdString(JsonIn(entry, "Host", "")) == host && JsonIn(entry, "Port", 0) == port;
}

bool HistoryManager::IsSameEntry(const BorvLoginInfo &info, const Json::Value &entry)
{
    return IsSameConnection(info.GetFarlinkId(), info.GetHost(), info.GetPort(), info.GetUsername(), entry);
}
