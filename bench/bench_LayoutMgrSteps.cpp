// Live View's layout management as an operator waits for it, against the simulator with 10,000
// records in every list (`--records <n>` for another count): the editor made, loaded and shown as
// the "Management" button does (first open, until its cameras and source tree are in and the
// window has been quiet for 300 ms), closed, opened again (reopen) and closed. Each is timed by its
// longest GUI-thread step (one pass of the event loop, in time and in the thread's CPU time) and
// by the GUI-thread work of the whole opening (the CPU time of its steps summed; and of the steps
// that did something only, without the loop's idle turns through the 300 ms), beside a bare
// window holding the same number of labels, boxes, edits and buttons, built, shown and painted in
// the same run (its own longest step and work). Runs on the offscreen platform; each pair's ratio (ours / bare) is
// printed at the end. One round before the timed rounds is not timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchSettledSteps.h"
#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewLayoutEditor.h"
#include "apps/liveview/LiveviewWidget.h"
#include "desktop/AppSignaler.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvAppWindow.h"

namespace {

constexpr double kSettleMs = 300;

// The CPU time of the steps RunUntilSettled counted as doing something (over 0.05 ms), summed
// from the step that started them: the opening's work without this loop's own idle turns, of
// which the 300 ms of quiet hold many.
double g_busyWorkMs = 0;

// Steps of the event loop until `done` and then until none has done anything for kSettleMs; the
// longest of them, with `first` (the step that started it) counted in.
LongestStep RunUntilSettled(const std::function<bool()> &done, LongestStep first, bool *timedOut)
{
    return RunUntilDoneAndQuiet(done, first, kSettleMs, 20000, timedOut, &g_busyWorkMs);
}

BorvAppWindow *g_owner = nullptr;
FieldCounts g_fields;

// What LiveviewWidget::SlotShowLayoutEditor does, then the steps until the editor is loaded.
// `made` is the editor's construction when this opening made it: the same click's step.
LongestStep Show(LiveviewLayoutEditor *editor, LongestStep made, bool *timedOut)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    editor->SetInitSelectLayoutId(-1);
    editor->LoadLayout(true);
    editor->resize(1400, 900);
    editor->ShowAsModalWindow(g_owner);
    editor->SetAppFixedRatio(false);
    editor->SetAutoUpdate();
    const LongestStep first{made.ms + timer.nsecsElapsed() / 1e6, made.cpuMs + ThreadCpuMs() - cpuStart};
    return RunUntilSettled([editor]() { return editor->GetLoadDataFlags() == 0 && !editor->IsMasking(); },
                           first, timedOut);
}

LongestStep Close(LiveviewLayoutEditor *editor, bool *timedOut)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    editor->SlotClose();
    const LongestStep first{timer.nsecsElapsed() / 1e6, ThreadCpuMs() - cpuStart};
    return RunUntilSettled([]() { return true; }, first, timedOut);
}

struct Round
{
    LongestStep first;
    LongestStep again;
    double firstBusy = 0;
    double againBusy = 0;
    bool timedOut = false;
};

// The first open makes the editor, as the live view does at its first "Management" click.
Round OpenTwice()
{
    Round round;
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    std::unique_ptr<LiveviewLayoutEditor> editor(new LiveviewLayoutEditor(nullptr));
    const LongestStep made{timer.nsecsElapsed() / 1e6, ThreadCpuMs() - cpuStart};
    bool t1 = false, t2 = false, t3 = false, t4 = false;
    round.first = Show(editor.get(), made, &t1);
    round.firstBusy = g_busyWorkMs;
    g_fields = CountFields(editor.get());
    Close(editor.get(), &t2);
    round.again = Show(editor.get(), LongestStep{}, &t3);
    round.againBusy = g_busyWorkMs;
    Close(editor.get(), &t4);
    editor.reset();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    round.timedOut = t1 || t2 || t3 || t4;
    return round;
}

void Management(benchmark::State &state)
{
    OpenTwice();
    std::vector<double> first, firstCpu, firstWork, again, againCpu, againWork, firstBusy, againBusy;
    int failures = 0;
    for (auto _ : state) {
        const Round round = OpenTwice();
        state.SetIterationTime(round.first.ms / 1000);
        failures += round.timedOut ? 1 : 0;
        first.push_back(round.first.ms);
        firstCpu.push_back(round.first.cpuMs);
        firstWork.push_back(round.first.workMs);
        again.push_back(round.again.ms);
        againCpu.push_back(round.again.cpuMs);
        againWork.push_back(round.again.workMs);
        firstBusy.push_back(round.firstBusy);
        againBusy.push_back(round.againBusy);
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure("mgr/first", BenchRatioReporter::Median(first));
    BenchRatioReporter::SetFigure("mgr/firstCpu", BenchRatioReporter::Median(firstCpu));
    BenchRatioReporter::SetFigure("mgr/again", BenchRatioReporter::Median(again));
    BenchRatioReporter::SetFigure("mgr/againCpu", BenchRatioReporter::Median(againCpu));
    BenchRatioReporter::SetFigure("mgr/firstWork", BenchRatioReporter::Median(firstWork));
    BenchRatioReporter::SetFigure("mgr/againWork", BenchRatioReporter::Median(againWork));
    BenchRatioReporter::SetFigure("mgr/firstBusy", BenchRatioReporter::Median(firstBusy));
    BenchRatioReporter::SetFigure("mgr/againBusy", BenchRatioReporter::Median(againBusy));
}

// Runs after Management: the same counts of fields as the loaded editor held.
void BareFormWindow(benchmark::State &state)
{
    BareFormWindowRounds(state, g_fields, "the loaded editor");
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    // Before the sign-in, so that the stores it fills hold every source.
    const int records = SizeSimLists(sim);
    if (records < 0)
        return 1;
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    if (!SimSignIn::SignInWithStores(sim)) {
        std::fprintf(stderr, "the sign-in to the simulator failed\n");
        return 1;
    }
    std::printf("records per list: %d\n", records);
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    BorvScreenMaskMgr::CreateInstance();
    LiveviewBridge::Install();
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    bool loaded = false;
    QObject::connect(layouts, &BorvLayoutInfo::SigLvLayoutUpdated, [&loaded]() { loaded = true; });
    layouts->UpdateLvLayout();
    QElapsedTimer wait;
    wait.start();
    while (!loaded && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::unique_ptr<BorvAppWindow> owner(new BorvAppWindow(BORV_APP(0), 0, nullptr));
    owner->resize(1500, 950);
    owner->show();
    g_owner = owner.get();

    BenchRatioReporter reporter;
    benchmark::RegisterBenchmark("Management", Management)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("BareFormWindow", BareFormWindow)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    reporter.AddFigureRatios("Longest GUI-thread step (medians of 5)", "ms",
                             {{"first open / bare", "mgr/first", "bare/step"},
                              {"  the same in CPU time", "mgr/firstCpu", "bare/stepCpu"},
                              {"reopen / bare", "mgr/again", "bare/step"},
                              {"  the same in CPU time", "mgr/againCpu", "bare/stepCpu"}});
    reporter.AddFigureRatios("GUI-thread work of the whole opening, in CPU time (medians of 5)", "ms",
                             {{"first open / bare", "mgr/firstWork", "bare/work"},
                              {"reopen / bare", "mgr/againWork", "bare/work"},
                              {"first open, its busy steps only / bare", "mgr/firstBusy", "bare/work"},
                              {"reopen, its busy steps only / bare", "mgr/againBusy", "bare/work"}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    owner.reset();
    FunctionBase::WaitForAllJobs();
    BorvScreenMaskMgr::FreeInstance();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
