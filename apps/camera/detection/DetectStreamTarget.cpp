/*
 * Gathers the connection data for a stream in one copyable value; without a server list the host
 * stays empty and the port 0, while the cookie is still read.
 */
#include "apps/camera/detection/DetectStreamTarget.h"

#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "webapi/BorvServerInfo.h"

DetectStreamTarget DetectStreamTarget::Capture()
{
    DetectStreamTarget target;
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        const BorvServerInfo &host = servers->GetLocalhost();
        target.host = host.GetIp().toUtf8();
        target.port = host.GetPort();
        target.https = host.IsHttps();
    }
    target.cookie = GetCookie(0).toUtf8();
    return target;
}
