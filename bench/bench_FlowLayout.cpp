// Layout machinery of the kit beside bare Qt doing the same work:
//  - BorvFlowLayout::heightForWidth over 500 items, beside a QGridLayout holding the same items
//    (its height for the same width);
//  - a resize storm on a settings page: a BorvScrollArea with fade masks holding 200 rows of an
//    elide label, a button and a word-wrap label, beside the same page of plain QLabels and
//    QPushButtons in a QScrollArea.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>

#include "core/DpiInfo.h"
#include "skin/UiEnvironment.h"
#include "widget/button/BorvButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/scroll/BorvScrollArea.h"

namespace {

constexpr int kItems = 500;
constexpr int kRows = 200;
constexpr int kColumns = 10;

QList<QLabel *> Chips(QWidget *host)
{
    QList<QLabel *> chips;
    for (int i = 0; i < kItems; ++i) {
        chips.append(new QLabel(QStringLiteral("Camera %1").arg(i), host));
    }
    return chips;
}

void BM_FlowHeightForWidth(benchmark::State &state)
{
    QWidget host;
    auto *flow = new BorvFlowLayout(&host, 6, 6, true);
    for (QLabel *chip : Chips(&host)) {
        flow->addWidget(chip);
    }
    int width = 600;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flow->heightForWidth(width));
        width = width == 600 ? 601 : 600;
    }
}
BENCHMARK(BM_FlowHeightForWidth)->Unit(benchmark::kMicrosecond);

void BM_GridHeightForWidthReference(benchmark::State &state)
{
    QWidget host;
    auto *grid = new QGridLayout(&host);
    grid->setSpacing(6);
    const QList<QLabel *> chips = Chips(&host);
    for (int i = 0; i < chips.size(); ++i) {
        grid->addWidget(chips.at(i), i / kColumns, i % kColumns);
    }
    int width = 600;
    for (auto _ : state) {
        // The grid caches its answer per width: invalidate so that each query does the work.
        grid->invalidate();
        benchmark::DoNotOptimize(grid->heightForWidth(width));
        benchmark::DoNotOptimize(grid->sizeHint());
        width = width == 600 ? 601 : 600;
    }
}
BENCHMARK(BM_GridHeightForWidthReference)->Unit(benchmark::kMicrosecond);

const QString kWrapText =
    QStringLiteral("Recording continues on the local storage while the server is out of reach.");

void Storm(benchmark::State &state, QScrollArea *area)
{
    area->resize(600, 500);
    area->show();
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        area->resize(500 + (step % 20) * 10, 400 + (step % 7) * 10);
        QCoreApplication::processEvents();
        ++step;
    }
}

void BM_ScrollAreaResizeStorm(benchmark::State &state)
{
    BorvScrollArea area(nullptr, true);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    for (int i = 0; i < kRows; ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(new BorvElideLabel(QStringLiteral("Camera on the north gate number %1").arg(i), page));
        row->addWidget(new BorvButton(QStringLiteral("Edit"), page));
        auto *wrap = new QLabel(kWrapText, page);
        wrap->setWordWrap(true);
        row->addWidget(wrap, 1);
        column->addLayout(row);
    }
    area.setWidget(page);
    Storm(state, &area);
}
BENCHMARK(BM_ScrollAreaResizeStorm)->Unit(benchmark::kMillisecond);

void BM_QScrollAreaResizeStormReference(benchmark::State &state)
{
    QScrollArea area;
    area.setWidgetResizable(true);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    for (int i = 0; i < kRows; ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Camera on the north gate number %1").arg(i), page));
        row->addWidget(new QPushButton(QStringLiteral("Edit"), page));
        auto *wrap = new QLabel(kWrapText, page);
        wrap->setWordWrap(true);
        row->addWidget(wrap, 1);
        column->addLayout(row);
    }
    area.setWidget(page);
    Storm(state, &area);
}
BENCHMARK(BM_QScrollAreaResizeStormReference)->Unit(benchmark::kMillisecond);

// Prints each pair's CPU-time ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            m_cpu[QString::fromStdString(run.benchmark_name())] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char *pairs[][2] = {{"BM_FlowHeightForWidth", "BM_GridHeightForWidthReference"},
                                  {"BM_ScrollAreaResizeStorm", "BM_QScrollAreaResizeStormReference"}};
        for (const auto &pair : pairs) {
            const double project = m_cpu.value(QLatin1String(pair[0]));
            const double reference = m_cpu.value(QLatin1String(pair[1]));
            if (project > 0 && reference > 0) {
                std::printf("ratio %s / %s = %.2f\n", pair[0], pair[1], project / reference);
            }
        }
    }

private:
    QMap<QString, double> m_cpu;
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The client's texts, skin and cursors, under Qt's own style (no style sheet).
    UiEnvironment::Init(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
