#pragma once
// Registry of the process-wide data stores. Each accessor returns its store, which lives until
// process exit; all stores belong to the GUI thread. InitGlobalStore() creates every store in
// registry order (the ones that follow the push channel connect to it when they are created).

class BorvAppsStatus;
class BorvGlobalInfo;
class BorvServerList;
class BorvSessionData;
class TimeInfo;

class GlobalStore
{
public:
    GlobalStore() = delete;

    // Once, on the application's main thread, after the application object exists; also
    // installs the stores' answers for the common helpers (UtilsStoreBridge) and for the web
    // API (WebApiContext), which then follows the login connection of the global info.
    static void InitGlobalStore();
    // Sign-out: every store drops its pending requests and its contents.
    static void Reset();

    static BorvGlobalInfo *GetGlobalInfo();
    static BorvServerList *GetServerList();
    static BorvSessionData *GetSession();
    static BorvAppsStatus *GetAppsStatus();
    static TimeInfo *GetTimeInfo();
};

BorvGlobalInfo *GetGlobalInfo();
BorvServerList *GetServerList();
