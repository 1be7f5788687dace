/*
 * Brings the global stores to a signed-in state by asking the simulator's control endpoint for a
 * session and then running the stores' own loads. Before a load starts, a QSignalSpy is hooked to
 * that store's completion signal; the code then blocks until the signal comes, so the loads run
 * strictly one after another. The connection, user name and uid go into the global information
 * before the session is loaded, and the remaining stores follow the session. The first step that
 * fails logs a warning and returns false, leaving whatever was already filled in place.
 */
#include "SimSignIn.h"

#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"

namespace SimSignIn {

namespace {

// The spy's signal came, before the wait (some loads answer at once) or within it.
bool Arrived(QSignalSpy &spy, int waitMs)
{
    // QSignalSpy::wait counts only signals that come during the wait, so without the first test a
    // load that answered at once would sit out the whole timeout and read as failed.
    return !spy.isEmpty() || spy.wait(waitMs);
}

// mustSucceed false: the load has only to end (an account without the right is refused the list).
bool LoadServers(int waitMs, bool mustSucceed)
{
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy done(servers, &BorvServerList::SigServerLoadDone);
    servers->LoadServerList();
    // The signal's first argument is the success flag. The order of the tests matters: last() is
    // reached only once the spy holds a signal.
    if (!Arrived(done, waitMs) || (mustSucceed && !done.last().at(0).toBool())) {
        qWarning("SimSignIn: the server list did not load");
        return false;
    }
    return true;
}

}  // namespace

bool SignIn(SimServer &sim, const QString &account, bool loadServers, int waitMs)
{
    Json::Value body;
    body["account"] = account.toStdString();
    const Json::Value data = sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
    // A reply without "data" or "sid" gives a null value here, which asString turns into an empty
    // string, so the check below catches that too.
    const QString sid = QString::fromStdString(data["data"]["sid"].asString());
    if (sid.isEmpty()) {
        qWarning("SimSignIn: the simulator gave no session");
        return false;
    }
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), sid, false, QString(), QString());
    info->SetUserName(account);
    info->SetLmxStandaloneMode(false);
    // The account's own user id, as the sign-in reads it (the server's lists for the user ask for it).
    info->SetUid(JsonIn(data["data"], "uid", 1024));
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy loaded(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    if (!loaded.wait(waitMs)) {
        qWarning("SimSignIn: the session data did not load");
        return false;
    }
    // What the client's sign-in takes from the session before anything else loads.
    GlobalStore::TakeSessionData();
    // SignInWithStores passes false here and loads the list itself under its looser rule.
    return !loadServers || LoadServers(waitMs, true);
}

bool SignIn(SimServer &sim)
{
    return SignIn(sim, QStringLiteral("admin"));
}

// waitMs bounds each load separately: with the default 20000 the six loads can take up to 120
// seconds together.
bool SignInWithStores(SimServer &sim, const QString &account, int waitMs)
{
    if (!SignIn(sim, account, false, waitMs))
        return false;
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    QSignalSpy appsDone(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
    apps->LoadAppsStatus();
    if (!Arrived(appsDone, waitMs)) {
        qWarning("SimSignIn: the add-on states did not load");
        return false;
    }
    if (!LoadServers(waitMs, false))
        return false;
    QSignalSpy cmsDone(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged);
    CMSInfo::GetInstance()->Refresh();
    if (!Arrived(cmsDone, waitMs)) {
        qWarning("SimSignIn: the central-management state did not load");
        return false;
    }
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy archDone(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    if (!Arrived(archDone, waitMs)) {
        qWarning("SimSignIn: the archiving tasks did not load");
        return false;
    }
    BorvSrcList *sources = GlobalStore::GetSrcList();
    QSignalSpy ready(sources, &BorvSrcList::SigAllSrcReady);
    // An empty result fails at once, without spending the wait.
    if (sources->LoadSrcList().isEmpty() || !Arrived(ready, waitMs)) {
        qWarning("SimSignIn: the source list did not load");
        return false;
    }
    sources->RetranslateUi();
    return true;
}

}  // namespace SimSignIn
