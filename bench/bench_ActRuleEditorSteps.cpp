// The action rule editor as an operator waits for it, against the simulator with 10,000 records
// in every list (`--records <n>` for another count): a rule of five events and five actions on
// the host's cameras opened (from the window's show to the end of its load, until the window has
// been quiet for 300 ms), each of its other tabs then shown for the first time (as a click on the
// tab does, each until quiet) and closed (from close() to the end of its teardown). Each is timed by
// its longest GUI-thread step (one pass of the event loop, in time and in the thread's CPU
// time), beside a bare window holding the same number of labels, boxes, edits and buttons, built,
// shown and painted in the same run. Runs on the offscreen platform; each pair's ratio (ours /
// bare) is printed at the end. One opening and closing before the timed rounds is not timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchSettledSteps.h"
#include "SimSignIn.h"
#include "apps/actionrule/ActRuleEditor.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"

namespace {

constexpr double kSettleMs = 300;

// Steps of the event loop until `done` and then until none has done anything for kSettleMs; the
// longest of them, with `first` (the step that started it) counted in.
LongestStep RunUntilSettled(const std::function<bool()> &done, LongestStep first, bool *timedOut)
{
    return RunUntilDoneAndQuiet(done, first, kSettleMs, 10000, timedOut);
}

// The simulator's first made rule: events 5 and 8 on the host's cameras 1-3, five actions on them.
Json::Value RuleList()
{
    const char *names[] = {"Lobby Entrance", "Parking <East>", "Loading Bay"};
    Json::Value rule(Json::objectValue);
    rule["id"] = 1;
    rule["ruleId"] = 1;
    rule["multiRuleId"] = 1;
    rule["name"] = "Rule 00001";
    rule["ruleType"] = 0;
    rule["actType"] = 0;
    rule["multiEvtSetting"] = 1;
    rule["actSchedule"] = std::string(336, '1');
    for (int k = 0; k < 5; ++k) {
        Json::Value event(Json::objectValue);
        event["evtSrc"] = 0;
        event["evtId"] = k < 3 ? 5 : 8;
        event["evtCrvId"] = 0;
        event["evtDevId"] = k % 3 + 1;
        event["evtDevIds"] = std::to_string(k % 3 + 1);
        event["evtDevName"] = names[k % 3];
        event["evtStatus"] = 1;
        event["evtDevEnable"] = true;
        event["evtTrig"] = k % 2;
        event["evtItem"] = -1;
        rule["events"].append(event);
        Json::Value action(Json::objectValue);
        action["id"] = k + 1;
        action["actSrc"] = 0;
        action["actId"] = 4;
        action["actCrvId"] = 0;
        action["actDevId"] = k % 3 + 1;
        action["actDevName"] = names[k % 3];
        action["actDevEnable"] = true;
        action["enabled"] = true;
        action["status"] = 0;
        action["actTimes"] = 2 + k;
        action["actTimeDur"] = 5;
        action["actTimeUnit"] = 1;
        rule["actions"].append(action);
    }
    Json::Value list(Json::arrayValue);
    list.append(rule);
    return list;
}

struct Round
{
    LongestStep open;
    LongestStep tabs;  // the longest of the other tabs' first showings
    LongestStep close;
    FieldCounts fields;
    bool timedOut = false;
};

Round OpenAndClose()
{
    Round round;
    QElapsedTimer timer;
    timer.start();
    double cpuStart = ThreadCpuMs();
    QPointer<ActRuleEditor> editor = new ActRuleEditor(RuleList(), QStringLiteral("Rule 00001"));
    editor->resize(900, 650);
    editor->show();
    LongestStep first{timer.nsecsElapsed() / 1e6, ThreadCpuMs() - cpuStart};
    bool openTimedOut = false;
    round.open = RunUntilSettled([&]() { return editor && editor->IsLoaded() && !editor->IsMasking(); }, first,
                                 &openTimedOut);
    if (editor)
        round.fields = CountFields(editor);
    bool tabsTimedOut = false;
    for (int i = 1; editor && i < editor->GetTabWidget()->count(); ++i) {
        timer.restart();
        cpuStart = ThreadCpuMs();
        editor->GetTabWidget()->setCurrentIndex(i);
        first = LongestStep{timer.nsecsElapsed() / 1e6, ThreadCpuMs() - cpuStart};
        bool timedOut = false;
        const LongestStep tab = RunUntilSettled([]() { return true; }, first, &timedOut);
        round.tabs.ms = std::max(round.tabs.ms, tab.ms);
        round.tabs.cpuMs = std::max(round.tabs.cpuMs, tab.cpuMs);
        tabsTimedOut = tabsTimedOut || timedOut;
    }
    timer.restart();
    cpuStart = ThreadCpuMs();
    if (editor)
        editor->close();
    first = LongestStep{timer.nsecsElapsed() / 1e6, ThreadCpuMs() - cpuStart};
    bool closeTimedOut = false;
    round.close = RunUntilSettled([&]() { return !editor; }, first, &closeTimedOut);
    round.timedOut = openTimedOut || tabsTimedOut || closeTimedOut;
    return round;
}

FieldCounts g_fields;

void Editor(benchmark::State &state)
{
    OpenAndClose();
    std::vector<double> open, openCpu, tabs, tabsCpu, close, closeCpu;
    int failures = 0;
    for (auto _ : state) {
        const Round round = OpenAndClose();
        state.SetIterationTime(round.open.ms / 1000);
        failures += round.timedOut ? 1 : 0;
        open.push_back(round.open.ms);
        openCpu.push_back(round.open.cpuMs);
        tabs.push_back(round.tabs.ms);
        tabsCpu.push_back(round.tabs.cpuMs);
        close.push_back(round.close.ms);
        closeCpu.push_back(round.close.cpuMs);
        g_fields = round.fields;
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure("editor/open", BenchRatioReporter::Median(open));
    BenchRatioReporter::SetFigure("editor/openCpu", BenchRatioReporter::Median(openCpu));
    BenchRatioReporter::SetFigure("editor/tabs", BenchRatioReporter::Median(tabs));
    BenchRatioReporter::SetFigure("editor/tabsCpu", BenchRatioReporter::Median(tabsCpu));
    BenchRatioReporter::SetFigure("editor/close", BenchRatioReporter::Median(close));
    BenchRatioReporter::SetFigure("editor/closeCpu", BenchRatioReporter::Median(closeCpu));
}

// Runs after Editor: the same counts of fields as the loaded editor held.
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
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    if (!SimSignIn::SignInWithStores(sim)) {
        std::fprintf(stderr, "the sign-in to the simulator failed\n");
        return 1;
    }
    const int records = SizeSimLists(sim);
    if (records < 0)
        return 1;
    std::printf("records per list: %d\n", records);
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    BorvScreenMaskMgr::CreateInstance();

    BenchRatioReporter reporter;
    benchmark::RegisterBenchmark("Editor", Editor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    benchmark::RegisterBenchmark("BareFormWindow", BareFormWindow)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    reporter.AddFigureRatios("Longest GUI-thread step (medians of 5)", "ms",
                             {{"open / bare", "editor/open", "bare/step"},
                              {"  the same in CPU time", "editor/openCpu", "bare/stepCpu"},
                              {"first showing of a tab / bare", "editor/tabs", "bare/step"},
                              {"  the same in CPU time", "editor/tabsCpu", "bare/stepCpu"},
                              {"close / bare", "editor/close", "bare/step"},
                              {"  the same in CPU time", "editor/closeCpu", "bare/stepCpu"}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
