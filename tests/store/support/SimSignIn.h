#pragma once
// Test helper: signs the global stores in to a running simulator as an account, the way a sign-in
// leaves them for the feature code: the connection and user in the global information, the
// session data loaded, and (unless told otherwise) the server list loaded, so that the host's own
// server record (address, port, scheme, memory size) answers web-API and plain requests.
//
//   SimServer sim; sim.Start(); BorvWebApiMgr::CreateInstance(); GlobalStore::InitGlobalStore();
//   GlobalStore::Reset(); sim.Reset();
//   QVERIFY(SimSignIn::SignIn(sim));

class QString;
class SimServer;

namespace SimSignIn {

// False (with a test message) when a step fails or does not answer within the wait.
bool SignIn(SimServer &sim, const QString &account, bool loadServers = true, int waitMs = 20000);
bool SignIn(SimServer &sim);

}  // namespace SimSignIn
