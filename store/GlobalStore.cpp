#include "store/GlobalStore.h"

#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"

BorvGlobalInfo *GlobalStore::GetGlobalInfo()
{
    static BorvGlobalInfo g_GlobalInfo;
    return &g_GlobalInfo;
}

BorvServerList *GlobalStore::GetServerList()
{
    static BorvServerList g_ServerList;
    return &g_ServerList;
}

BorvGlobalInfo *GetGlobalInfo()
{
    return GlobalStore::GetGlobalInfo();
}

BorvServerList *GetServerList()
{
    return GlobalStore::GetServerList();
}
