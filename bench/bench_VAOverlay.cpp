// The analytics overlay beside bare Qt doing the same work:
//  - one extraction tick of a live overlay whose queue holds 2,000 due results (each shown and
//    dropped), beside QList::removeFirst emptying the same queue;
//  - the valid-place search for one vertex move of an 18-vertex shape that crosses an edge,
//    beside a plain loop of QLineF::intersects of the vertex's two edges over the same edges.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineF>
#include <QtMath>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAGeometry.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kQueue = 2000;

class FixedClock : public BorvOsdVideoAnalysisPanel::VideoClock
{
public:
    qint64 GetLastVideoOutPts() const override { return pts; }
    qint64 GetPlayerCurrentTime(qint64) const override { return pts; }
    int GetPlayerStatus() const override { return 1; }
    qint64 pts = 0;
};

Json::Value Message(int frameId)
{
    Json::Value m(Json::objectValue);
    m["taskId"] = 5;
    m["frameId"] = frameId;
    m["result"] = Json::Value(Json::arrayValue);
    return m;
}

void BM_ExtractTick(benchmark::State &state)
{
    FixedClock clock;
    BorvOsdVideoAnalysisPanel panel(nullptr);
    panel.resize(800, 450);
    panel.SetVideoClock(&clock);
    Json::Value task(Json::objectValue);
    task["analyze_type"] = 0;
    task["owner_crv_id"] = 0;
    task["camera_id"] = 1;
    task["id"] = 5;
    panel.Import(task, false, 1);
    std::vector<Json::Value> messages;
    for (int i = 1; i <= kQueue; ++i) {
        messages.push_back(Message(10000 + i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        clock.pts = 10000;
        panel.SlotExtractLastResult();
        for (const Json::Value &m : messages) {
            panel.AddReulstFromWebSocket(m);
        }
        clock.pts = 10000 + kQueue;
        state.ResumeTiming();
        panel.SlotExtractLastResult();
        benchmark::DoNotOptimize(panel.GetQueueSize());
    }
}
BENCHMARK(BM_ExtractTick)->Unit(benchmark::kMicrosecond);

void BM_RemoveFirstReference(benchmark::State &state)
{
    QList<VAResult> queue;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= kQueue; ++i) {
            queue.append(VAResult(10000 + i, Json::Value(Json::arrayValue)));
        }
        state.ResumeTiming();
        while (!queue.isEmpty()) {
            queue.removeFirst();
        }
        benchmark::DoNotOptimize(queue.size());
    }
}
BENCHMARK(BM_RemoveFirstReference)->Unit(benchmark::kMicrosecond);

// 18 vertices on a circle; vertex 0 is dragged across the opposite side.
QVector<QPointF> Shape()
{
    QVector<QPointF> px;
    for (int i = 0; i < 18; ++i) {
        const double a = 2 * M_PI * i / 18;
        px.append(QPointF(400 + 150 * qCos(a), 225 + 150 * qSin(a)));
    }
    return px;
}

const QPointF kCandidate(230, 240);

void BM_GetValidPoint(benchmark::State &state)
{
    const QVector<QPointF> px = Shape();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetValidPoint(px, 0, kCandidate, true, VAGeometry::InvalidPoint()));
    }
}
BENCHMARK(BM_GetValidPoint);

void BM_IntersectsReference(benchmark::State &state)
{
    const QVector<QPointF> px = Shape();
    const QLineF toNext(px[1], kCandidate);
    const QLineF toPrev(px[17], kCandidate);
    for (auto _ : state) {
        int crossings = 0;
        QPointF at;
        for (int i = 1; i < 17; ++i) {
            const QLineF edge(px[i], px[i + 1]);
            crossings += edge.intersects(toNext, &at) == QLineF::BoundedIntersection;
            crossings += edge.intersects(toPrev, &at) == QLineF::BoundedIntersection;
        }
        benchmark::DoNotOptimize(crossings);
    }
}
BENCHMARK(BM_IntersectsReference);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ExtractTick", "BM_RemoveFirstReference"},
                                 {"BM_GetValidPoint", "BM_IntersectsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
