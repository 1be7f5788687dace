// The log centre's event filter on a host of an analytics model, against the simulator: the
// filter button's click opening the panel, whose item list holds the host's cameras and the
// analytics tasks of the window's task lookup, until the panel's first paint; measured are the
// whole and the longest GUI-thread step on the way (what the click waits for; in time and in CPU
// time), beside a bare BorvBaseWindow showing a bare form with as many labels, combo boxes, line
// edits and buttons as the panel holds. Medians of 10; ratios printed at the end.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/log/LogEventLogFilter.h"
#include "apps/log/LogEventLogWidget.h"
#include "apps/log/LogWidget.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Set by main once the log window exists and read by TaskItems and the opening benchmark, so
// neither may run before that.
LogEventLogWidget *g_page = nullptr;
// Filled by main from the loaded panel before the benchmarks run, because the bare reference
// builds its form from these counts.
FieldCounts g_fields;

// The analytics tasks the panel's item list holds (kind 1024).
int TaskItems()
{
    const QAbstractItemModel *items = g_page->GetFilter()->GetDeviceList()->GetItemModel();
    int tasks = 0;
    for (int row = 0; row < items->rowCount(); ++row) {
        // A row without this role gives an invalid variant, whose toInt is 0, so it is not
        // counted. Only top-level rows are looked at.
        tasks += items->index(row, 0).data(Qt::UserRole + 2).toInt() == 1024 ? 1 : 0;
    }
    return tasks;
}

// Each iteration starts from a closed panel: one click opens it, the event loop runs until the
// filter has seen a paint, the figures are noted, and a second click closes it outside the
// measured time.
void BM_OpenEventFilter(benchmark::State &state)
{
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    BorvFilterButton *button = g_page->findChild<BorvFilterButton *>();
    QWidget *panel = g_page->GetFilter()->GetPanel();
    for (auto _ : state) {
        // A new filter for each opening, so a paint seen in an earlier one cannot end this wait.
        FirstPaintFilter filter;
        panel->installEventFilter(&filter);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        button->click();
        // The slots of the click run inside click(), before RunSteps starts, so this step is timed
        // by hand and joined with the loop's steps below.
        const double clickMs = timer.nsecsElapsed() / 1e6;
        const double clickCpuMs = ThreadCpuMs() - cpuStart;
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        failures += RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs, &longestCpuMs) ? 0 : 1;
        // Read before TaskItems walks the model, so that check is not part of the measured time.
        const double ms = timer.nsecsElapsed() / 1e6;
        // A panel that painted without analytics tasks is a failure of its own, so one iteration
        // can add two. Its times are still recorded.
        failures += TaskItems() > 0 ? 0 : 1;
        times.push_back(ms);
        // With a click of 9 ms and a longest loop step of 6 ms the iteration's step is 9 ms; with
        // a loop step of 14 ms it is 14 ms.
        steps.push_back(std::max(clickMs, longestMs));
        cpuSteps.push_back(std::max(clickCpuMs, longestCpuMs));
        // UseManualTime makes this the iteration's only time, and it is taken in seconds: 25 ms is
        // passed as 0.025.
        state.SetIterationTime(ms / 1000);
        panel->removeEventFilter(&filter);
        // Closed again, its events run, before the next opening.
        button->click();
        double ignored = 0;
        // Waits for the panel to be hidden. Without it, events left from closing would be charged
        // to the next opening's steps. The figures are not wanted, so both go to one variable.
        RunSteps([panel]() { return !panel->isVisible(); }, &ignored, &ignored);
    }
    state.counters["failures"] = failures;
    // The names are the keys that main pairs into ratios; a name changed here must be changed
    // there too.
    BenchRatioReporter::SetFigure("filter/open", BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure("filter/openStep", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure("filter/openStepCpu", BenchRatioReporter::Median(cpuSteps));
}

// The denominator of the ratios. OpenBareFormWindow does its own timing and gives back the whole
// time, the longest step and whether it timed out.
void BM_BareWindowReference(benchmark::State &state)
{
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep longest;
        const double ms = OpenBareFormWindow(g_fields, &timedOut, &longest);
        failures += timedOut ? 1 : 0;
        times.push_back(ms);
        steps.push_back(longest.ms);
        cpuSteps.push_back(longest.cpuMs);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure("filter/bare", BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure("filter/bareStep", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure("filter/bareStepCpu", BenchRatioReporter::Median(cpuSteps));
}

}  // namespace

// With manual time, closing the panel stays out of the result, and the fixed count gives each
// median ten values.
BENCHMARK(BM_OpenEventFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_BareWindowReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application so that the directory outlives it; it is deleted with its
    // contents when main returns.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    // Applies only to QSettings objects made afterwards, so it precedes everything that could open
    // one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{{"CMS", 16}, {"IOModule", 17}, {"Archiving", 48}};
        // A name that is not in the map gives -1.
        return types.value(name, -1);
    };
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    Json::Value unpaired;
    unpaired["paired"] = false;
    sim.Control("POST", QStringLiteral("/__sim/taskbar/cms"), unpaired);
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    if (!SimSignIn::SignInWithStores(sim, QStringLiteral("admin"))) {
        std::fprintf(stderr, "the sign-in failed\n");
        return 1;
    }
    // The host is an analytics server, as the session's model makes it at sign-in.
    GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
    int result = 0;
    {
        // The block's end destroys the dialog before the web API manager is freed and the
        // simulator stopped.
        FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
        auto *log = qobject_cast<LogWidget *>(
            WindowMgr::GetInstance()->CreateApp(dialog.GetScreen(0), APP_LOG, 0, nullptr));
        // Catches both a window that was not made and one of another type, since qobject_cast
        // gives null for either.
        if (!log) {
            std::fprintf(stderr, "no log centre\n");
            return 1;
        }
        log->resize(1200, 760);
        log->show();
        log->GetTabs()->setCurrentIndex(1);
        g_page = log->GetEventPage();
        double ignored = 0;
        // Waits for the event rows and at least one analytics task, so the benchmark measures
        // opening a filled panel and not the loading. The lambda reads g_page, which must be set
        // by now.
        if (!RunSteps([]() { return g_page->GetModel()->rowCount() > 0 && TaskItems() > 0; }, &ignored, &ignored)) {
            std::fprintf(stderr, "the event list or its analytics tasks did not load\n");
            return 1;
        }
        // Counted only after the load, and before the benchmarks run, as the reference uses the
        // result.
        g_fields = CountFields(g_page->GetFilter()->GetPanel());
        std::printf("event filter: %d labels, %d combo boxes, %d line edits, %d buttons; %d analytics tasks\n",
                    g_fields.labels, g_fields.combos, g_fields.edits, g_fields.buttons, TaskItems());
        benchmark::Initialize(&argc, argv);
        BenchRatioReporter reporter;
        // Each entry is a label, the measured figure and the reference it is set against: 30 ms
        // beside 10 ms is a ratio of 3. The figures exist only once both benchmarks have run.
        reporter.AddFigureRatios("The event filter's click to its first paint (medians of 10)", "ms",
                                 {{"event filter / bare window and form", "filter/open", "filter/bare"},
                                  {"longest GUI-thread step, event filter / bare", "filter/openStep", "filter/bareStep"},
                                  {"the same in CPU time", "filter/openStepCpu", "filter/bareStepCpu"}});
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        // From here g_page must not be used again. The window is closed before the manager, the
        // app registrations and the masks go, all while the dialog still exists.
        log->close();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
    }
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return result;
}
