// Every event of every widget passes the idle-task scheduler; this measures the time per event
// through IdleTaskScheduler::HandleEvent with the three tasks of a signed-in session (automatic
// sign-out, cursor and focus hiding) beside an empty application event filter called on the same
// events, same run: a mouse move inside the input guard, a key press inside the key guard and a
// paint. The ratio of each pair is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include <memory>

#include "BenchRatioReporter.h"
#include "desktop/idle/AutoLogout.h"
#include "desktop/idle/AutohideCursor.h"
#include "desktop/idle/AutohideFocus.h"
#include "desktop/idle/IdleTaskScheduler.h"

namespace {

IdleTaskScheduler *g_scheduler = nullptr;
QWidget *g_target = nullptr;

class EmptyFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Q_UNUSED(watched)
        Q_UNUSED(event)
        return false;
    }
};

std::unique_ptr<QEvent> Move()
{
    return std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                                         Qt::NoModifier);
}

std::unique_ptr<QEvent> Key()
{
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
}

std::unique_ptr<QEvent> Paint()
{
    return std::make_unique<QPaintEvent>(QRect(0, 0, 10, 10));
}

template <class MakeEvent>
void Scheduler(benchmark::State &state, MakeEvent make)
{
    auto event = make();
    // The first event of a kind is counted; the rest fall inside its guard, as input does.
    g_scheduler->HandleEvent(event.get());
    for (auto _ : state) {
        g_scheduler->HandleEvent(event.get());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

template <class MakeEvent>
void Filter(benchmark::State &state, MakeEvent make)
{
    auto event = make();
    EmptyFilter filter;
    QObject *object = &filter;
    for (auto _ : state) {
        // Keeps the call virtual, as the application makes it.
        benchmark::DoNotOptimize(object);
        const bool result = object->eventFilter(g_target, event.get());
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SchedulerMove(benchmark::State &state)
{
    Scheduler(state, Move);
}
void BM_FilterMove(benchmark::State &state)
{
    Filter(state, Move);
}
void BM_SchedulerKey(benchmark::State &state)
{
    Scheduler(state, Key);
}
void BM_FilterKey(benchmark::State &state)
{
    Filter(state, Key);
}
void BM_SchedulerPaint(benchmark::State &state)
{
    Scheduler(state, Paint);
}
void BM_FilterPaint(benchmark::State &state)
{
    Filter(state, Paint);
}

BENCHMARK(BM_SchedulerMove);
BENCHMARK(BM_FilterMove);
BENCHMARK(BM_SchedulerKey);
BENCHMARK(BM_FilterKey);
BENCHMARK(BM_SchedulerPaint);
BENCHMARK(BM_FilterPaint);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int appArgc = 1;
    QApplication app(appArgc, argv);
    QWidget target;
    g_target = &target;
    IdleTaskScheduler scheduler(nullptr);
    g_scheduler = &scheduler;
    scheduler.RestartIdleTimer();
    scheduler.UpdateTask(QStringLiteral("AutoLogout"), new AutoLogout(&scheduler, 10, true));
    scheduler.UpdateTask(QStringLiteral("AutohideCursor"), new AutohideCursor(&scheduler, &target));
    scheduler.UpdateTask(QStringLiteral("AutohideFocus-0"), new AutohideFocus(&scheduler, &target));

    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SchedulerMove", "BM_FilterMove"},
                                 {"BM_SchedulerKey", "BM_FilterKey"},
                                 {"BM_SchedulerPaint", "BM_FilterPaint"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
