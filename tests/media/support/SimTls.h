#pragma once
// TLS in front of a test's simulator with a certificate made by TestCertificates: the sim's
// TLS front ("/__sim/tls/start") or its late-accepting one ("/__sim/media/late_tls", handshakes
// only for connections that arrive `delayMs` after the first).

#include <QString>

class SimServer;
class TestCertificates;

namespace SimTls {

const char kFront[] = "/__sim/tls/start";
const char kLateFront[] = "/__sim/media/late_tls";

// The front's port, or 0 when the simulator refused.
int StartFront(SimServer &sim, const TestCertificates &certs, const QString &certificate,
               const QString &control = QLatin1String(kFront), int delayMs = 0);

}  // namespace SimTls
