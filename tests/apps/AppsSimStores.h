#pragma once
// Test helper of the apps tests: signs in to the simulator as "admin" and loads the stores a
// signed-in client has before an app opens (session data, add-on states, server list, central
// management state, archiving tasks, the source list), so that source choosers list the host
// and its cameras. Header-only; call it from initTestCase() after BorvWebApiMgr and the global
// stores exist. Returns false (with the failed step in the test log) when a load does not end.

#include <QSignalSpy>
#include <QtTest>

#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"

inline bool SignInWithStores(SimServer &sim)
{
    const int wait = TestSupport::kWaitMs;
    Json::Value body(Json::objectValue);
    body["account"] = "admin";
    const Json::Value reply = sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
    const QString sid = QString::fromStdString(reply["data"]["sid"].asString());
    if (sid.isEmpty()) {
        qWarning("sign-in refused");
        return false;
    }
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), sid, false, QString(), QString());
    info->SetUserName(QStringLiteral("admin"));
    info->SetLmxStandaloneMode(false);
    QSignalSpy sessionDone(GlobalStore::GetSession(), &BorvSessionData::SigInfoChanged);
    GlobalStore::GetSession()->Load();
    QSignalSpy appsDone(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigLoadAppsStatusDone);
    GlobalStore::GetAppsStatus()->LoadAppsStatus();
    if (!sessionDone.wait(wait) || !(appsDone.size() > 0 || appsDone.wait(wait))) {
        qWarning("session or add-on states not loaded");
        return false;
    }
    info->SetUid(1024);
    QSignalSpy serversDone(GlobalStore::GetServerList(), &BorvServerList::SigServerLoadDone);
    GlobalStore::GetServerList()->LoadServerList();
    QSignalSpy cmsDone(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged);
    if (!serversDone.wait(wait)) {
        qWarning("server list not loaded");
        return false;
    }
    CMSInfo::GetInstance()->Refresh();
    QSignalSpy archDone(GlobalStore::GetArchInfo(), &BorvArchivingInfo::SigLoadArchivingInfoBack);
    GlobalStore::GetArchInfo()->SlotLoad();
    if (!(cmsDone.size() > 0 || cmsDone.wait(wait)) || !(archDone.size() > 0 || archDone.wait(wait))) {
        qWarning("central-management state or archiving tasks not loaded");
        return false;
    }
    QSignalSpy ready(GlobalStore::GetSrcList(), &BorvSrcList::SigAllSrcReady);
    if (GlobalStore::GetSrcList()->LoadSrcList().isEmpty() || !ready.wait(wait)) {
        qWarning("source list not loaded");
        return false;
    }
    GlobalStore::GetSrcList()->RetranslateUi();
    return true;
}
