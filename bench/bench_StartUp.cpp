// Start-up of the client as a user meets it: a fresh process each time, from its start (the
// shared libraries loaded and relocated) until the sign-in window has painted its first frame,
// beside a fresh process of a program linked with Qt Widgets alone that shows an empty window
// and waits until it is exposed (bench_StartUpBareWindow), same run, the two started by turns.
// Each child writes "ready" when it gets there; the time is taken from the start of the process
// to that line. The medians and their ratio are printed at the end.
//
// Run from the build folder (bench/bench_StartUp): the client's side is bench_StartUpClient beside
// it, built as the client program is.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchRatioReporter.h"

namespace {

QString g_self;
double g_clientMs = 0;
double g_bareMs = 0;

// Milliseconds from starting `program` until it writes its first line; -1 when it fails.
double TimeUntilReady(const QString &program)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, QStringList());
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000))
            return -1;
    }
    const double elapsed = clock.nsecsElapsed() / 1e6;
    const bool ready = child.readLine().startsWith("ready");
    child.waitForFinished(30000);
    return ready ? elapsed : -1;
}

// A program that stands beside this one.
QString SiblingProgram(const char *name)
{
    return QFileInfo(g_self).absolutePath() + QLatin1Char('/') + QString::fromLatin1(name);
}

// The two programs are started by turns, so that a change of the machine's load falls on both;
// each side's figure is the median of its runs (a run disturbed by another process is an
// outlier, not a trend). On a virtual machine whose processors the host shares, 25 runs a side
// gave ratios from 1.48 to 1.84 for one build; 100 runs, 1.60 to 1.82, eight of ten within 0.06
// of their median.
void BM_ClientBesideBareWindow(benchmark::State &state)
{
    std::vector<double> client;
    std::vector<double> bare;
    for (auto _ : state) {
        const double bareMs = TimeUntilReady(SiblingProgram("bench_StartUpBareWindow"));
        const double clientMs = TimeUntilReady(SiblingProgram("bench_StartUpClient"));
        if (bareMs < 0 || clientMs < 0) {
            state.SkipWithError("a child did not get ready");
            return;
        }
        state.SetIterationTime(clientMs / 1e3);
        client.push_back(clientMs);
        bare.push_back(bareMs);
    }
    g_clientMs = BenchRatioReporter::Median(client);
    g_bareMs = BenchRatioReporter::Median(bare);
    state.counters["client_median_ms"] = g_clientMs;
    state.counters["bare_median_ms"] = g_bareMs;
}

BENCHMARK(BM_ClientBesideBareWindow)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareMs > 0) {
        printf(
            "client until sign-in UI %.1f ms, bare Qt empty window %.1f ms, ratio %.2f (fresh processes, "
            "medians of 100 runs each by turns)\n",
            g_clientMs, g_bareMs, g_clientMs / g_bareMs);
    }
    return 0;
}
