#include "webapi/WebApiContext.h"

#include <atomic>

namespace WebApiContextFile {
std::atomic<WebApiContext::Source *> g_source{nullptr};
}  // namespace WebApiContextFile

WebApiContext *WebApiContext::Instance()
{
    static WebApiContext instance;
    return &instance;
}

void WebApiContext::Install(Source *source)
{
    WebApiContextFile::g_source = source;
}

BorvConnectionInfo WebApiContext::GetConnectionInfo()
{
    const Source *source = WebApiContextFile::g_source.load();
    return source ? source->GetConnectionInfo() : BorvConnectionInfo();
}

SslCertificatePack WebApiContext::GetCertificate()
{
    const Source *source = WebApiContextFile::g_source.load();
    return source ? source->GetCertificate() : SslCertificatePack();
}

BorvServerInfo WebApiContext::GetServerInfo(int serverId)
{
    if (const Source *source = WebApiContextFile::g_source.load()) {
        return source->GetServerInfo(serverId);
    }
    BorvServerInfo info;
    if (serverId == 0) {
        info.ResetLocalHost();
    }
    return info;
}

void WebApiContext::NotifyConnectionInfoChanged()
{
    emit Instance()->SigConnectionInfoChanged();
}
