#include "login/connect/TestConnectionWorker.h"

#include <QUrl>

#include "core/JournalSender.h"
#include "webapi/NetUtils.h"

TestConnectionWorker::TestConnectionWorker(const QString &host, unsigned port, bool https,
                                           AutoConnectResult::ConnectMethod method, const QString &serverId)
    : m_https(https), m_port(port), m_host(host), m_method(method), m_serverId(serverId)
{
}

void TestConnectionWorker::DoTask()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Test connection: method=[%d] ip=[%s] port[%u]", m_method,
             m_host.toUtf8().constData(), m_port);
    if (!TestConnection(m_host, m_port, m_https, m_serverId)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Test connection failed.");
        return;
    }
    const QUrl url(GetFinalUrl());
    AutoConnectResult result;
    result.ip = url.host(QUrl::FullyDecoded);
    result.port = url.port(NetUtils::GetDefaultPort(m_https));
    result.method = m_method;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Test connection to [%s] via port [%u] is successful",
             result.ip.toUtf8().constData(), static_cast<unsigned>(result.port));
    SetResult(result);
}
