#pragma once
// Registry of the process-wide data stores. Each accessor returns its store, created on
// first use and living until process exit; all stores belong to the GUI thread.

class BorvGlobalInfo;
class BorvServerList;

class GlobalStore
{
public:
    static BorvGlobalInfo *GetGlobalInfo();
    static BorvServerList *GetServerList();
};

BorvGlobalInfo *GetGlobalInfo();
BorvServerList *GetServerList();
