// The GUI thread's wake-ups at rest once a help page has been shown and its view closed, beside a
// bare QApplication showing an empty window (the same program started again with --bare, its
// own process), by turns over spans of the same length (`--span-s`, default 10) for `--rounds`
// rounds (default 3). The help side makes the help page view (HelpWebView, the module the client
// loads), loads one of the simulator's offline help pages, deletes the view and waits for the
// engine's rest to begin (WebEngineRest's grace and a second more) before its span; the first
// round also measures, once, a span with the view open and one before the engine ever started.
// Each span counts the turns of the GUI thread's event loop that woke from waiting
// (QAbstractEventDispatcher::awake), the thread's voluntary context switches (/proc: each sleep
// it woke from, whatever woke it) and the timer events by receiver class. The last lines give
// the wake-ups per second of each side and their ratio per round.
// Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "BenchRatioReporter.h"
#include "BenchRestSpan.h"
#include "BenchWebEngineMain.h"
#include "apps/help/HelpWebView.h"
#include "platform/WebEngineRest.h"
#include "tests/common/SimServer.h"

namespace {

int RunBare(int spanMs)
{
    QWidget window;
    window.resize(640, 480);
    window.show();
    RestSpan::Counter counter;
    // Settled as the help side is.
    counter.Measure(1000);
    const RestSpan::Span span = counter.Measure(spanMs);
    std::printf("BARE %d %ld %.6f\n", span.awake, span.switches, span.seconds);
    return 0;
}

RestSpan::Span BareSpan(const QString &self, int spanMs)
{
    QProcess bare;
    bare.start(self, {QStringLiteral("--bare"), QString::number(spanMs)});
    RestSpan::Span span;
    if (!bare.waitForFinished(spanMs + 60000)) {
        bare.kill();
        bare.waitForFinished();
        return span;
    }
    for (const QByteArray &line : bare.readAllStandardOutput().split('\n')) {
        if (line.startsWith("BARE ")) {
            const QList<QByteArray> fields = line.split(' ');
            span.awake = fields.value(1).toInt();
            span.switches = fields.value(2).toLong();
            span.seconds = fields.value(3).toDouble();
        }
    }
    return span;
}

bool Wait(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 30000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// A help page shown in a new view, which is then deleted; true once it had loaded.
bool ShowAndClose(SimServer &sim, int round, RestSpan::Counter *counter, RestSpan::Span *open)
{
    HelpWebView *view = HelpWebView::Create(nullptr);
    if (!view) {
        return false;
    }
    view->resize(555, 600);
    view->show();
    bool loaded = false;
    QObject::connect(view, &HelpWebView::SigLoaded, view, [&](bool ok) { loaded = ok; });
    view->LoadUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/webman/3rdparty/Vantory/help/enu/%2")
                           .arg(sim.Port())
                           .arg(round % 2 ? QStringLiteral("Camera/camera.html")
                                          : QStringLiteral("Liveview/liveview.html"))),
                  false);
    const bool ok = Wait([&] { return loaded; });
    if (ok && open) {
        *open = counter->Measure(3000);
    }
    delete view;
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int spanS = 10;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bare") == 0 && i + 1 < argc) {
            QApplication app(argc, argv);
            return RunBare(std::atoi(argv[i + 1]));
        }
        if (std::strcmp(argv[i], "--span-s") == 0 && i + 1 < argc) {
            spanS = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        }
    }
    const BenchWebEngineProcess process;
    QApplication app(argc, argv);
    BenchWebEngineSim bench("bench_RestWakeups");
    if (!bench.Start()) {
        return 1;
    }
    SimServer &sim = bench.Sim();
    const QString self = QCoreApplication::applicationFilePath();
    const int spanMs = spanS * 1000;
    RestSpan::Counter counter;
    QWidget window;
    window.resize(640, 480);
    window.show();
    counter.Measure(1000);
    RestSpan::PrintSpan("before the engine started", counter.Measure(spanMs));
    std::vector<double> help;
    std::vector<double> bare;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const RestSpan::Span reference = BareSpan(self, spanMs);
        RestSpan::PrintSpan("bare QApplication", reference);
        RestSpan::Span open;
        if (!ShowAndClose(sim, round, &counter, round == 0 ? &open : nullptr)) {
            std::fprintf(stderr, "bench_RestWakeups: the help page did not load\n");
            return 1;
        }
        if (round == 0) {
            RestSpan::PrintSpan("help page open", open);
        }
        counter.Measure(WebEngineRest::kGraceMs + 1000);
        const RestSpan::Span closed = counter.Measure(spanMs);
        RestSpan::PrintSpan("help page closed", closed);
        help.push_back(closed.AwakePerS());
        bare.push_back(reference.AwakePerS());
        if (reference.AwakePerS() > 0) {
            ratios.push_back(closed.AwakePerS() / reference.AwakePerS());
        }
    }
    std::printf(
        "\nGUI-thread wake-ups/s at rest, help page closed: median %.2f; bare QApplication: median %.2f\n",
        BenchRatioReporter::Median(help), BenchRatioReporter::Median(bare));
    for (size_t i = 0; i < help.size(); ++i) {
        std::printf("round %zu: %.2f beside %.2f\n", i + 1, help[i], bare[i]);
    }
    if (!ratios.empty()) {
        std::printf("ratio (median of rounds): %.2f\n", BenchRatioReporter::Median(ratios));
    }
    sim.Stop();
    return 0;
}
