#pragma once
// The set-up every benchmark main that starts a web view shares. Before the QApplication,
// BenchWebEngineProcess gives the process a temporary home (the web engine's profile and the
// client's settings go there, not into the user's) and decides the engine's sandbox for it; after
// it, BenchWebEngineSim loads the kit's resources and starts the simulator, which it stops when
// it ends (before the QApplication does). Each failure is said on standard error under the
// benchmark's name. GUI thread only.

#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "platform/WebEngineSandbox.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"

class BenchWebEngineProcess
{
public:
    // privateHome false keeps the home the process was started with.
    explicit BenchWebEngineProcess(bool privateHome = true)
    {
        if (privateHome)
            qputenv("HOME", m_home.path().toLocal8Bit());
        WebEngineSandbox::DecideForProcess();
    }
    BenchWebEngineProcess(const BenchWebEngineProcess &) = delete;
    BenchWebEngineProcess &operator=(const BenchWebEngineProcess &) = delete;

private:
    QTemporaryDir m_home;
};

class BenchWebEngineSim
{
public:
    explicit BenchWebEngineSim(const char *name) : m_name(name) {}
    BenchWebEngineSim(const BenchWebEngineSim &) = delete;
    BenchWebEngineSim &operator=(const BenchWebEngineSim &) = delete;

    bool InitKit() const
    {
        if (InitKitTestEnv())
            return true;
        std::fprintf(stderr, "%s: the kit's resources did not load\n", m_name.c_str());
        return false;
    }
    // The simulator with the options extraArgs.
    bool StartSim(const QStringList &extraArgs = {})
    {
        if (m_sim.Start(extraArgs))
            return true;
        std::fprintf(stderr, "%s: %s\n", m_name.c_str(), qPrintable(m_sim.ErrorText()));
        return false;
    }
    // Both, in that order.
    bool Start() { return InitKit() && StartSim(); }
    SimServer &Sim() { return m_sim; }

private:
    std::string m_name;
    SimServer m_sim;
};
