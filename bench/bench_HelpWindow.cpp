// The help window as a window header's help button opens it, beside a bare web view, in the same
// run: signed in to the simulator, from HelpUtils::OpenHelpAppWithIndex with an IP Camera topic
// and no help window open (the window made, its offline contents asked for and built, the topic
// selected) until the topic's page shows in the how-to page; the window closed between runs.
// Beside it a new bare QWebEngineView in an off-the-record profile loading the same page address
// until loadFinished. Wall time is compared (the pages load in the engine's own processes); the
// ratio (project / reference) is printed at the end, and the longest step the GUI thread took in
// the window's runs. Then the steps of two clicks, in the GUI thread's CPU time: opening Help (the
// call that makes and shows the window, then each turn of the event loop until the portal has
// painted and its contents are in), and a font-size click on the topic's page (the click, then
// each turn for 100 ms after it); the longest of each over the runs is printed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchSignedInMain.h"
#include "apps/AppRegistrar.h"
#include "apps/help/HelpAppController.h"
#include "apps/help/HelpAppWidget.h"
#include "apps/help/HelpHowToWidget.h"
#include "apps/help/HelpPortalWidget.h"
#include "apps/help/HelpWebView.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "desktop/WindowMgr.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvTickButton.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

const char kTopic[] = "BORV.VTRY.App.Camera.Instance";
const char kPage[] = "/webman/3rdparty/Vantory/help/enu/Camera/camera.html";

SimServer *g_sim = nullptr;
FakeMainDialog *g_main = nullptr;
qint64 g_longestStepNs = 0;
double g_openLongestCpuMs = 0;
double g_fontLongestCpuMs = 0;

// Runs the event loop until done; the longest single turn is kept when measure is set.
bool Wait(const std::function<bool()> &done, bool measure)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 30000) {
            return false;
        }
        QElapsedTimer step;
        step.start();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (measure) {
            g_longestStepNs = std::max(g_longestStepNs, step.nsecsElapsed());
        }
    }
    return true;
}

HelpAppWidget *HelpWindow()
{
    const QList<BorvAppWindow *> open = WindowMgr::GetInstance()->RetrieveAppListByType(APP_HELP_BROWSER);
    return open.isEmpty() ? nullptr : qobject_cast<HelpAppWidget *>(open.first());
}

void BM_HelpWindowTopic(benchmark::State &state)
{
    for (auto _ : state) {
        WindowMgr::GetInstance()->CreateApp(g_main->GetScreen(0), APP_HELP_BROWSER, 0, nullptr);
        HelpUtils::OpenHelpAppWithIndex(QString::fromLatin1(kTopic), nullptr);
        HelpAppWidget *window = HelpWindow();
        const bool shown = window && Wait(
                                         [&] {
                                             HelpWebView *view = window->GetHowToPage()->GetWebView();
                                             return view && view->IsPageShown() &&
                                                    view->CurrentUrl().path() == QLatin1String(kPage);
                                         },
                                         true);
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the topic's page did not show");
            state.ResumeTiming();
            break;
        }
        QPointer<HelpAppWidget> guard(window);
        window->close();
        delete guard.data();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HelpWindowTopic)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The longest step of a synchronous call and the event-loop turns until done, in CPU ms.
template <typename Call, typename Done>
bool LongestStepCpuMs(Call call, Done done, double *longest)
{
    const double start = ThreadCpuMs();
    call();
    const double callMs = ThreadCpuMs() - start;
    double longestMs = 0;
    double totalMs = 0;
    double longestCpuMs = 0;
    const bool ok = RunSteps(done, &longestMs, &totalMs, &longestCpuMs);
    *longest = std::max({*longest, callMs, longestCpuMs});
    return ok;
}

void BM_HelpWindowClickSteps(benchmark::State &state)
{
    int level = 0;
    for (auto _ : state) {
        HelpAppWidget *window = nullptr;
        FirstPaintFilter painted;
        bool ok = LongestStepCpuMs(
            [&] {
                window = qobject_cast<HelpAppWidget *>(
                    WindowMgr::GetInstance()->CreateApp(g_main->GetScreen(0), APP_HELP_BROWSER, 0, nullptr));
                if (window) {
                    window->GetPortal()->installEventFilter(&painted);
                    window->Show(nullptr);
                }
            },
            [&] { return !window || (painted.painted && window->GetController()->IsOfflineReady()); },
            &g_openLongestCpuMs);
        ok = ok && window;
        if (ok) {
            HelpUtils::OpenHelpAppWithIndex(QString::fromLatin1(kTopic), nullptr);
            ok = Wait(
                [&] {
                    HelpWebView *view = window->GetHowToPage()->GetWebView();
                    return view && view->IsPageShown() && view->CurrentUrl().path() == QLatin1String(kPage);
                },
                false);
        }
        if (ok) {
            level = (level + 1) % 3;
            QElapsedTimer after;
            ok = LongestStepCpuMs(
                [&] {
                    window->GetFontButton(level)->click();
                    after.start();
                },
                [&] { return after.elapsed() >= 100; }, &g_fontLongestCpuMs);
        }
        if (!ok) {
            state.SkipWithError("the window did not open or show its topic");
            break;
        }
        QPointer<HelpAppWidget> guard(window);
        window->close();
        delete guard.data();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_HelpWindowClickSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_BareWebViewReference(benchmark::State &state)
{
    const QUrl url(QStringLiteral("http://127.0.0.1:%1%2").arg(g_sim->Port()).arg(QLatin1String(kPage)));
    for (auto _ : state) {
        QWebEngineProfile profile;
        auto *view = new QWebEngineView;
        auto *page = new QWebEnginePage(&profile, view);
        view->setPage(page);
        view->resize(555, 600);
        view->show();
        bool loaded = false;
        QObject::connect(view, &QWebEngineView::loadFinished, view, [&](bool ok) { loaded = ok; });
        view->load(url);
        const bool done = Wait([&] { return loaded; }, false);
        state.PauseTiming();
        delete page;
        delete view;
        state.ResumeTiming();
        if (!done) {
            state.SkipWithError("no page loaded");
            break;
        }
    }
}
BENCHMARK(BM_BareWebViewReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char **argv)
{
    BenchSignedInMain bench(argc, argv, "bench_HelpWindow", BenchSignedInMain::Home::Private);
    if (!bench.Start()) {
        return 1;
    }
    SimServer &sim = bench.Sim();
    g_sim = &sim;
    g_main = new FakeMainDialog({QRect(0, 0, 1280, 800)}, 28);
    g_main->show();
    g_main->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    // The engine started once before the runs (both sides then find it running).
    delete HelpWebView::Create(nullptr);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_HelpWindowTopic", "BM_BareWebViewReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("longest GUI-thread step in the window's runs: %.1f ms\n", g_longestStepNs / 1e6);
    std::printf("longest GUI-thread step (CPU) opening Help: %.1f ms; a font-size click: %.1f ms\n",
                g_openLongestCpuMs, g_fontLongestCpuMs);
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    delete g_main;
    return 0;
}
