#pragma once
// Registry of the process-wide data stores. Each accessor returns its store, which lives until
// process exit; all stores belong to the GUI thread. InitGlobalStore() creates every store in
// registry order (the ones that follow the push channel connect to it when they are created),
// and the central-management state (CMSInfo), which keeps its own accessor.

class BorvAppsStatus;
class BorvArchivingInfo;
class BorvCamExtraCfg;
class BorvGlobalInfo;
class BorvIvaInfo;
class BorvLayoutInfo;
class BorvServerList;
class BorvSessionData;
class BorvSrcList;
class BorvTimeLapseInfo;
class CameraVendorInfo;
class HomeModeInfo;
class LvStmKeyList;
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
    // After the session data has loaded: what the stores take from it (the central-management
    // settings; the host's volume size, model and memory in the server list's record of it; the
    // server's time).
    static void TakeSessionData();

    static BorvGlobalInfo *GetGlobalInfo();
    static BorvServerList *GetServerList();
    static BorvSessionData *GetSession();
    static HomeModeInfo *GetHomeModeInfo();
    static BorvSrcList *GetSrcList();
    static BorvLayoutInfo *GetLayoutInfo();
    static BorvAppsStatus *GetAppsStatus();
    static BorvCamExtraCfg *GetCamExtraCfg();
    static CameraVendorInfo *GetCamVendorInfo();
    static TimeInfo *GetTimeInfo();
    static BorvArchivingInfo *GetArchInfo();
    static BorvTimeLapseInfo *GetTimeLapseInfo();
    static LvStmKeyList *GetStmKeyList();
    static BorvIvaInfo *GetIvaInfo();
};

BorvGlobalInfo *GetGlobalInfo();
BorvServerList *GetServerList();
