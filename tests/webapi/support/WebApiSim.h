#pragma once
// The set-up shared by the web-API tests that run against the simulator: the simulator and the
// request manager started together, and the client's connection pointed at the simulator.

#include <QString>

class SimServer;

namespace WebApiSim {

// Starts the simulator and creates the request manager. False when the simulator did not
// start (sim.ErrorText() tells why); the manager is then not created.
bool Start(SimServer &sim);
// Signs in to the simulator over plain HTTP with the session id `sid`.
void SignIn(const SimServer &sim, const QString &sid, const QString &deviceId = QString());
// Frees the request manager, then stops the simulator.
void Stop(SimServer &sim);

}  // namespace WebApiSim
