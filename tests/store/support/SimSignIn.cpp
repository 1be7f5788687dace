#include "SimSignIn.h"

#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <json/json.h>

#include "common/SimServer.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"

namespace SimSignIn {

bool SignIn(SimServer &sim, const QString &account, bool loadServers, int waitMs)
{
    Json::Value body;
    body["account"] = account.toStdString();
    const Json::Value data = sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
    const QString sid = QString::fromStdString(data["data"]["sid"].asString());
    if (sid.isEmpty()) {
        qWarning("SimSignIn: the simulator gave no session");
        return false;
    }
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), sid, false, QString(), QString());
    info->SetUserName(account);
    info->SetLmxStandaloneMode(false);
    info->SetUid(1024);
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy loaded(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    if (!loaded.wait(waitMs)) {
        qWarning("SimSignIn: the session data did not load");
        return false;
    }
    if (!loadServers)
        return true;
    BorvServerList *servers = GlobalStore::GetServerList();
    // What the global data loader takes from the session for the host's own record.
    servers->SetLocalRamSize(session->GetIntData(QStringLiteral("RAM_SIZE"), 0));
    QSignalSpy done(servers, &BorvServerList::SigServerLoadDone);
    servers->LoadServerList();
    if (!done.wait(waitMs) || !done.last().at(0).toBool()) {
        qWarning("SimSignIn: the server list did not load");
        return false;
    }
    return true;
}

bool SignIn(SimServer &sim)
{
    return SignIn(sim, QStringLiteral("admin"));
}

}  // namespace SimSignIn
