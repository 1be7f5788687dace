/*
 * Fills the address record of one server id by copying address, port and HTTPS flag from the
 * global server list.
 */
#include "player/camera/CrvInfo.h"

#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvServerInfo.h"

CrvInfo::CrvInfo(int crvId) : crvId(crvId)
{
    const BorvServerInfo info = GlobalStore::GetServerList()->GetServerInfo(crvId);
    ip = info.GetIp();
    port = info.GetPort();
    https = info.IsHttps();
}
