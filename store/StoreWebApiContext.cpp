#include "store/StoreWebApiContext.h"

#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"

BorvConnectionInfo StoreWebApiContext::GetConnectionInfo() const
{
    return GlobalStore::GetGlobalInfo()->GetConnectionInfo();
}

SslCertificatePack StoreWebApiContext::GetCertificate() const
{
    return GlobalStore::GetGlobalInfo()->GetCertificate();
}

BorvServerInfo StoreWebApiContext::GetServerInfo(int serverId) const
{
    return GlobalStore::GetServerList()->GetServerInfo(serverId);
}
