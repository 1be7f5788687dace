// The camera application region reader on 16 applications of 64 points each, beside one
// QRegularExpression::globalMatch of the point pattern over the same text; and the grid mask
// painted over 1280x720 in the edit and the preview style (a region of half the cells in
// blocks, so both boundaries and fills are drawn), beside a bare QPainter drawing the same
// 1200 cell rectangles into the same picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <array>

#include "BenchRatioReporter.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "skin/UiEnvironment.h"
#include "storeutil/AcapUtils.h"

namespace {

// Builds 16 lines of 64 points, 1024 in all. x climbs from -1 in steps of 1/32 and y is fixed per
// application: app 8 with k = 16 gives "&x=-0.5000,y=0.0000".
QString RegionText()
{
    QString text;
    for (int app = 0; app < 16; ++app) {
        text += QStringLiteral("appIdx=%1&showAreaFlag=3").arg(app);
        for (int k = 0; k < 64; ++k)
            text += QStringLiteral("&x=%1,y=%2").arg(-1.0 + k / 32.0, 0, 'f', 4).arg(0.5 - app / 16.0, 0, 'f', 4);
        text += QLatin1Char('\n');
    }
    return text;
}

void BM_ParseAppRegions(benchmark::State &state)
{
    const QString text = RegionText();
    for (auto _ : state) {
        // A fresh map per iteration keeps entries of the previous pass from turning inserts into
        // overwrites; its construction and destruction are timed too.
        AcapPositionMap positions;
        AcapUtils::ParseAppDetectRegionPos(text, positions);
        benchmark::DoNotOptimize(positions.size());
    }
    // QString stores UTF-16, two bytes per character, hence the factor 2. The reference counts the
    // same way, so the throughputs compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_ParseAppRegions);

void BM_PointGlobalMatchReference(benchmark::State &state)
{
    const QString text = RegionText();
    // Built once outside the loop. The "x=0" inside "appIdx=0" is not counted, because "&" follows
    // the number where the pattern needs ",y=".
    const QRegularExpression point(QStringLiteral("x=([-+]?[0-9]*\\.?[0-9]+),y=([-+]?[0-9]*\\.?[0-9]+)"));
    for (auto _ : state) {
        int n = 0;
        QRegularExpressionMatchIterator it = point.globalMatch(text);
        while (it.hasNext()) {
            it.next();
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_PointGlobalMatchReference);

// A checkerboard of 5 by 5 cell blocks on 40 columns. Cell 0 is selected, cell 5 is not (block
// column 1), cell 200 is not (block row 1), and cell 205 is again (1 + 1 is even).
std::array<bool, MDAreaSelectMask::kCells> Blocks()
{
    std::array<bool, MDAreaSelectMask::kCells> cells{};
    for (int k = 0; k < MDAreaSelectMask::kCells; ++k)
        cells[k] = ((k % 40) / 5 + (k / 40) / 5) % 2 == 0;
    return cells;
}

// Shared body of both style benchmarks: the widget, its selection and the image are prepared once,
// and only clearing and rendering are timed.
void PaintMask(benchmark::State &state, MDAreaSelectMask::STYLE style)
{
    MDAreaSelectMask mask(nullptr, style);
    mask.SetImgSize(QSize(1280, 720));
    mask.setFixedSize(1280, 720);
    const auto cells = Blocks();
    mask.SetSelectSegment(cells.data());
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Without clearing, translucent strokes and fills would build up from one iteration to the
        // next. The reference clears its image too.
        image.fill(Qt::transparent);
        // Passing DrawChildren alone leaves out DrawWindowBackground, so the widget's background
        // is not painted over the transparent image.
        mask.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PaintMaskEdit(benchmark::State &state) { PaintMask(state, MDAreaSelectMask::STYLE_EDIT); }
BENCHMARK(BM_PaintMaskEdit)->Unit(benchmark::kMicrosecond);
void BM_PaintMaskPreview(benchmark::State &state) { PaintMask(state, MDAreaSelectMask::STYLE_PREVIEW); }
BENCHMARK(BM_PaintMaskPreview)->Unit(benchmark::kMicrosecond);

void BM_BareRectsReference(benchmark::State &state)
{
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    // Cells are 32 by 24 pixels, which fills 1280 by 720 exactly with 40 columns and 30 rows.
    const double cw = 1280 / 40.0;
    const double ch = 720 / 30.0;
    const QPen pen(QColor(25, 161, 255, 77), 1);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Neighbouring rectangles share an edge: the first cell ends at x = 32, where the second
        // begins, so inner lines are stroked twice.
        for (int row = 0; row < 30; ++row) {
            for (int column = 0; column < 40; ++column)
                painter.drawRect(QRectF(int(cw * column), int(ch * row), cw, ch));
        }
        // Finishes painting before the image's pixels are read.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BareRectsReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Has to exist before PaintMask creates its widget, as Qt allows no QWidget without a
    // QApplication.
    QApplication app(argc, argv);
    UiEnvironment::Init(false);
    benchmark::Initialize(&argc, argv);
    // Both mask styles are divided by the same bare-rectangle time, so their two ratios can be
    // compared with each other.
    BenchRatioReporter reporter({{"BM_ParseAppRegions", "BM_PointGlobalMatchReference"},
                                 {"BM_PaintMaskEdit", "BM_BareRectsReference"},
                                 {"BM_PaintMaskPreview", "BM_BareRectsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
