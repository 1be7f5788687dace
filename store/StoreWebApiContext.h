#pragma once
// The web API's view of the global stores: the login connection and the accepted certificate
// from the global info, the server records from the server list. GlobalStore::InitGlobalStore()
// installs it (WebApiContext::Install) and forwards the global info's
// SigConnectionInfoChanged() to the web API. Answers from any thread as the stores do: the
// certificate under the global info's lock, the rest as read on the GUI thread.

#include "webapi/WebApiContext.h"

class StoreWebApiContext : public WebApiContext::Source
{
public:
    BorvConnectionInfo GetConnectionInfo() const override;
    SslCertificatePack GetCertificate() const override;
    BorvServerInfo GetServerInfo(int serverId) const override;
};
