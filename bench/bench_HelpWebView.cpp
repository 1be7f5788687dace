// The help page view beside a bare web view, in the same run: two of the simulator's offline help
// pages (its web root's help folder, over plain HTTP) loaded in turn into HelpWebView (LoadUrl,
// until SigLoaded: the background lifted, the zoom applied again), beside a bare QWebEngineView in
// an off-the-record profile loading the same pages until loadFinished. Wall time is compared (the
// pages load in the engine's own processes); the ratio (project / reference) is printed at the
// end. Before the runs, the first view's making (the module loaded, the engine started) is timed
// once and printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <functional>

#include "BenchRatioReporter.h"
#include "BenchWebEngineMain.h"
#include "apps/help/HelpWebView.h"
#include "tests/common/SimServer.h"

namespace {

SimServer *g_sim = nullptr;
HelpWebView *g_view = nullptr;

QUrl Page(int i)
{
    return QUrl(
        QStringLiteral("http://127.0.0.1:%1/webman/3rdparty/Vantory/help/enu/%2")
            .arg(g_sim->Port())
            .arg(i % 2 ? QStringLiteral("Camera/camera.html") : QStringLiteral("Liveview/liveview.html")));
}

bool Wait(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 30000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void BM_HelpWebView(benchmark::State &state)
{
    int loaded = 0;
    QObject::connect(g_view, &HelpWebView::SigLoaded, g_view, [&](bool ok) { loaded += ok ? 1 : 0; });
    // Across the runs: the page shown is never asked for again (LoadUrl would not load it).
    static int i = 0;
    for (auto _ : state) {
        const int before = loaded;
        g_view->LoadUrl(Page(i++), false);
        if (!Wait([&] { return loaded > before; })) {
            state.SkipWithError("no page loaded");
            break;
        }
    }
    QObject::disconnect(g_view, &HelpWebView::SigLoaded, g_view, nullptr);
}
BENCHMARK(BM_HelpWebView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BareWebViewReference(benchmark::State &state)
{
    QWebEngineProfile profile;
    QWebEngineView view;
    auto *page = new QWebEnginePage(&profile, &view);
    view.setPage(page);
    view.resize(555, 600);
    view.show();
    int loaded = 0;
    QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&](bool ok) { loaded += ok ? 1 : 0; });
    int i = 0;
    for (auto _ : state) {
        const int before = loaded;
        view.load(Page(i++));
        if (!Wait([&] { return loaded > before; })) {
            state.SkipWithError("no page loaded");
            break;
        }
    }
    delete page;
}
BENCHMARK(BM_BareWebViewReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const BenchWebEngineProcess process;
    QApplication app(argc, argv);
    BenchWebEngineSim bench("bench_HelpWebView");
    if (!bench.Start()) {
        return 1;
    }
    SimServer &sim = bench.Sim();
    g_sim = &sim;
    QElapsedTimer first;
    first.start();
    g_view = HelpWebView::Create(nullptr);
    if (!g_view) {
        std::fprintf(stderr, "bench_HelpWebView: the web view module did not load\n");
        return 1;
    }
    g_view->resize(555, 600);
    g_view->show();
    std::printf("first view made (module loaded, engine started): %.1f ms\n", first.nsecsElapsed() / 1e6);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_HelpWebView", "BM_BareWebViewReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete g_view;
    sim.Stop();
    return 0;
}
