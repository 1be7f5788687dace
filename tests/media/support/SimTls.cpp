/*
 * Asks the simulator to open a TLS front, passing the certificate and key as file paths, and
 * returns the port from its reply.
 */
#include "SimTls.h"

#include "tests/common/JsonFixtures.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "core/VTRYJson.h"

int SimTls::StartFront(SimServer &sim, const TestCertificates &certs, const QString &certificate,
                       const QString &control, int delayMs)
{
    Json::Value body(Json::objectValue);
    body["cert"] = certs.CertPath(certificate).toStdString();
    body["key"] = certs.KeyPath(certificate).toStdString();
    body["delay_ms"] = delayMs;
    QByteArray reply;
    int status = 0;
    if (!sim.Call("POST", control, QByteArray::fromStdString(VTRYJson::Write(body)), &status, &reply))
        return 0;
    // A reply without a port converts to 0, the same value as a refusal.
    return TestSupport::ParseJson(reply)["data"]["port"].asInt();
}
