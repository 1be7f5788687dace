// Start-up of the client as a user meets it: a fresh process each time, from its start (the
// shared libraries loaded and relocated) until the sign-in window has painted its first frame,
// beside a fresh process of a program linked with Qt Widgets alone that shows an empty window
// and waits until it is exposed (bench_StartUpBareWindow), same run, the two started by turns.
// Each child writes "ready" when it gets there; the time is taken from the start of the process
// to that line. The medians and their ratio are printed at the end.
//
// Run from the build folder (bench/bench_StartUp): it starts itself with --client-child for the
// client's side.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/JournalSender.h"
#include "login/LoginController.h"
#include "shell/Display.h"
#include "shell/FirstPaintWatcher.h"

namespace {

const char kClientChild[] = "--client-child";
QString g_self;
double g_clientMs = 0;
double g_bareMs = 0;

// The client's side in the child: the application object and its services up to the sign-in UI.
int RunClientChild()
{
    JournalSender::CreateInstance(QStringLiteral("bench-startup"));
    char name[] = "./displayd";
    char option[] = "-nomouse";
    char *argv[] = {name, option, nullptr};
    int argc = 2;
    {
        Display app(argc, argv);
        // Init ends with the sign-in window shown; its first frame follows in the event loop.
        app.Init();
        LoginController *login = LoginController::GetInstance();
        QWidget *window = login ? login->GetLoginUiWidget() : nullptr;
        if (!window)
            return 1;
        // Watched after the client's own watcher, so this one is told first: the line goes out
        // once the first frame is painted and before the client's deferred work starts.
        bool painted = false;
        FirstPaintWatcher::Watch(window, 30000, [&painted] {
            fputs("ready\n", stdout);
            fflush(stdout);
            painted = true;
        });
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        app.Release();
    }
    JournalSender::FreeInstance();
    return 0;
}

// Milliseconds from starting `program` until it writes its first line; -1 when it fails.
double TimeUntilReady(const QString &program, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000))
            return -1;
    }
    const double elapsed = clock.nsecsElapsed() / 1e6;
    const bool ready = child.readLine().startsWith("ready");
    child.waitForFinished(30000);
    return ready ? elapsed : -1;
}

QString BareProgram()
{
    return QFileInfo(g_self).absolutePath() + QStringLiteral("/bench_StartUpBareWindow");
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// The two programs are started by turns, so that a change of the machine's load falls on both;
// each side's figure is the median of its runs (a run disturbed by another process is an
// outlier, not a trend).
void BM_ClientBesideBareWindow(benchmark::State &state)
{
    std::vector<double> client;
    std::vector<double> bare;
    for (auto _ : state) {
        const double bareMs = TimeUntilReady(BareProgram(), {});
        const double clientMs = TimeUntilReady(g_self, {QString::fromLatin1(kClientChild)});
        if (bareMs < 0 || clientMs < 0) {
            state.SkipWithError("a child did not get ready");
            return;
        }
        state.SetIterationTime(clientMs / 1e3);
        client.push_back(clientMs);
        bare.push_back(bareMs);
    }
    g_clientMs = Median(client);
    g_bareMs = Median(bare);
    state.counters["client_median_ms"] = g_clientMs;
    state.counters["bare_median_ms"] = g_bareMs;
}

BENCHMARK(BM_ClientBesideBareWindow)->Iterations(25)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && strcmp(argv[1], kClientChild) == 0)
        return RunClientChild();
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareMs > 0) {
        printf(
            "client until sign-in UI %.1f ms, bare Qt empty window %.1f ms, ratio %.2f (fresh processes, "
            "medians of 25 runs each by turns)\n",
            g_clientMs, g_bareMs, g_clientMs / g_bareMs);
    }
    return 0;
}
