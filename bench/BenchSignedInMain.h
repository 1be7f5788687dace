#pragma once
// The opening of every benchmark main that signs in to the simulator in a process that can start a
// web view. Made, in this order: Qt's offscreen platform unless the run names another, contexts
// shared as the web engine wants them, the web engine's process set-up (BenchWebEngineProcess:
// the run's own home kept unless a private one is asked for, the engine's sandbox decided) and the
// application object. Start then loads the kit's resources, starts the simulator and signs in to it
// with the global stores filled (SignInWithStores), stopping at the first step that fails, said on
// standard error. The simulator stops when this ends, before the application object goes. GUI
// thread only.

#include <QApplication>
#include <QCoreApplication>

#include "BenchSimApps.h"
#include "BenchWebEngineMain.h"
#include "tests/common/SimServer.h"

class BenchSignedInMain
{
public:
    enum class Home { Kept, Private };

    BenchSignedInMain(int &argc, char **argv, const char *name, Home home = Home::Kept)
        : m_process(home == Home::Private), m_app(argc, argv), m_bench(name)
    {
    }
    BenchSignedInMain(const BenchSignedInMain &) = delete;
    BenchSignedInMain &operator=(const BenchSignedInMain &) = delete;

    bool Start() { return m_bench.Start() && SignInWithStores(m_bench.Sim()); }
    SimServer &Sim() { return m_bench.Sim(); }

private:
    // What has to be set before the application object is made.
    struct BeforeApplication
    {
        BeforeApplication()
        {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        }
    };

    BeforeApplication m_before;
    const BenchWebEngineProcess m_process;
    QApplication m_app;
    BenchWebEngineSim m_bench;
};
