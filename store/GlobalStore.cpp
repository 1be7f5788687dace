/*
 * Owns the process-wide stores as function-local statics and wires them together. A store is built
 * by the first call of its accessor, so InitGlobalStore calls the accessors on the main thread
 * before anything else should, then connects the stores and installs the two bridges. Once the
 * session data is there, TakeSessionData copies parts of it into other stores. Reset empties the
 * stores but leaves the objects in place for the next sign-in.
 */
#include "store/GlobalStore.h"

#include <QCoreApplication>
#include <QMap>
#include <QThread>

#include "core/JournalSender.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/CMSInfo.h"
#include "store/CameraVendorInfo.h"
#include "store/HomeModeInfo.h"
#include "store/LvStmKeyList.h"
#include "store/StoreUtilsBridge.h"
#include "store/StoreWebApiContext.h"
#include "store/TimeInfo.h"

// The pattern of all the accessors: the language builds the static once, even with concurrent
// first calls, and destroys it at process exit. The caller gets a borrowed pointer and must not
// delete it.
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

BorvSessionData *GlobalStore::GetSession()
{
    static BorvSessionData g_Session;
    return &g_Session;
}

HomeModeInfo *GlobalStore::GetHomeModeInfo()
{
    static HomeModeInfo g_HomeModeInfo;
    return &g_HomeModeInfo;
}

BorvSrcList *GlobalStore::GetSrcList()
{
    static BorvSrcList g_SrcList;
    return &g_SrcList;
}

BorvLayoutInfo *GlobalStore::GetLayoutInfo()
{
    static BorvLayoutInfo g_LayoutInfo;
    return &g_LayoutInfo;
}

BorvAppsStatus *GlobalStore::GetAppsStatus()
{
    static BorvAppsStatus g_AppsStatus;
    return &g_AppsStatus;
}

BorvCamExtraCfg *GlobalStore::GetCamExtraCfg()
{
    static BorvCamExtraCfg g_CamExtraCfg;
    return &g_CamExtraCfg;
}

CameraVendorInfo *GlobalStore::GetCamVendorInfo()
{
    static CameraVendorInfo g_CamVendorInfo;
    return &g_CamVendorInfo;
}

TimeInfo *GlobalStore::GetTimeInfo()
{
    static TimeInfo g_TimeInfo;
    return &g_TimeInfo;
}

BorvArchivingInfo *GlobalStore::GetArchInfo()
{
    static BorvArchivingInfo g_ArchInfo;
    return &g_ArchInfo;
}

BorvTimeLapseInfo *GlobalStore::GetTimeLapseInfo()
{
    static BorvTimeLapseInfo g_TimeLapseInfo;
    return &g_TimeLapseInfo;
}

LvStmKeyList *GlobalStore::GetStmKeyList()
{
    static LvStmKeyList g_LvStmKeyList;
    return &g_LvStmKeyList;
}

BorvIvaInfo *GlobalStore::GetIvaInfo()
{
    static BorvIvaInfo g_IvaInfo;
    return &g_IvaInfo;
}

void GlobalStore::InitGlobalStore()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The null test comes first because app->thread() needs an application object. A QObject
    // belongs to the thread that creates it, so building the stores elsewhere would tie them to
    // the wrong event loop.
    if (!app || QThread::currentThread() != app->thread()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ALARM, "%s:%d %s must run on the main thread", __FILE__,
                 __LINE__, __func__);
        // Ends the process, so nothing below runs on a wrong thread.
        qFatal("%s:%d %s must run on the application's main thread", __FILE__, __LINE__, __func__);
    }
    // Created in registry order, on the thread they belong to.
    GetGlobalInfo();
    // These calls matter only for their side effect of building the store. Statics are destroyed
    // in the reverse order of their construction, so changing the order here also changes the
    // order at exit.
    GetServerList();
    GetSession();
    GetHomeModeInfo();
    GetSrcList();
    GetLayoutInfo();
    GetAppsStatus();
    GetCamExtraCfg();
    GetCamVendorInfo();
    GetTimeInfo();
    GetArchInfo();
    GetTimeLapseInfo();
    GetStmKeyList();
    GetIvaInfo();
    // Its objects belong to the thread that creates them: the main thread, here.
    CMSInfo::GetInstance();
    // The source list follows the servers the host lists.
    QObject::connect(GetServerList(), &BorvServerList::SigServerListUpdated, GetSrcList(),
                     &BorvSrcList::SlotUpdateSrcList, Qt::UniqueConnection);
    // The common helpers read session settings and the server clock from here on.
    static StoreUtilsBridge bridge;
    // The bridge is static so that the installed address stays valid after this function returns.
    UtilsStoreBridge::Install(&bridge);
    // The request path reads the login connection, the certificate and the server records here.
    static StoreWebApiContext webApiContext;
    // Must come before the connect below, which takes WebApiContext::Instance() as its receiver.
    WebApiContext::Install(&webApiContext);
    // One signal is chained to another. The direct connection passes it on within the emitting
    // call, so listeners of the context are not left waiting for the event loop. Combining the two
    // flags yields an int, hence the cast.
    QObject::connect(GetGlobalInfo(), &BorvGlobalInfo::SigConnectionInfoChanged, WebApiContext::Instance(),
                     &WebApiContext::SigConnectionInfoChanged,
                     static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
}

void GlobalStore::TakeSessionData()
{
    // Reads the session store, so it has to run before a Reset empties that store.
    BorvSessionData *session = GetSession();
    CMSInfo::GetInstance()->ImportFromSession(session->GetMapData("cmsSetting", QMap<QString, QVariant>()));
    BorvServerList *servers = GetServerList();
    // The session gives the size as a float; the server list takes a double.
    servers->SetLocalhostVolSize(static_cast<double>(session->GetFloatData("SERVICE_VOL_SIZE", 0.0f)));
    servers->SetLocalhostModel(session->GetStrData("CRV_MODEL_NAME", QString()));
    servers->SetLocalRamSize(session->GetIntData("RAM_SIZE", 0));
    GetTimeInfo()->SlotUpdateTimeFromSession();
}

void GlobalStore::Reset()
{
    // Only contents are reset: the stores are never destroyed here, so pointers handed out earlier
    // stay valid.
    GetGlobalInfo()->Reset();
    GetServerList()->Reset();
    GetSession()->Reset();
    GetSrcList()->Reset();
    GetLayoutInfo()->Reset();
    GetAppsStatus()->Reset();
    GetCamExtraCfg()->Reset();
    GetTimeInfo()->ResetToDefault();
    GetArchInfo()->ResetToDefault();
    GetTimeLapseInfo()->ResetToDefault();
    // Also aborts that store's running requests and makes it ask again before a switch.
    GetHomeModeInfo()->ResetToDefault();
    GetCamVendorInfo()->Reset();
    GetStmKeyList()->Reset();
    GetIvaInfo()->ResetToDefault();
}

BorvGlobalInfo *GetGlobalInfo()
{
    // The qualifier is needed: a plain GetGlobalInfo() here would call this function itself
    // without end.
    return GlobalStore::GetGlobalInfo();
}

BorvServerList *GetServerList()
{
    // Same object as the class accessor returns, under a shorter name.
    return GlobalStore::GetServerList();
}
