#include "store/GlobalStore.h"

#include <QCoreApplication>
#include <QThread>

#include "core/JournalSender.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/StoreUtilsBridge.h"
#include "store/StoreWebApiContext.h"
#include "store/TimeInfo.h"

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

BorvAppsStatus *GlobalStore::GetAppsStatus()
{
    static BorvAppsStatus g_AppsStatus;
    return &g_AppsStatus;
}

TimeInfo *GlobalStore::GetTimeInfo()
{
    static TimeInfo g_TimeInfo;
    return &g_TimeInfo;
}

void GlobalStore::InitGlobalStore()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ALARM, "%s:%d %s must run on the main thread", __FILE__,
                 __LINE__, __func__);
        qFatal("%s:%d %s must run on the application's main thread", __FILE__, __LINE__, __func__);
    }
    // Created in registry order, on the thread they belong to.
    GetGlobalInfo();
    GetServerList();
    GetSession();
    GetAppsStatus();
    GetTimeInfo();
    // The common helpers read session settings and the server clock from here on.
    static StoreUtilsBridge bridge;
    UtilsStoreBridge::Install(&bridge);
    // The request path reads the login connection, the certificate and the server records here.
    static StoreWebApiContext webApiContext;
    WebApiContext::Install(&webApiContext);
    QObject::connect(GetGlobalInfo(), &BorvGlobalInfo::SigConnectionInfoChanged, WebApiContext::Instance(),
                     &WebApiContext::SigConnectionInfoChanged,
                     static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
}

void GlobalStore::Reset()
{
    GetGlobalInfo()->Reset();
    GetServerList()->Reset();
    GetSession()->Reset();
    GetAppsStatus()->Reset();
    GetTimeInfo()->ResetToDefault();
}

BorvGlobalInfo *GetGlobalInfo()
{
    return GlobalStore::GetGlobalInfo();
}

BorvServerList *GetServerList()
{
    return GlobalStore::GetServerList();
}
