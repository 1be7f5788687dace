#pragma once
// Local files served over HTTP by the simulator's ranged file server, for the tests that read
// recordings through the HTTP access: the simulator started once, each file registered under
// its own name, URLs carrying the server's switches ("norange=1", "stall=N", ...).
//
// Main thread only (the simulator's control calls run a local event loop).

#include <QString>

#include "tests/common/SimServer.h"

class HttpFiles
{
public:
    // Starts the simulator; false (with a warning of the running test) when it did not start.
    bool Start();
    // The URL under which `path` is served, with `switches` as its query; empty when the file
    // could not be registered.
    QString Url(const QString &path, const QString &switches = QString());
    // How many answers have reached their stall so far.
    int Stalled();
    SimServer &Sim() { return m_sim; }

private:
    SimServer m_sim;
};
