// The analytics shape editors beside bare Qt doing the same work:
//  - painting the detection-zone grid of 40 x 30 cells, half of them filled, into an 800 x 600
//    picture (grid lines, cells, cell maths), beside QPainter::fillRect of the same 600 cells at
//    precomputed rectangles alone;
//  - one mouse move's hit test over three 30-vertex zones (vertices, edges, insides), beside
//    QPolygonF::containsPoint on the same three polygons alone.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchRatioReporter.h"
#include "player/osd/AnlysElementZone.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Divided into 40 by 30 cells, this gives cells of 20 x 20 pixels. The hit tests use the same size
// to spread their points.
const QSize kPanel(800, 600);
constexpr int kVertices = 30;
constexpr int kMoves = 256;

// Every other cell on, as a checkerboard.
DetectionZone HalfFilled()
{
    DetectionZone zone;
    for (int c = 0; c < DetectionZone::kColumns; ++c) {
        for (int r = 0; r < DetectionZone::kRows; ++r) {
            // A cell is on when column plus row is odd: (0, 0) is off, (0, 1) and (1, 0) are on.
            // No two filled cells share a side.
            zone.At(c, r) = (c + r) & 1;
        }
    }
    return zone;
}

// Clearing the image and opening a painter are inside the timed loop here and in the reference
// alike, so both sides carry that cost.
void BM_ZoneGridPaint(benchmark::State &state)
{
    QWidget panel;
    panel.resize(kPanel);
    AnlysElementZone zone(&panel);
    zone.SetDetectZone(HalfFilled());
    QImage image(kPanel, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        // The painter ends with the loop body, before the next iteration clears the image it was
        // drawing on.
        QPainter painter(&image);
        zone.Paint(painter);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ZoneGridPaint)->Unit(benchmark::kMicrosecond);

// The rectangles are worked out before the loop, so only the clearing, the painter and the fills
// are timed.
void BM_FillRectReference(benchmark::State &state)
{
    const DetectionZone cells = HalfFilled();
    std::vector<QRect> rects;
    const double cw = kPanel.width() / 40.0;
    const double ch = kPanel.height() / 30.0;
    for (int c = 0; c < 40; ++c) {
        for (int r = 0; r < 30; ++r) {
            if (cells.At(c, r)) {
                // This QRect constructor takes an inclusive bottom-right corner. Cell (1, 0) runs
                // from x 20 to 38 and y 0 to 18, which is 19 x 19 pixels and leaves one pixel free
                // for a grid line.
                rects.emplace_back(QPoint(int(c * cw), int(r * ch)), QPoint(int((c + 1) * cw) - 2, int((r + 1) * ch) - 2));
            }
        }
    }
    const QColor colour(0, 153, 230, 80);
    QImage image(kPanel, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (const QRect &rect : rects) {
            painter.fillRect(rect, colour);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_FillRectReference)->Unit(benchmark::kMicrosecond);

// A 30-vertex star-shaped zone round a centre, in ratio form.
QString Zone(double cx, double cy, double radius)
{
    QStringList parts;
    for (int i = 0; i < kVertices; ++i) {
        const double a = 2 * M_PI * i / kVertices;
        // Odd vertices sit at 0.7 of the radius, which makes the outline concave. For Zone(0.25,
        // 0.35, 0.2), vertex 0 is "0.4500,0.3500" and vertex 1, 12 degrees on, is "0.3869,0.3791".
        const double r = radius * (i & 1 ? 0.7 : 1.0);
        parts << QString::number(cx + r * std::cos(a), 'f', 4) << QString::number(cy + r * std::sin(a), 'f', 4);
    }
    return parts.join(QLatin1Char(','));
}

// The points are fixed rather than random, so both hit-test benchmarks see the same sequence.
// Point 22 is (814 % 800, 1166 % 600), which is (14, 566).
std::vector<QPointF> Moves()
{
    std::vector<QPointF> moves;
    for (int i = 0; i < kMoves; ++i) {
        moves.emplace_back((i * 37) % kPanel.width(), (i * 53) % kPanel.height());
    }
    return moves;
}

Json::Value ThreeZones()
{
    Json::Value task(Json::objectValue);
    // Semicolons separate the zones and commas the coordinates within one. These centres and radii
    // keep every vertex between 0 and 1, inside the panel.
    task["det_region"] = (Zone(0.25, 0.35, 0.2) + ";" + Zone(0.6, 0.5, 0.25) + ";" + Zone(0.45, 0.7, 0.2)).toStdString();
    task["region_type"] = 0;
    task["det_region_cnt"] = 3;
    return task;
}

void BM_ZoneHitTest(benchmark::State &state)
{
    QWidget panel;
    panel.resize(kPanel);
    VAElementMuitiRegion regions(&panel);
    regions.Import(ThreeZones(), 0);
    // An import that dropped zones or vertices would make the hit test look cheaper than it is, so
    // the run is reported as an error instead of being timed.
    if (regions.GetZone(2).size() != kVertices || regions.GetRegionCount() != 3) {
        state.SkipWithError("the zones did not import");
        return;
    }
    const std::vector<QPointF> moves = Moves();
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps after 256 points, so the loop can run for any number of iterations. Each
        // one makes a single lookup.
        const VAElementMuitiRegion::RegionVertexPair pair = regions.GetNearestElement(moves[i++ % kMoves]);
        benchmark::DoNotOptimize(pair);
    }
}
BENCHMARK(BM_ZoneHitTest)->Unit(benchmark::kNanosecond);

// The project class is used only to turn the zones into pixel polygons. They are copied before the
// loop, so the timed part is plain Qt.
void BM_ContainsPointReference(benchmark::State &state)
{
    QWidget panel;
    panel.resize(kPanel);
    VAElementMuitiRegion regions(&panel);
    regions.Import(ThreeZones(), 0);
    const QPolygonF polygons[3] = {QPolygonF(regions.GetPixelZone(0)), QPolygonF(regions.GetPixelZone(1)),
                                   QPolygonF(regions.GetPixelZone(2))};
    const std::vector<QPointF> moves = Moves();
    size_t i = 0;
    for (auto _ : state) {
        const QPointF &p = moves[i++ % kMoves];
        int inside = -1;
        // Stops at the first zone that holds the point, so a point outside all three costs three
        // tests and leaves inside at -1.
        for (int z = 0; z < 3 && inside < 0; ++z) {
            if (polygons[z].containsPoint(p, Qt::WindingFill)) {
                inside = z;
            }
        }
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_ContainsPointReference)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, and it replaces any platform named in the
    // environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Each pair names the project's benchmark first and its reference second. The strings must
    // match the registered function names, so renaming a benchmark means changing them here too.
    BenchRatioReporter reporter({{"BM_ZoneGridPaint", "BM_FillRectReference"},
                                 {"BM_ZoneHitTest", "BM_ContainsPointReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
