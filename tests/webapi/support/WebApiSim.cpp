/*
 * Brings the simulator and the request manager up and down as a pair, and points the test
 * context's connection at the simulator's port on the loopback address.
 */
#include "WebApiSim.h"

#include "TestWebApiContext.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace WebApiSim {

bool Start(SimServer &sim)
{
    if (!sim.Start())
        return false;
    BorvWebApiMgr::CreateInstance();
    return true;
}

void SignIn(const SimServer &sim, const QString &sid, const QString &deviceId)
{
    TestWebApiContext::Get()->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), sid, false,
                                                QString(), deviceId);
}

void Stop(SimServer &sim)
{
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
}

}  // namespace WebApiSim
