// Mouse input over a player's on-screen display beside bare Qt doing the same work:
//  - one mouse move sent to the control panel of a live cell, through the panel's event filter
//    to the processor holding the control right (the PTZ processor: direction sector and
//    cursor), beside one mouse move sent to a plain widget whose event filter hands it to a
//    virtual handler;
//  - the drag-zoom rectangle for 1,000 pointer positions, beside QRect::normalized alone for the
//    same positions.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <cstdio>
#include <vector>

#include "BenchRatioReporter.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/processor/BorvOsdDragZoomProcessor.h"
#include "player/osd/processor/BorvOsdPtzProcessor.h"
#include "tests/player/osd/OsdTestPlayer.h"

namespace {

constexpr int kPositions = 1000;

// Pointer positions over an 800 x 450 panel and beyond its edges, from a fixed start.
std::vector<QPoint> Positions()
{
    std::vector<QPoint> points;
    points.reserve(kPositions);
    for (int i = 0; i < kPositions; ++i) {
        points.emplace_back((i * 37) % 1000 - 100, (i * 53) % 600 - 75);
    }
    return points;
}

// Two points a few pixels apart in different sectors, so that every move changes the cursor.
const QPoint kMoves[2] = {QPoint(700, 200), QPoint(100, 250)};

void BM_OsdMouseMoveToHolder(benchmark::State &state)
{
    sMediaInfo info;
    info.videoType = VIDEO_TYPE_H264;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.ptzCap = PTZ_CAP_PAN | PTZ_CAP_TILT;
    info.ptzDirection = 32;
    OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, info, QSize(800, 450));
    cell.panel->SetFocus(true, true);
    if (cell.panel->GetControlRightHolder() != static_cast<BorvOsdProcessorBase *>(cell.panel->GetPtzProcessor())) {
        state.SkipWithError("the PTZ processor does not hold the control right");
        return;
    }
    QWidget *control = cell.panel->GetControlPanel();
    int i = 0;
    for (auto _ : state) {
        const QPoint p = kMoves[i++ & 1];
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
    }
}
BENCHMARK(BM_OsdMouseMoveToHolder)->Unit(benchmark::kNanosecond);

class Handler
{
public:
    virtual ~Handler() = default;
    virtual void Handle(QEvent *event) { m_last = event->type(); }
    int m_last = 0;
};

class BareFilter : public QObject
{
public:
    explicit BareFilter(Handler *handler) : m_handler(handler) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            m_handler->Handle(event);
        }
        return false;
    }

private:
    Handler *m_handler;
};

void BM_BareEventFilterReference(benchmark::State &state)
{
    QWidget widget;
    widget.resize(800, 450);
    widget.setMouseTracking(true);
    widget.show();
    Handler handler;
    BareFilter filter(&handler);
    widget.installEventFilter(&filter);
    int i = 0;
    for (auto _ : state) {
        const QPoint p = kMoves[i++ & 1];
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }
    benchmark::DoNotOptimize(handler.m_last);
}
BENCHMARK(BM_BareEventFilterReference)->Unit(benchmark::kNanosecond);

void BM_DragZoomRects(benchmark::State &state)
{
    const std::vector<QPoint> points = Positions();
    const QPoint start(400, 225);
    for (auto _ : state) {
        for (const QPoint &p : points) {
            QRect rect = BorvOsdDragZoomProcessor::ZoomRect(start, p, 800, 450);
            benchmark::DoNotOptimize(rect);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_DragZoomRects)->Unit(benchmark::kMicrosecond);

void BM_QRectNormalizedReference(benchmark::State &state)
{
    const std::vector<QPoint> points = Positions();
    const QPoint start(400, 225);
    for (auto _ : state) {
        for (const QPoint &p : points) {
            QRect rect = QRect(start, p).normalized();
            benchmark::DoNotOptimize(rect);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_QRectNormalizedReference)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitOsdTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_OsdMouseMoveToHolder", "BM_BareEventFilterReference"},
                                 {"BM_DragZoomRects", "BM_QRectNormalizedReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FreeOsdTestEnv();
    return 0;
}
