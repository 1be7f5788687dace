// The Edit Camera window. Opening: construction, InitUi and show in one step, as the camera list
// opens the window, until the device page's first paint, and the longest GUI-thread step on the
// way (what a click waits for; in time and in CPU time), beside a bare BorvBaseWindow showing a
// bare form with as many labels, combo boxes, line edits and buttons as the device page holds.
// Every page built back to back (what a save of a window whose tabs were never shown builds), for
// the record. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBaseWindow.h"

namespace {

FullCameraEdit *NewWindow()
{
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    editor->InitUi();
    return editor;
}

// Every page built back to back in one GUI-thread step.
void BM_PagesBackToBack(benchmark::State &state)
{
    std::vector<double> totals;
    for (auto _ : state) {
        FullCameraEdit *editor = NewWindow();
        QElapsedTimer timer;
        timer.start();
        editor->SlotEnsureVideoEditInited();
        editor->SlotEnsureRecordEditInited();
        editor->SlotEnsureExtDiEditInited();
        editor->SlotEnsureRecordProfileEditInited();
        editor->SlotEnsureScheduleEditInited();
        editor->SlotEnsureDevAdvEditInited();
        editor->SlotEnsureRecAdvEditInited();
        editor->SlotEnsureEdgeStorageEditInited();
        editor->SlotEnsureEdgeRetrieveEditInited();
        editor->SlotEnsureLiveviewEditInited();
        editor->SlotEnsureOptimizationEditInited();
        editor->SlotEnsureOptimizAdvEditInited();
        editor->SlotEnsureIntercomEditInited();
        editor->SlotEnsureEventDetectionTabInited();
        const double ms = timer.nsecsElapsed() / 1e6;
        totals.push_back(ms);
        state.SetIterationTime(ms / 1000);
        delete editor;
    }
    BenchRatioReporter::SetFigure("backToBack/total", BenchRatioReporter::Median(totals));
}

FieldCounts g_fields;

// One opening to the device page's first paint, built and shown in the click's one step.
void OpenToFirstPaint(benchmark::State &state, const std::string &figure)
{
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
        FirstPaintFilter filter;
        editor->GetDeviceEdit()->installEventFilter(&filter);
        editor->InitUi();
        editor->show();
        // The click's own step.
        const double shownMs = timer.nsecsElapsed() / 1e6;
        const double shownCpuMs = ThreadCpuMs() - cpuStart;
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        failures += RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs, &longestCpuMs) ? 0 : 1;
        const double ms = timer.nsecsElapsed() / 1e6;
        times.push_back(ms);
        steps.push_back(std::max(shownMs, longestMs));
        cpuSteps.push_back(std::max(shownCpuMs, longestCpuMs));
        state.SetIterationTime(ms / 1000);
        editor->GetDeviceEdit()->removeEventFilter(&filter);
        delete editor;
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(figure, BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure(figure + "Step", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure(figure + "StepCpu", BenchRatioReporter::Median(cpuSteps));
}

void BM_OpenToFirstPaint(benchmark::State &state)
{
    OpenToFirstPaint(state, "open/window");
}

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
    BenchRatioReporter::SetFigure("open/bare", BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure("open/bareStep", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure("open/bareStepCpu", BenchRatioReporter::Median(cpuSteps));
}

}  // namespace

BENCHMARK(BM_PagesBackToBack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_BareWindowReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char **argv)
{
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
    {
        FullCameraEdit *editor = NewWindow();
        g_fields = CountFields(editor->GetDeviceEdit());
        delete editor;
    }
    std::printf("device page: %d labels, %d combo boxes, %d line edits, %d buttons\n", g_fields.labels,
                g_fields.combos, g_fields.edits, g_fields.buttons);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    reporter.AddFigureRatios("Every page (medians of 10)", "ms",
                             {{"pages back to back / bare window and form", "backToBack/total", "open/bare"}});
    reporter.AddFigureRatios(
        "Opening to the device page's first paint (medians of 10)", "ms",
        {{"Edit Camera window / bare window and form", "open/window", "open/bare"},
         {"longest GUI-thread step, Edit Camera / bare", "open/windowStep", "open/bareStep"},
         {"the same in CPU time", "open/windowStepCpu", "open/bareStepCpu"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
