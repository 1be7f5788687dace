// The image-processing pool and the repaint timer, without the stages' own work:
// - round trips of 1, 16 and 64 fake cells whose every stage is up to date (so a task only
//   travels to a worker and back), beside QtConcurrent::run of the same empty work with a
//   QFutureWatcher bringing each result back to the GUI thread: frames per second (wall time)
//   and GUI-thread CPU time per task (cpu_time per iteration, and the counter gui_us_per_task);
// - GUI time per repaint tick for 64 registered cells (their registration included), beside 64
//   bare QWidget::update() calls on the same widgets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFutureWatcher>
#include <QWidget>
#include <QtConcurrent>

#include <ctime>
#include <memory>
#include <vector>

#include "BenchRatioReporter.h"
#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutIf.h"
#include "player/BorvVideoOutTimer.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"

namespace {

// Reads the CPU clock of the calling thread only, so time blocked in the event loop is left out.
// Two readings can be subtracted only when both come from the same thread.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Neither override draws: one copies a counter, the other asks Qt for a later paint. The cell owns
// its renderer through m_renderer and deletes it with itself.
class FakeCell : public QWidget, public BorvVideoOutIf
{
public:
    explicit FakeCell(QWidget *parent) : QWidget(parent), m_renderer(BorvVideoOutBase::GetVideoOutWidget(nullptr)) {}
    void UpdateBackupVideoFrame() override { m_painted = m_latest; }
    void RepaintVideoOut() override { update(); }
    BorvVideoOutBase *GetGpuRenderer() const override { return m_renderer.get(); }
    int m_latest = 0;
    int m_painted = 0;

private:
    std::unique_ptr<BorvVideoOutBase> m_renderer;
};

QWidget *g_window = nullptr;
// main fills this with 64 cells before the benchmarks run. The window owns them as child widgets,
// so nothing here deletes them, and an Arg above 64 would index past the end.
std::vector<FakeCell *> g_cells;

BorvImgProcParam UpToDate()
{
    BorvImgProcParam p;
    p.srcFrame.m_image = QImage(1920, 1080, QImage::Format_RGB32);
    p.srcFrame.m_valid = true;
    p.enhParam.SetEnhanced(true);
    p.dewarpParam.upToDate = true;
    p.scaleParam.upToDate = true;
    p.anlysParam.upToDate = true;
    return p;
}

// Call after the timed loop, when iterations() is final. With 100 iterations of 16 cells, tasks is
// 1600, and 0.008 s of GUI time gives 5 us per task.
void Report(benchmark::State &state, int cells, double guiSeconds)
{
    const double tasks = static_cast<double>(state.iterations()) * cells;
    state.SetItemsProcessed(static_cast<int64_t>(tasks));
    state.counters["gui_us_per_task"] = guiSeconds * 1e6 / tasks;
}

void PoolRoundTrip(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    BorvImgProcThreadPool *pool = BorvImgProcThreadPool::GetInstance();
    const BorvImgProcParam param = UpToDate();
    int pending = 0;
    const double start = ThreadCpuSeconds();
    for (auto _ : state) {
        pending = n;
        for (int i = 0; i < n; ++i) {
            auto *task = new BorvImgProcTask();
            task->SetImgProcParam(param);
            QObject::connect(task, &BorvImgProcTask::SigImageProcessed, [&pending] { --pending; });
            // deleteLater as the deleter hands the deletion to the event loop of the task's own
            // thread, whichever thread drops the last reference.
            pool->EnqueueTask(g_cells[i], QSharedPointer<BorvImgProcTask>(task, &QObject::deleteLater));
        }
        while (pending > 0) {
            // WaitForMoreEvents sleeps until something arrives. A polling loop would burn
            // GUI-thread CPU and spoil gui_us_per_task.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    Report(state, n, ThreadCpuSeconds() - start);
}
// Wall time is what counts, because the workers' CPU time is not the main thread's. UseRealTime
// also appends "/real_time" to the names, which the pairs in main must repeat.
BENCHMARK(PoolRoundTrip)->Arg(1)->Arg(16)->Arg(64)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BareConcurrentRun(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const BorvImgProcParam param = UpToDate();
    int pending = 0;
    const double start = ThreadCpuSeconds();
    for (auto _ : state) {
        pending = n;
        for (int i = 0; i < n; ++i) {
            auto *watcher = new QFutureWatcher<void>();
            // Connected before setFuture, so a run that ends at once still has its finished signal
            // counted. The watcher goes through deleteLater because it is the sender of the signal
            // being handled.
            QObject::connect(watcher, &QFutureWatcher<void>::finished, [&pending, watcher] {
                --pending;
                watcher->deleteLater();
            });
            BorvImgProcParam copy = param;
            watcher->setFuture(QtConcurrent::run([copy] { benchmark::DoNotOptimize(copy.frameSerial); }));
        }
        while (pending > 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    Report(state, n, ThreadCpuSeconds() - start);
}
BENCHMARK(BareConcurrentRun)->Arg(1)->Arg(16)->Arg(64)->UseRealTime()->Unit(benchmark::kMicrosecond);

void TimerTick64(benchmark::State &state)
{
    BorvVideoOutTimer *timer = BorvVideoOutTimer::GetInstance();
    for (auto _ : state) {
        for (FakeCell *cell : g_cells) {
            ++cell->m_latest;
            timer->RegVideoOut(cell);
        }
        // Called directly rather than waited for, so the figure holds the tick's work and no timer
        // interval.
        timer->SlotPaintVideoOut();
        state.PauseTiming();
        // Handles the queued repaints outside the timing. Left pending, they would make the next
        // round's update() calls cheaper, as Qt merges repeated requests.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(TimerTick64)->Unit(benchmark::kMicrosecond);

void BareUpdate64(benchmark::State &state)
{
    for (auto _ : state) {
        for (FakeCell *cell : g_cells) {
            cell->update();
        }
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BareUpdate64)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Set before QApplication, which reads it when constructed. A platform already chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 720);
    for (int i = 0; i < 64; ++i) {
        auto *cell = new FakeCell(&window);
        // Eight columns of 160 and eight rows of 90 fill the 1280x720 window exactly. Cell 10
        // lands at x 320, y 90.
        cell->setGeometry((i % 8) * 160, (i / 8) * 90, 160, 90);
        g_cells.push_back(cell);
    }
    window.show();
    g_window = &window;
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"PoolRoundTrip/1/real_time", "BareConcurrentRun/1/real_time"},
                                 {"PoolRoundTrip/16/real_time", "BareConcurrentRun/16/real_time"},
                                 {"PoolRoundTrip/64/real_time", "BareConcurrentRun/64/real_time"},
                                 {"TimerTick64", "BareUpdate64"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Both singletons are freed while the application and the cells still exist; those go only
    // when main returns.
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    return 0;
}
