// The people-counting report's chart beside bare Qt doing the same drawing: a month of 31 daily
// bins laid out and painted into a widget-sized image (VAPeopleCountingReportCanvas::Paint, the
// widget's own path and the page export's), alone and then saved as the PNG the page export uploads,
// beside a QPainter filling the same rectangles and drawing the same texts (15 grid lines with
// their counts, 62 bars, 31 rotated labels, the legend) onto an image of the same size, saved
// the same way. CPU time is compared; the pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kBins = 31;
const QSize kSize(788, 500);

Json::Value Month()
{
    Json::Value data(Json::objectValue);
    Json::Value &report = data["report"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kBins; ++i) {
        Json::Value record(Json::objectValue);
        record["time"] = QStringLiteral("01/%1").arg(i + 1, 2, 10, QLatin1Char('0')).toStdString();
        record["count0"] = 40 + (i * 37) % 90;
        record["count1"] = 30 + (i * 53) % 100;
        record["id"] = i;
        report.append(record);
    }
    return data;
}

QByteArray Png(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

template <bool kExport>
void ChartPaint(benchmark::State &state)
{
    VAPeopleCountingReportCanvas chart(nullptr);
    chart.resize(kSize);
    const Json::Value month = Month();
    for (auto _ : state) {
        chart.SetReportData(month);
        QImage image(kSize, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            chart.Paint(painter);
        }
        benchmark::DoNotOptimize(kExport ? Png(image).size() : image.constBits()[0]);
    }
}

template <bool kExport>
void BarePaint(benchmark::State &state)
{
    // The chart's own rectangles and texts, taken once, drawn with nothing around them.
    VAPeopleCountingReportCanvas chart(nullptr);
    chart.resize(kSize);
    chart.SetReportData(Month());
    const QList<VAReportHorizon> lines = chart.GetHorizons();
    const QList<QPair<int, QRect>> enter = chart.GetBars(0);
    const QList<QPair<int, QRect>> exit = chart.GetBars(1);
    QList<QPair<QPoint, QString>> labels;
    for (const VAReportVertical &record : chart.GetRecords()) {
        labels.append({QPoint(record.layout["labelX"].asInt(), record.layout["y"].asInt()), record.time});
    }
    const QVector<QRect> legend = chart.GetLegendRects(QFontMetrics(QFont()));
    for (auto _ : state) {
        QImage image(kSize, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            for (const VAReportHorizon &line : lines) {
                painter.setPen(QColor(0xE0, 0xE0, 0xE0));
                painter.drawLine(line.x1, line.y, line.x2, line.y);
                painter.setPen(QColor(0x59, 0x5F, 0x6D));
                painter.drawText(QRect(0, line.y - 8, line.x1 - 6, 16), Qt::AlignRight | Qt::AlignVCenter, line.label);
            }
            for (const auto &bar : enter) {
                painter.fillRect(bar.second, QColor(0x00, 0xB3, 0xBF));
            }
            for (const auto &bar : exit) {
                painter.fillRect(bar.second, QColor(0xFC, 0x9F, 0x54));
            }
            painter.drawText(legend[0], Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Enter"));
            painter.fillRect(legend[1], QColor(0x00, 0xB3, 0xBF));
            painter.drawText(legend[2], Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Exit"));
            painter.fillRect(legend[3], QColor(0xFC, 0x9F, 0x54));
            for (const auto &label : labels) {
                painter.save();
                painter.translate(label.first);
                painter.rotate(-45);
                painter.drawText(QRect(-64, 10, 80, 20), Qt::AlignCenter, label.second);
                painter.restore();
            }
        }
        benchmark::DoNotOptimize(kExport ? Png(image).size() : image.constBits()[0]);
    }
}

void BM_ReportChartPaint(benchmark::State &state) { ChartPaint<false>(state); }
void BM_ReportChartPaintBareReference(benchmark::State &state) { BarePaint<false>(state); }
void BM_ReportChartPaintExport(benchmark::State &state) { ChartPaint<true>(state); }
void BM_ReportChartPaintExportBareReference(benchmark::State &state) { BarePaint<true>(state); }
BENCHMARK(BM_ReportChartPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportChartPaintBareReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportChartPaintExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportChartPaintExportBareReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ReportChartPaint", "BM_ReportChartPaintBareReference"},
        {"BM_ReportChartPaintExport", "BM_ReportChartPaintExportBareReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
