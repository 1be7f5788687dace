// Events through the application object's notify with the main dialog's global hook (after
// Init) beside the same events through bare QApplication::notify on the same object, same run:
// mouse moves, mouse presses, key releases and paints delivered to a plain widget. The ratio of
// the two is printed at the end.
//
// The pop-up registries (floating menus, tree combo boxes) belong to the kit's input layers: on
// a tree without them a press walks no registration.
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/JournalSender.h"
#include "shell/Display.h"

namespace {

Display *g_app = nullptr;
QWidget *g_target = nullptr;

class PlainWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override {}
};

template <class MakeEvent>
void Deliver(benchmark::State &state, const char *name, bool hooked, MakeEvent make)
{
    auto event = make();
    for (auto _ : state) {
        const bool result = hooked ? g_app->notify(g_target, event.get())
                                   : g_app->QApplication::notify(g_target, event.get());
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(name);
}

std::unique_ptr<QEvent> Move()
{
    return std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                                         Qt::NoModifier);
}

std::unique_ptr<QEvent> Press()
{
    return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton,
                                         Qt::LeftButton, Qt::NoModifier);
}

std::unique_ptr<QEvent> KeyRelease()
{
    return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
}

std::unique_ptr<QEvent> Paint()
{
    return std::make_unique<QPaintEvent>(QRect(0, 0, 10, 10));
}

void BM_MouseMove(benchmark::State &state)
{
    Deliver(state, "move", state.range(0) != 0, Move);
}
void BM_MousePress(benchmark::State &state)
{
    Deliver(state, "press", state.range(0) != 0, Press);
}
void BM_KeyRelease(benchmark::State &state)
{
    Deliver(state, "key release", state.range(0) != 0, KeyRelease);
}
void BM_Paint(benchmark::State &state)
{
    Deliver(state, "paint", state.range(0) != 0, Paint);
}

BENCHMARK(BM_MouseMove)->Arg(1)->Arg(0)->ArgName("hooked");
BENCHMARK(BM_MousePress)->Arg(1)->Arg(0)->ArgName("hooked");
BENCHMARK(BM_KeyRelease)->Arg(1)->Arg(0)->ArgName("hooked");
BENCHMARK(BM_Paint)->Arg(1)->Arg(0)->ArgName("hooked");

// Keeps the console output and notes the time per event of each run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                m_ns[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const
    {
        for (const char *name : {"BM_MouseMove", "BM_MousePress", "BM_KeyRelease", "BM_Paint"}) {
            const auto hooked = m_ns.find(std::string(name) + "/hooked:1");
            const auto bare = m_ns.find(std::string(name) + "/hooked:0");
            if (hooked != m_ns.end() && bare != m_ns.end() && bare->second > 0) {
                printf("%-14s hooked %.1f ns, bare %.1f ns, ratio %.2f (%.2f M events/s hooked)\n", name,
                       hooked->second, bare->second, hooked->second / bare->second, 1e3 / hooked->second);
            }
        }
    }

private:
    std::map<std::string, double> m_ns;
};

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    JournalSender::CreateInstance(QStringLiteral("bench-notify"));
    int appArgc = 1;
    Display app(appArgc, argv);
    app.Init();
    g_app = &app;
    PlainWidget target;
    target.resize(100, 100);
    target.show();
    g_target = &target;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    app.Release();
    JournalSender::FreeInstance();
    return 0;
}
