// The Transactions window's settings tabs opened as the tab click opens them: the archive page
// built, filled with a folder list of 16 shares and a configuration (as a complete load fills it)
// and shown in a window to its first paint, and the advanced page built, its setting read and
// shown to its first paint; the longest GUI-thread step on the way (in time and in CPU time).
// Beside each a bare BorvBaseWindow with a bare form of as many labels, combo boxes, line edits
// and buttons as the page holds. Also the refused Save of an archive page the server sent
// invalid, beside the same bar's plain warning. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/transactions/TransAdvancedPage.h"
#include "apps/transactions/TransArchivePage.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvBaseWindow.h"
#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

Json::Value Shares()
{
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < 16; ++i) {
        Json::Value share(Json::objectValue);
        share["shareName"] = "share" + std::to_string(i);
        share["shareVolume"] = "volume" + std::to_string(1 + i % 3);
        share["mountType"] = i % 3;
        share["shareId"] = i + 1;
        share["sharePath"] = "/volume1/share" + std::to_string(i);
        list.append(share);
    }
    return list;
}

Json::Value Conf()
{
    Json::Value cfg(Json::objectValue);
    cfg["log_kept_days"] = 90;
    cfg["video_kept_days"] = 30;
    cfg["limit_by_size"] = true;
    cfg["size_limit_gb"] = 256;
    cfg["archive"] = true;
    cfg["archive_path"] = "/volume2/archive/transactions";
    cfg["archive_in_text"] = true;
    cfg["compress_archive"] = false;
    cfg["shareId"] = 3;
    return cfg;
}

QWidget *Archive()
{
    auto *page = new TransArchivePage(nullptr);
    page->ApplyShares(Shares());
    page->ApplyConf(Conf());
    page->SlotUpdateFullPath();
    page->CommitChange();
    return page;
}

QWidget *Advanced()
{
    auto *page = new TransAdvancedPage(nullptr);
    Json::Value reply;
    reply["pos_advanced_cfg"]["displayMode"] = 2;
    page->LoadBack(true, reply, Json::Value(), QSharedPointer<Destructible>());
    return page;
}

using Maker = std::function<QWidget *()>;
const Maker kMakers[] = {&Archive, &Advanced};
const char *kNames[] = {"archive", "advanced"};
FieldCounts g_fields[2];

std::string Figure(const char *what, int page)
{
    return std::string(what) + "/" + kNames[page];
}

void BM_OpenSettingsPage(benchmark::State &state)
{
    const int which = static_cast<int>(state.range(0));
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        auto *window = new BorvBaseWindow;
        QWidget *page = kMakers[which]();
        window->AddContent(page);
        FirstPaintFilter filter;
        page->installEventFilter(&filter);
        window->resize(1000, 640);
        window->show();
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
        page->removeEventFilter(&filter);
        delete window;
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(Figure("open", which), BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure(Figure("openStep", which), BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure(Figure("openStepCpu", which), BenchRatioReporter::Median(cpuSteps));
}

void BM_BareWindowReference(benchmark::State &state)
{
    const int which = static_cast<int>(state.range(0));
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep longest;
        const double ms = OpenBareFormWindow(g_fields[which], &timedOut, &longest);
        failures += timedOut ? 1 : 0;
        times.push_back(ms);
        steps.push_back(longest.ms);
        cpuSteps.push_back(longest.cpuMs);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(Figure("bare", which), BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure(Figure("bareStep", which), BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure(Figure("bareStepCpu", which), BenchRatioReporter::Median(cpuSteps));
}

// Save on an archive page that came invalid from the server (archive on, no destination): the
// checks, the first invalid field revealed and named, to the repaint of the bar's text. Beside
// it, the same bar showing a warning with no checks at all (what an unchanged valid page's
// "No settings were changed." costs).
void BM_RefusedSave(benchmark::State &state)
{
    const bool checks = state.range(0) == 0;
    auto *window = new BorvBaseWindow;
    auto *page = new TransArchivePage(nullptr);
    // Loaded as a server's replies load it (no server here: the calls go nowhere), so that Save
    // has a server to refuse for.
    page->SlotConfirmUpdateCateg();
    Json::Value shares;
    shares["sharelist"] = Shares();
    page->ListRecShareBack(true, shares, Json::Value(), QSharedPointer<Destructible>());
    Json::Value conf;
    conf["log_archive_cfg"] = Conf();
    conf["log_archive_cfg"]["archive_path"] = "";
    page->GetConfback(true, conf, Json::Value(), QSharedPointer<Destructible>());
    window->AddContent(page);
    window->resize(1000, 640);
    window->show();
    double longestMs = 0;
    double totalMs = 0;
    RunSteps([] { return true; }, &longestMs, &totalMs);
    QCoreApplication::processEvents();
    BorvStatusWidget *status = page->GetBottomBar()->GetStatusWidget();
    std::vector<double> times;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        status->ClearStatus();
        QCoreApplication::processEvents();
        FirstPaintFilter filter;
        status->GetTextLabel()->installEventFilter(&filter);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        if (checks)
            page->SlotSetConf();
        else
            page->GetBottomBar()->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
        const double pressCpuMs = ThreadCpuMs() - cpuStart;
        double longestCpuMs = 0;
        failures += RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs, &longestCpuMs) ? 0 : 1;
        const double ms = timer.nsecsElapsed() / 1e6;
        // A refusal that named nothing is no figure of one.
        if (checks && !status->GetTextLabel()->GetCompleteText().startsWith(QStringLiteral("Archive destination")))
            ++failures;
        times.push_back(ms);
        cpuSteps.push_back(std::max(pressCpuMs, longestCpuMs));
        state.SetIterationTime(ms / 1000);
        status->GetTextLabel()->removeEventFilter(&filter);
    }
    state.counters["failures"] = failures;
    const char *name = checks ? "refusedSave" : "plainWarning";
    BenchRatioReporter::SetFigure(std::string(name) + "/archive", BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure(std::string(name) + "Cpu/archive", BenchRatioReporter::Median(cpuSteps));
    delete window;
}

}  // namespace

BENCHMARK(BM_RefusedSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_OpenSettingsPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_BareWindowReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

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
    for (int which = 0; which < 2; ++which) {
        QWidget *page = kMakers[which]();
        g_fields[which] = CountFields(page);
        std::printf("%s page: %d labels, %d combo boxes, %d line edits, %d buttons\n", kNames[which],
                    g_fields[which].labels, g_fields[which].combos, g_fields[which].edits, g_fields[which].buttons);
        delete page;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    for (int which = 0; which < 2; ++which) {
        reporter.AddFigureRatios(std::string("Opening the ") + kNames[which] + " tab (medians of 10)", "ms",
                                 {{"page / bare window and form", Figure("open", which), Figure("bare", which)},
                                  {"longest GUI-thread step, page / bare", Figure("openStep", which),
                                   Figure("bareStep", which)},
                                  {"the same in CPU time", Figure("openStepCpu", which), Figure("bareStepCpu", which)}});
    }
    reporter.AddFigureRatios("A refused Save of the archive tab (medians of 20)", "ms",
                             {{"press to painted text, refusal / plain warning", "refusedSave/archive",
                               "plainWarning/archive"},
                              {"longest GUI-thread step in CPU time", "refusedSaveCpu/archive",
                               "plainWarningCpu/archive"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
