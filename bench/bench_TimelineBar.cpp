// A timeline bar (40 x 800) fed 10,000 spans over a day (continuous recordings, clipped motion
// and alarm-input events, overlapping) and painted into an image, beside the bare reference of
// the same work: one QPainter::fillRect per span, at the same rows, into an image of the same
// size. The bar merges spans into pixel regions, so its paint costs one fill per distinct
// rectangle; the paint alone of an already fed bar shows that part.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <random>
#include <vector>

#include "BenchRatioReporter.h"
#include "player/BorvTimelineBar.h"
#include "skin/UiEnvironment.h"

namespace {

constexpr int kSpans = 10000;
constexpr int kDay = 86400;
const QSize kBarSize(40, 800);

struct Span
{
    EVENT_REC_TYPE type;
    int start;
    int end;
    bool clip;
};

const std::vector<Span> &Spans()
{
    static const std::vector<Span> spans = [] {
        std::vector<Span> list;
        std::mt19937 random(11);
        // A fifth continuous recordings first (they clip the events), the rest events.
        for (int i = 0; i < kSpans; ++i) {
            const int start = int(random() % kDay);
            const int length = 5 + int(random() % 600);
            const EVENT_REC_TYPE type = i < kSpans / 5 ? EVENT_REC_CONT : (i % 2 ? EVENT_REC_MD : EVENT_REC_IO);
            list.push_back({type, start, start + length, type != EVENT_REC_CONT && i % 3 == 0});
        }
        return list;
    }();
    return spans;
}

void Feed(BorvTimelineBar &bar)
{
    bar.Reset();
    bar.SetMinMaxTime(0, kDay);
    for (const Span &s : Spans())
        bar.SetEventInfo(s.type, s.start, s.end, s.clip);
}

void BM_TimelineBarFeedAndPaint(benchmark::State &state)
{
    BorvTimelineBar bar;
    bar.resize(kBarSize);
    QImage image(kBarSize, QImage::Format_RGB32);
    for (auto _ : state) {
        Feed(bar);
        bar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSpans);
}
BENCHMARK(BM_TimelineBarFeedAndPaint)->Unit(benchmark::kMicrosecond);

void BM_TimelineBarPaint(benchmark::State &state)
{
    BorvTimelineBar bar;
    bar.resize(kBarSize);
    Feed(bar);
    QImage image(kBarSize, QImage::Format_RGB32);
    for (auto _ : state) {
        bar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TimelineBarPaint)->Unit(benchmark::kMicrosecond);

void BM_FillRectPerSpanReference(benchmark::State &state)
{
    QImage image(kBarSize, QImage::Format_RGB32);
    const QColor colours[5] = {Qt::white, QColor("#4CDCFF"), QColor("#575D61"), Qt::white, QColor("#A8ABAD")};
    const double rowsPerSecond = double(kBarSize.height()) / kDay;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (const Span &s : Spans()) {
            const int top = int(std::floor(s.start * rowsPerSecond));
            const int bottom = int(std::ceil((s.end - 1) * rowsPerSecond));
            painter.fillRect(QRect(0, top, kBarSize.width(), std::max(bottom - top + 1, 1)), colours[s.type]);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSpans);
}
BENCHMARK(BM_FillRectPerSpanReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiEnvironment::Init(false);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_TimelineBarFeedAndPaint", "BM_FillRectPerSpanReference"},
                                 {"BM_TimelineBarPaint", "BM_FillRectPerSpanReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
