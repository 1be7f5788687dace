// The people-counting report's chart beside bare Qt doing the same drawing: a month of 31 daily
// bins laid out and painted into a widget-sized image (VAPeopleCountingReportCanvas::Paint, the
// widget's own path and the page export's), alone and then saved as the PNG the page export uploads,
// beside a QPainter filling the same rectangles and drawing the same texts (15 grid lines with
// their counts, 62 bars, 31 rotated labels, the legend) onto an image of the same size, saved
// the same way. CPU time is compared; the pair's ratio (project / reference) is printed at the end.
// And the report button's click: the window built and shown to its chart's first paint (its
// requests go nowhere here), its longest GUI-thread step beside a bare window with a form of as
// many labels, combo boxes and buttons (BenchFirstPaint.h).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QImage>
#include <QPainter>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"
#include "apps/videoanalytics/VAPeopleCountingReportWin.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Each bin has an enter and an exit count, so 31 bins give the 62 bars.
constexpr int kBins = 31;
// Used for the chart and for each image, so both sides of a pair fill the same number of pixels.
const QSize kSize(788, 500);

Json::Value Month()
{
    Json::Value data(Json::objectValue);
    // The assignment yields a reference to the array stored inside data, so the records appended
    // below land in data itself.
    Json::Value &report = data["report"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kBins; ++i) {
        Json::Value record(Json::objectValue);
        // Pads the day to two digits: i = 0 gives "01/01" and i = 30 gives "01/31".
        record["time"] = QStringLiteral("01/%1").arg(i + 1, 2, 10, QLatin1Char('0')).toStdString();
        // Fixed arithmetic instead of random numbers gives the same bars in each run. For i = 3
        // the counts are 40 + 111 % 90 = 61 and 30 + 159 % 100 = 89; neither can exceed 129.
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
    // The format is named because a buffer, unlike a file name, has no suffix to derive it from.
    image.save(&buffer, "PNG");
    return png;
}

// kExport is fixed at compile time, so choosing between the plain and the PNG variant costs
// nothing inside the timed loop.
template <bool kExport>
void ChartPaint(benchmark::State &state)
{
    VAPeopleCountingReportCanvas chart(nullptr);
    chart.resize(kSize);
    const Json::Value month = Month();
    for (auto _ : state) {
        // The data is set again in each pass, so that the work of taking it in is timed together
        // with the painting.
        chart.SetReportData(month);
        QImage image(kSize, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it has to be filled before anything is drawn. The
        // reference does the same, which keeps this cost equal on both sides.
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is read or encoded.
            QPainter painter(&image);
            chart.Paint(painter);
        }
        benchmark::DoNotOptimize(kExport ? Png(image).size() : image.constBits()[0]);
    }
}

// The chart is asked for its geometry before the loop only. The timed part then holds the image,
// the fill and the plain QPainter calls, with no layout.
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
    // Measured with the application's default font, since no other font is set on the painter
    // below. The four rectangles are used in the order Enter text, Enter swatch, Exit text, Exit
    // swatch.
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
                // The count's box is 16 pixels high and centred on its grid line, ending 6 pixels
                // before the line starts: a line at y = 100 gets a box from 92 to 108.
                painter.drawText(QRect(0, line.y - 8, line.x1 - 6, 16), Qt::AlignRight | Qt::AlignVCenter, line.label);
            }
            for (const auto &bar : enter) {
                painter.fillRect(bar.second, QColor(0x00, 0xB3, 0xBF));
            }
            for (const auto &bar : exit) {
                painter.fillRect(bar.second, QColor(0xFC, 0x9F, 0x54));
            }
            // Drawn with the pen left by the last grid label; fillRect() takes its own colour and
            // does not change the pen.
            painter.drawText(legend[0], Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Enter"));
            painter.fillRect(legend[1], QColor(0x00, 0xB3, 0xBF));
            painter.drawText(legend[2], Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Exit"));
            painter.fillRect(legend[3], QColor(0xFC, 0x9F, 0x54));
            for (const auto &label : labels) {
                painter.save();
                // Moving the origin to the label's point first makes the rotation turn around that
                // point. save() and restore() enclose both, or each label would be turned and
                // shifted on top of the one before.
                painter.translate(label.first);
                painter.rotate(-45);
                painter.drawText(QRect(-64, 10, 80, 20), Qt::AlignCenter, label.second);
                painter.restore();
            }
        }
        benchmark::DoNotOptimize(kExport ? Png(image).size() : image.constBits()[0]);
    }
}

// Plain functions around the templates give the benchmarks the names by which main() pairs them.
void BM_ReportChartPaint(benchmark::State &state) { ChartPaint<false>(state); }
void BM_ReportChartPaintBareReference(benchmark::State &state) { BarePaint<false>(state); }
void BM_ReportChartPaintExport(benchmark::State &state) { ChartPaint<true>(state); }
void BM_ReportChartPaintExportBareReference(benchmark::State &state) { BarePaint<true>(state); }
BENCHMARK(BM_ReportChartPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportChartPaintBareReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportChartPaintExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportChartPaintExportBareReference)->Unit(benchmark::kMillisecond);

// Filled by BM_ReportWindowOpen and read by BM_ReportWindowBareReference, so the report window's
// benchmark has to be registered, and run, first. Run alone through a filter, the reference would
// see the counts still at their initial values.
FieldCounts g_fields;

void BM_ReportWindowOpen(benchmark::State &state)
{
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        auto *window = new VAPeopleCountingReportWin;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Covers the constructor and show(), which run before the event loop is turned. RunSteps()
        // does not see this stretch, so it is compared with the longest later step below.
        const double shownMs = timer.nsecsElapsed() / 1e6;
        const double shownCpuMs = ThreadCpuMs() - cpuStart;
        FirstPaintFilter filter;
        // The filter has to be on the canvas before RunSteps() turns the event loop, or the first
        // paint could go by unseen.
        window->GetCanvas()->installEventFilter(&filter);
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        failures += RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs, &longestCpuMs) ? 0 : 1;
        const double ms = timer.nsecsElapsed() / 1e6;
        times.push_back(ms);
        steps.push_back(std::max(shownMs, longestMs));
        cpuSteps.push_back(std::max(shownCpuMs, longestCpuMs));
        state.SetIterationTime(ms / 1000);
        // Counted once, while combos is still 0, and after ms was taken, so that walking the
        // window's widgets stays out of the measured time.
        if (g_fields.combos == 0) {
            g_fields = CountFields(window);
        }
        window->GetCanvas()->removeEventFilter(&filter);
        delete window;
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure("open/report", BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure("open/reportStep", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure("open/reportStepCpu", BenchRatioReporter::Median(cpuSteps));
}
BENCHMARK(BM_ReportWindowOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ReportWindowBareReference(benchmark::State &state)
{
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep longest;
        // The helper opens the window and does the timing itself: it returns the total and fills
        // in the longest step, matching the three figures kept for the report window.
        const double ms = OpenBareFormWindow(g_fields, &timedOut, &longest);
        failures += timedOut ? 1 : 0;
        times.push_back(ms);
        steps.push_back(longest.ms);
        cpuSteps.push_back(longest.cpuMs);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure("open/bare", BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure("open/bareStep", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure("open/bareStepCpu", BenchRatioReporter::Median(cpuSteps));
}
BENCHMARK(BM_ReportWindowBareReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The project's benchmark comes first in each pair and the reference second. Unit() adds
    // nothing to a benchmark's name, so the bare function names match; options such as MinTime()
    // would add a suffix needed here too.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ReportChartPaint", "BM_ReportChartPaintBareReference"},
        {"BM_ReportChartPaintExport", "BM_ReportChartPaintExportBareReference"}});
    reporter.AddFigureRatios("The report button's click to the chart's first paint (medians of 10)", "ms",
                             {{"report window / bare window and form", "open/report", "open/bare"},
                              {"longest GUI-thread step, report / bare", "open/reportStep", "open/bareStep"},
                              {"the same in CPU time", "open/reportStepCpu", "open/bareStepCpu"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
