#pragma once
// Test helper: signs the global stores in to a running simulator as an account, the way a sign-in
// leaves them for the feature code: the connection and user in the global information, the
// session data loaded, and (unless told otherwise) the server list loaded, so that the host's own
// server record (address, port, scheme, memory size) answers web-API and plain requests.
// SignInWithStores loads, after the session, every store a signed-in client holds before an app
// opens: add-on states, server list, central-management state, archiving tasks and the source
// list, so that source choosers list the host and its cameras (a server list refused to the
// account counts as loaded, as the client goes on without it).
//
//   SimServer sim; sim.Start(); BorvWebApiMgr::CreateInstance(); GlobalStore::InitGlobalStore();
//   GlobalStore::Reset(); sim.Reset();
//   QVERIFY(SimSignIn::SignIn(sim));

#include <QString>

class SimServer;

namespace SimSignIn {

// False (with a test message) when a step fails or does not answer within the wait.
bool SignIn(SimServer &sim, const QString &account, bool loadServers = true, int waitMs = 20000);
bool SignIn(SimServer &sim);
bool SignInWithStores(SimServer &sim, const QString &account = QStringLiteral("admin"), int waitMs = 20000);

}  // namespace SimSignIn
