// GUI-thread time of the video-out widgets: 16 cells of 640x360 each take one decoded frame of
// that size (intake and task), get its result back from the image-processing pool, and are
// repainted at one repaint tick; beside 16 bare QWidgets painting the same QImages (set, then
// one repaint of the window). Time is the GUI thread's CPU time per round of 16 frames
// (manual time), so the pool's workers do not count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <ctime>
#include <vector>

#include "BenchRatioReporter.h"
#include "media/VideoFrameQt.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/imgproc/BorvImgProcThreadPool.h"

namespace {

constexpr int kCells = 16;
const QSize kCellSize(640, 360);

// CPU time of the calling thread only, so two readings can be subtracted only when both come from
// the same thread. Time spent asleep adds nothing.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

QSharedPointer<VideoFrameQt> MakeFrame(int i)
{
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_image = QImage(kCellSize, QImage::Format_RGB32);
    // The modulo keeps the hue inside 0 to 359: i = 15 gives 345, while i = 22 gives 506, which
    // wraps to 146.
    frame->m_image.fill(QColor::fromHsv((i * 23) % 360, 200, 200));
    frame->m_valid = true;
    return frame;
}

class BareCell : public QWidget
{
public:
    using QWidget::QWidget;
    QImage image;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
};

// The caller owns the returned window and deletes it. The cells are its children and die with it,
// so the pointers appended to `cells` must not be used afterwards.
QWidget *Window(std::vector<QWidget *> &cells, bool project)
{
    auto *window = new QWidget();
    window->resize(kCellSize.width() * 4, kCellSize.height() * 4);
    for (int i = 0; i < kCells; ++i) {
        QWidget *cell = project ? static_cast<QWidget *>(new BorvVideoOutWidget(window))
                                : static_cast<QWidget *>(new BareCell(window));
        // Fills a grid of four columns row by row: cell 6 lands in column 2, row 1, at (1280,
        // 360).
        cell->setGeometry((i % 4) * kCellSize.width(), (i / 4) * kCellSize.height(), kCellSize.width(),
                          kCellSize.height());
        cells.push_back(cell);
    }
    window->show();
    QCoreApplication::processEvents();
    return window;
}

void BM_VideoOutCells16(benchmark::State &state)
{
    std::vector<QWidget *> cells;
    QWidget *window = Window(cells, true);
    // Two sets with shifted hues, used in alternate rounds, so a cell gets a different picture
    // from the one it already shows.
    std::vector<QSharedPointer<VideoFrameQt>> frames[2];
    for (int i = 0; i < kCells; ++i) {
        frames[0].push_back(MakeFrame(i));
        frames[1].push_back(MakeFrame(i + 7));
    }
    int results = 0;
    for (QWidget *cell : cells) {
        QObject::connect(static_cast<BorvVideoOutWidget *>(cell), &BorvVideoOutWidget::SigAnalysisResultUpdated,
                         [&results]() { ++results; });
    }
    int round = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        // Reset before the first frame is handed over, so that no result of this round is lost
        // from the count.
        results = 0;
        for (int i = 0; i < kCells; ++i) {
            static_cast<BorvVideoOutWidget *>(cells[i])->SlotUpdateRawVideoFrame(frames[round % 2][i]);
        }
        // Each frame must lead to one signal, or this loop does not end. Waiting for events lets
        // the thread sleep, which its CPU clock does not count.
        while (results < kCells) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // The tick is called directly instead of waiting for a timer, and repaint() paints before
        // it returns, so both fall inside the measured span.
        BorvVideoOutTimer::GetInstance()->SlotPaintVideoOut();
        window->repaint();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        ++round;
    }
    // Also ends the connections whose lambdas hold a reference to `results`, while that variable
    // is still alive.
    delete window;
}
BENCHMARK(BM_VideoOutCells16)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BareQWidgetCells16Reference(benchmark::State &state)
{
    std::vector<QWidget *> cells;
    QWidget *window = Window(cells, false);
    std::vector<QSharedPointer<VideoFrameQt>> frames[2];
    for (int i = 0; i < kCells; ++i) {
        frames[0].push_back(MakeFrame(i));
        frames[1].push_back(MakeFrame(i + 7));
    }
    int round = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < kCells; ++i) {
            auto *cell = static_cast<BareCell *>(cells[i]);
            // QImage shares its pixels implicitly, so this assignment copies no picture data.
            cell->image = frames[round % 2][i]->m_image;
            cell->update();
        }
        window->repaint();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        ++round;
    }
    delete window;
}
BENCHMARK(BM_BareQWidgetCells16Reference)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin on construction. A platform
    // already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    benchmark::Initialize(&argc, argv);
    // The names must match the reported ones, where the library appends "/manual_time" because of
    // UseManualTime().
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_VideoOutCells16/manual_time", "BM_BareQWidgetCells16Reference/manual_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    return 0;
}
