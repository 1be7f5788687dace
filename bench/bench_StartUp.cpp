// Start-up of the client: from constructing the application object until the main dialog asks
// the login controller for the sign-in user interface (the end of Display::Init), beside a bare
// QApplication that shows an empty window and waits until it is exposed, same run. Both are
// made and torn down in each iteration; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include "core/JournalSender.h"
#include "shell/Display.h"

namespace {

char g_name[] = "./displayd";
char g_option[] = "-nomouse";
double g_clientMs = 0;
double g_bareMs = 0;

void BM_ClientUntilSignInUi(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        int argc = 2;
        char *argv[] = {g_name, g_option, nullptr};
        {
            Display app(argc, argv);
            // Init ends with the main dialog asking for the sign-in UI (then the tray icon).
            app.Init();
            const double elapsed = clock.nsecsElapsed() / 1e6;
            state.SetIterationTime(elapsed / 1e3);
            total += elapsed;
            app.Release();
        }
    }
    g_clientMs = total / double(state.iterations());
}

void BM_BareQtEmptyWindow(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        int argc = 2;
        char *argv[] = {g_name, g_option, nullptr};
        {
            QApplication app(argc, argv);
            QWidget window;
            window.resize(1280, 660);
            window.show();
            while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            }
            const double elapsed = clock.nsecsElapsed() / 1e6;
            state.SetIterationTime(elapsed / 1e3);
            total += elapsed;
        }
    }
    g_bareMs = total / double(state.iterations());
}

BENCHMARK(BM_ClientUntilSignInUi)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQtEmptyWindow)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    JournalSender::CreateInstance(QStringLiteral("bench-startup"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareMs > 0) {
        printf("client until sign-in UI %.1f ms, bare Qt empty window %.1f ms, ratio %.2f\n", g_clientMs,
               g_bareMs, g_clientMs / g_bareMs);
    }
    JournalSender::FreeInstance();
    return 0;
}
