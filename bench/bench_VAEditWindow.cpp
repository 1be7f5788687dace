// The analytics task edit window of each analyze type: construction and the first show, which
// builds its four pages a turn of the event loop each and imports the task into all of them (the
// settings form, the live cell and its overlay, the schedule), until the General page's first
// paint unmasked, and the longest GUI-thread step on the way (in time and in CPU time); beside a bare BorvBaseWindow showing a bare form with
// as many labels, combo boxes, line edits and buttons as the edit window of that type holds. Same
// run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <QApplication>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/videoanalytics/VAEditWindow.h"
#include "apps/videoanalytics/VAInfoPage.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// There is no type 7 here, so its slot in g_fields stays unused. Type 8 is the highest that the
// nine-element array can hold, and a larger type needs a larger array.
const int kTypes[] = {0, 1, 2, 3, 4, 5, 6, 8};

// The type changes only analyze_type and the region count, so type 1 asks for two regions and the
// others for one. Every other field is the same for each window opened.
Json::Value Task(int type)
{
    Json::Value task(Json::objectValue);
    task["id"] = 71;
    task["name"] = "Door count";
    task["camera_id"] = 1;
    task["analyze_type"] = type;
    task["region_type"] = 0;
    task["det_region_cnt"] = type == 1 ? 2 : 1;
    task["enable"] = true;
    task["deleted"] = false;
    task["schedule"] = std::string(336, '1');
    return task;
}

// Indexed by analyze type. main fills it before any benchmark runs, because BM_BareWindowReference
// builds its form from these counts.
FieldCounts g_fields[9];

// Joins a measure and a type into a key, so Figure("open", 3) gives "open/3". The benchmarks store
// medians under these keys and main names the same keys in its ratios, so both sides must spell
// them alike.
std::string Figure(const char *what, int type)
{
    return std::string(what) + "/" + std::to_string(type);
}

// The wall time runs from before the constructor to the awaited paint. The longest step is the
// largest of three parts: construction with show(), the turns until IsReady(), and the turns until
// the paint.
void BM_OpenEditWindow(benchmark::State &state)
{
    const int type = static_cast<int>(state.range(0));
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        auto *window = new VAEditWindow(Task(type));
        // The window is deleted by hand at the end of the iteration, so closing it must not delete
        // it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        FirstPaintFilter filter;
        window->GetInfoPage()->installEventFilter(&filter);
        // Construction and show() run before RunSteps starts, so they are timed here and later
        // compared as one step of their own.
        const double shownMs = timer.nsecsElapsed() / 1e6;
        const double shownCpuMs = ThreadCpuMs() - cpuStart;
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        // Every page built and imported, then the General page painted unmasked.
        failures += RunSteps([window]() { return window->IsReady(); }, &longestMs, &totalMs, &longestCpuMs) ? 0 : 1;
        // Paints seen while the pages were still being built are forgotten here, so the next wait
        // ends only on a paint that comes after the window is ready.
        filter.painted = false;
        double paintMs = 0;
        double paintTotalMs = 0;
        double paintCpuMs = 0;
        failures += RunSteps([&filter]() { return filter.painted; }, &paintMs, &paintTotalMs, &paintCpuMs) ? 0 : 1;
        longestMs = std::max(longestMs, paintMs);
        longestCpuMs = std::max(longestCpuMs, paintCpuMs);
        const double ms = timer.nsecsElapsed() / 1e6;
        times.push_back(ms);
        // With 12 ms for construction and show, 8 ms for the longest loading turn and 5 ms for the
        // longest paint turn, the recorded step is 12 ms.
        steps.push_back(std::max(shownMs, longestMs));
        cpuSteps.push_back(std::max(shownCpuMs, longestCpuMs));
        // The library expects seconds here, while the figures are kept in milliseconds.
        state.SetIterationTime(ms / 1000);
        // The filter lives on this iteration's stack. Taking it off first keeps events sent during
        // the window's teardown from reaching it.
        window->GetInfoPage()->removeEventFilter(&filter);
        delete window;
    }
    // A wait that fails adds one, so an iteration can add two. Its times still enter the medians,
    // so a count above zero means the figures include incomplete openings.
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(Figure("open", type), BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure(Figure("openStep", type), BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure(Figure("openStepCpu", type), BenchRatioReporter::Median(cpuSteps));
}

// Stores the bare counterparts of the three figures set by BM_OpenEditWindow, under the same type,
// so that main can divide one by the other.
void BM_BareWindowReference(benchmark::State &state)
{
    const int type = static_cast<int>(state.range(0));
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep longest;
        const double ms = OpenBareFormWindow(g_fields[type], &timedOut, &longest);
        failures += timedOut ? 1 : 0;
        times.push_back(ms);
        steps.push_back(longest.ms);
        cpuSteps.push_back(longest.cpuMs);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(Figure("bare", type), BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure(Figure("bareStep", type), BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure(Figure("bareStepCpu", type), BenchRatioReporter::Median(cpuSteps));
}

// Gives a benchmark one run per type, and that run reads its type back through state.range(0).
void Types(benchmark::internal::Benchmark *bench)
{
    for (int type : kTypes) {
        bench->Arg(type);
    }
}

}  // namespace

// Manual time makes the reported time the value given to SetIterationTime, which leaves out
// deleting the window. The ten iterations are also quoted as "medians of 10" in main's titles, so
// change both together.
BENCHMARK(BM_OpenEditWindow)->Apply(Types)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_BareWindowReference)->Apply(Types)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so the default must be set before
    // that. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // Opens each type once, unmeasured, to count its fields for the reference form.
    for (int type : kTypes) {
        auto *window = new VAEditWindow(Task(type));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // The pages are built over several turns of the event loop, so counting before IsReady()
        // would miss fields and make the reference form too small.
        while (!window->IsReady()) {
            QCoreApplication::processEvents();
        }
        g_fields[type] = CountFields(window);
        std::printf("type %d: %d labels, %d combo boxes, %d line edits, %d buttons\n", type, g_fields[type].labels,
                    g_fields[type].combos, g_fields[type].edits, g_fields[type].buttons);
        delete window;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    // No figure has been set at this point. The ratios are registered by name and the benchmarks
    // supply the values while they run.
    for (int type : kTypes) {
        reporter.AddFigureRatios(
            "Opening the edit window of analyze type " + std::to_string(type) + " (medians of 10)", "ms",
            {{"edit window / bare window and form", Figure("open", type), Figure("bare", type)},
             {"longest GUI-thread step, edit window / bare", Figure("openStep", type), Figure("bareStep", type)},
             {"the same in CPU time", Figure("openStepCpu", type), Figure("bareStepCpu", type)}});
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
