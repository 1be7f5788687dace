#pragma once
// Signs the process-wide stores in to the simulator the way the client's sign-in leaves them for
// the recording tests: session data, add-on states, the server list, the central-management state,
// the archiving tasks and the source list; then the server's zone table with Taipei (UTC+8) and
// Paris (UTC+1), Taipei chosen, on the server's time. Header-only; call it inside a test function
// (it uses QVERIFY) and check QTest::currentTestFailed() afterwards.

#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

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
#include "store/StoreLinks.h"
#include "store/TimeInfo.h"

namespace RecSimSession {

// account: a user of the simulator; cmsHost false unpairs the host from central management first.
inline void SignIn(SimServer &sim, const char *account, bool cmsHost)
{
    using TestSupport::kWaitMs;
    // The app table lives above the stores: the add-ons the stores ask about by name.
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{{"CMS", 16}, {"IOModule", 17}, {"Archiving", 48}};
        return types.value(name, -1);
    };
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(sim.Reset());
    if (!cmsHost) {
        Json::Value body;
        body["paired"] = false;
        QVERIFY(sim.Control("POST", QStringLiteral("/__sim/taskbar/cms"), body)["success"].asBool());
    }
    Json::Value request;
    request["account"] = account;
    const QString sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), request)["data"]["sid"].asString());
    QVERIFY(!sid.isEmpty());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), sid, false, QString(), QString());
    info->SetUserName(QString::fromLatin1(account));
    info->SetLmxStandaloneMode(false);
    info->SetUserPriv(QString::fromLatin1(account) == QLatin1String("viewer") ? 4 : 1);
    info->SetUid(1024);
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy sessionDone(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    QVERIFY(sessionDone.wait(kWaitMs));
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    QSignalSpy appsDone(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
    apps->LoadAppsStatus();
    QVERIFY(appsDone.wait(kWaitMs));
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    QSignalSpy cmsDone(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged);
    CMSInfo::GetInstance()->Refresh();
    QVERIFY(cmsDone.wait(kWaitMs));
    QCOMPARE(CMSInfo::GetInstance()->IsCmsHost(), cmsHost);
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy archDone(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    QVERIFY(archDone.wait(kWaitMs));
    BorvSrcList *src = GlobalStore::GetSrcList();
    QSignalSpy ready(src, &BorvSrcList::SigAllSrcReady);
    QVERIFY(!src->LoadSrcList().isEmpty());
    QVERIFY(ready.wait(kWaitMs));
    src->RetranslateUi();
    TimeInfo *time = GlobalStore::GetTimeInfo();
    time->ParseTzOffsetMap({QVariantList{"Taipei", 480, "(GMT+08:00) Taipei"},
                            QVariantList{"Paris", 60, "(GMT+01:00) Paris"}});
    time->ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    time->SetTimeSource(false);
}

}  // namespace RecSimSession
