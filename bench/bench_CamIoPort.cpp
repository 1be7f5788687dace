// The camera editor's digital input page.
//  - Polling against the simulator answering every poll at once (a scripted reply): polls sent in
//    a 3 s window with the page's minimum gap between two starts, beside the same page polling
//    back to back (its clock told that every gap is over), same run; figures in requests per
//    minute.
//  - Applying a poll reply of 16 inputs on the GUI thread (every state changing), beside setting
//    16 bare QLabel texts and style sheets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWidget>

#include <json/json.h>

#include <cstdio>
#include <vector>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/camera/editor/ioport/DIEdit.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

// A DIEdit page is driven against a local simulator, and the DIStsPolling entries in the
// simulator's log are counted to get a polling rate; a second pair of loops times label updates
// with no server reply involved. The two rates reach the reporter as figures named "gap" and "back
// to back", and main names the same two strings again for the ratio, so a rename has to be made in
// both places. The simulator is shared through g_sim, which main sets before the benchmarks run.
constexpr int kInputs = 16;
constexpr int kWindowMs = 3000;
SimServer *g_sim = nullptr;

// Counts over the whole log, whichever page sent the polls, so a caller takes the count before and
// after its window and subtracts.
int Polls()
{
    int polls = 0;
    const Json::Value log = g_sim->Log();
    for (const Json::Value &entry : log)
        polls += JsonIn(entry, "api_method", "") == std::string("DIStsPolling") ? 1 : 0;
    return polls;
}

// Polls per minute of a shown page over the window; backToBack: its clock jumps a gap per read.
double PollRate(bool backToBack)
{
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Camera.Event";
    script["match"]["method"] = "DIStsPolling";
    script["count"] = 100000;
    script["reply"]["success"] = true;
    script["reply"]["data"]["list"][0]["idx"] = 0;
    script["reply"]["data"]["list"][0]["trigger"] = 1;
    g_sim->Script(script);
    DIEdit page;
    qint64 fake = 0;
    // Each read of this clock moves it on by one full gap: the first read gives kPollGapMs, the
    // second twice that. Two reads are therefore never less than a gap apart.
    if (backToBack)
        page.SetClock([&fake] { return fake += DIEdit::kPollGapMs; });
    page.InitUI();
    page.SetCamId(1);
    page.SetCamIdOnRecServer(1);
    page.SetDINum(2, true);
    page.CheckDIFieldNum();
    page.show();
    // Taken just before InitData, so polls logged by an earlier run are left out of the result.
    const int before = Polls();
    QElapsedTimer timer;
    timer.start();
    page.InitData();
    // The event loop has to turn here for replies and timers to reach the page. A slice may end
    // after the window does, which is why the elapsed time is read again below instead of using
    // kWindowMs.
    while (timer.elapsed() < kWindowMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    page.AbortPollingWebApi();
    // A window of exactly 3000 ms is 0.05 minutes, so 10 polls would give 200 per minute.
    const double minutes = timer.elapsed() / 60000.0;
    const int polls = Polls() - before;

    return polls / minutes;
}

void BM_PollWithGap(benchmark::State &state)
{
    double rate = 0;
    for (auto _ : state)
        rate = PollRate(false);
    state.counters["req_per_min"] = rate;
    BenchRatioReporter::SetFigure("gap", rate);
}

void BM_PollBackToBackReference(benchmark::State &state)
{
    double rate = 0;
    for (auto _ : state)
        rate = PollRate(true);
    state.counters["req_per_min"] = rate;
    BenchRatioReporter::SetFigure("back to back", rate);
}

Json::Value Reply(int trigger)
{
    Json::Value data(Json::objectValue);
    for (int i = 0; i < kInputs; ++i) {
        data["list"][i]["idx"] = i;
        data["list"][i]["trigger"] = trigger;
    }
    return data;
}

void BM_ApplySixteenInputs(benchmark::State &state)
{
    DIEdit page;
    page.InitUI();
    page.SetDINum(kInputs, true);
    page.CheckDIFieldNum();
    page.DIEnumCallBack(true, Json::Value(Json::objectValue), Json::Value(), {});
    page.AbortPollingWebApi();
    const Json::Value active = Reply(1);
    const Json::Value inactive = Reply(0);
    // The state is swapped after every pass, so no pass repeats the texts of the one before it.
    bool flip = false;
    for (auto _ : state) {
        page.ApplyTriggerStates(flip ? active : inactive);
        flip = !flip;
    }
}

void BM_BareLabelsReference(benchmark::State &state)
{
    QWidget parent;
    std::vector<QLabel *> labels;
    for (int i = 0; i < kInputs; ++i)
        labels.push_back(new QLabel(&parent));
    bool flip = false;
    for (auto _ : state) {
        for (QLabel *label : labels) {
            label->setText(flip ? QStringLiteral("Active") : QStringLiteral("Inactive"));
            label->setStyleSheet(flip ? QStringLiteral("QLabel {color: #1a8fd6;}") : QStringLiteral("QLabel {color: #2a9d2a;}"));
        }
        flip = !flip;
    }
}

// One iteration already lasts a whole window; without the fixed count the library would pick its
// own number of repeats.
BENCHMARK(BM_PollWithGap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollBackToBackReference)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplySixteenInputs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLabelsReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    if (!SimSignIn::SignIn(sim)) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_ApplySixteenInputs", "BM_BareLabelsReference"}});
    reporter.AddFigureRatios("Input polls against an answer at once", "requests per minute",
                             {{"with the minimum gap / back to back", "gap", "back to back"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    DpiInfo::FreeInstance();
    return 0;
}
