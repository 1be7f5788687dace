// Start-up of the client as a user meets it: a fresh process each time, from its start (the
// shared libraries loaded and relocated) until the sign-in window has painted its first frame,
// beside a fresh process of a program linked with Qt Widgets alone that shows an empty window
// and waits until it is exposed (bench_StartUpBareWindow), same run, the two started by turns.
// Each child writes "ready" when it gets there; the time is taken from the start of the process
// to that line. The medians and their ratio are printed at the end, and each side's median split
// in two at its first static constructor (the line gives the monotonic clock's reading then): the
// part before it (the process made, the program and its libraries mapped and relocated, the
// libraries' constructors run) and the program's own part after it.
//
// Run from the build folder (bench/bench_StartUp): the client's side is bench_StartUpClient beside
// it, built as the client program is. Both children read settings from a folder of this run's own
// (XDG_CONFIG_HOME), which the first start fills, so that the figure does not depend on what the
// user's own settings hold; --user-settings starts them with the caller's settings instead.
// --saved-password puts one login in that folder's history, its password saved (protected with
// a key file of the folder's own, and the children reach no keyring: no session bus), so that a
// start whose sign-in form shows a saved password is measured as hermetically.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "BenchRatioReporter.h"
#include "desktop/ClientSettings.h"
#include "login/history/HistoryManagerVtryc.h"
#include "platform/DataProtection.h"

namespace {

QString g_self;
// The children's environment: this process's, with a settings folder of the run's own unless the
// caller's settings were asked for.
QProcessEnvironment g_childEnvironment;
double g_clientMs = 0;
double g_bareMs = 0;
double g_clientBeforeMs = 0;
double g_bareBeforeMs = 0;
double g_clientAfterMs = 0;
double g_bareAfterMs = 0;

long long MonotonicNs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Run
{
    // From starting the program until its "ready" line; -1 when it fails.
    double ms = -1;
    // Of that, until its first static constructor ran; -1 when the line does not say.
    double beforeMs = -1;
};

Run TimeUntilReady(const QString &program)
{
    Run run;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(g_childEnvironment);
    QElapsedTimer clock;
    const long long startNs = MonotonicNs();
    clock.start();
    child.start(program, QStringList());
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000))
            return run;
    }
    const double elapsed = clock.nsecsElapsed() / 1e6;
    const QByteArray line = child.readLine().trimmed();
    child.waitForFinished(30000);
    if (!line.startsWith("ready")) {
        return run;
    }
    run.ms = elapsed;
    bool read = false;
    const long long constructorNs = line.mid(5).trimmed().toLongLong(&read);
    if (read && constructorNs >= startNs) {
        run.beforeMs = std::min((constructorNs - startNs) / 1e6, elapsed);
    }
    return run;
}

// Whether `flag` is among the arguments; it is taken out of them.
bool TakeFlag(int &argc, char **argv, const char *flag)
{
    const auto flagEnd =
        std::remove_if(argv + 1, argv + argc, [flag](const char *arg) { return qstrcmp(arg, flag) == 0; });
    const bool given = flagEnd != argv + argc;
    argc = int(flagEnd - argv);
    argv[argc] = nullptr;
    return given;
}

// Stores the newest login of the history in `folder` (the children's XDG_CONFIG_HOME), its
// password saved: the sign-in form shows it. The key is a file in that folder, as on a desktop
// without a keyring: this process and the children get a runtime folder of the run's own and no
// session bus address, so that neither asks a keyring.
bool SaveLoginWithPassword(const QString &folder)
{
    const QString runtime = folder + QStringLiteral("/runtime");
    if (!QDir().mkpath(runtime) || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner |
                                                                     QFile::ExeOwner)) {
        return false;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    g_childEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    g_childEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    Json::Value entry(Json::objectValue);
    entry["ServerName"] = "Office";
    entry["Host"] = "192.0.2.10";
    entry["Port"] = 5000;
    entry["User"] = "admin";
    entry["PwdSaved"] = true;
    entry["Password"] = "Office-password-1";
    const std::string stored = HistoryManagerVtryc::ToStoredText({entry});
    if (stored.find("Office-password-1") != std::string::npos || !QFile::exists(DataProtection::KeyFilePath())) {
        return false;
    }
    ClientSettings settings;
    settings.SetLoginHistory(QString::fromStdString(stored));
    settings.Save();
    return true;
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
    std::vector<double> clientBefore;
    std::vector<double> bareBefore;
    std::vector<double> clientAfter;
    std::vector<double> bareAfter;
    for (auto _ : state) {
        const Run bareRun = TimeUntilReady(SiblingProgram("bench_StartUpBareWindow"));
        const Run clientRun = TimeUntilReady(SiblingProgram("bench_StartUpClient"));
        if (bareRun.ms < 0 || clientRun.ms < 0) {
            state.SkipWithError("a child did not get ready");
            return;
        }
        state.SetIterationTime(clientRun.ms / 1e3);
        client.push_back(clientRun.ms);
        bare.push_back(bareRun.ms);
        if (clientRun.beforeMs >= 0 && bareRun.beforeMs >= 0) {
            clientBefore.push_back(clientRun.beforeMs);
            bareBefore.push_back(bareRun.beforeMs);
            clientAfter.push_back(clientRun.ms - clientRun.beforeMs);
            bareAfter.push_back(bareRun.ms - bareRun.beforeMs);
        }
    }
    g_clientMs = BenchRatioReporter::Median(client);
    g_bareMs = BenchRatioReporter::Median(bare);
    state.counters["client_median_ms"] = g_clientMs;
    state.counters["bare_median_ms"] = g_bareMs;
    if (!clientBefore.empty()) {
        g_clientBeforeMs = BenchRatioReporter::Median(clientBefore);
        g_bareBeforeMs = BenchRatioReporter::Median(bareBefore);
        g_clientAfterMs = BenchRatioReporter::Median(clientAfter);
        g_bareAfterMs = BenchRatioReporter::Median(bareAfter);
        state.counters["client_before_program_ms"] = g_clientBeforeMs;
        state.counters["bare_before_program_ms"] = g_bareBeforeMs;
    }
}

BENCHMARK(BM_ClientBesideBareWindow)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    g_childEnvironment = QProcessEnvironment::systemEnvironment();
    QTemporaryDir settings;
    const bool userSettings = TakeFlag(argc, argv, "--user-settings");
    const bool savedPassword = TakeFlag(argc, argv, "--saved-password");
    if (userSettings && savedPassword) {
        fprintf(stderr, "--saved-password fills settings of the run's own: not with --user-settings\n");
        return 1;
    }
    if (!userSettings) {
        if (!settings.isValid()) {
            fprintf(stderr, "no folder for the children's settings\n");
            return 1;
        }
        g_childEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    }
    if (savedPassword && !SaveLoginWithPassword(settings.path())) {
        fprintf(stderr, "the login with a saved password could not be stored\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareMs > 0) {
        printf(
            "client until sign-in UI %.1f ms, bare Qt empty window %.1f ms, ratio %.2f (fresh processes, "
            "medians of 100 runs each by turns; %s)\n",
            g_clientMs, g_bareMs, g_clientMs / g_bareMs,
            userSettings    ? "the caller's settings"
            : savedPassword ? "settings of the run's own, a saved password in the sign-in form"
                            : "settings of the run's own");
    }
    if (g_bareBeforeMs > 0) {
        printf(
            "until the first static constructor (process, loader, libraries): client %.1f ms, bare %.1f ms; "
            "from it to the first frame (medians of the runs' own figures): client %.1f ms, bare %.1f ms\n",
            g_clientBeforeMs, g_bareBeforeMs, g_clientAfterMs, g_bareAfterMs);
    }
    return 0;
}
