// Schedule strips and progress boxes beside bare Qt doing the same work:
//  - painting 500 list rows, each a weekly schedule from its 336-digit text through one shared
//    schedule painter, beside a bare QPainter filling the same 336 cells per row with colours;
//  - opening and closing 1,000 progress boxes over one page, beside 1,000 bare QWidget boxes with
//    a label and a progress bar; the live widgets left on the page and the resident memory growth
//    are reported as counters (a box that leaves its cover behind shows here).
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/DpiInfo.h"
#include "skin/UiEnvironment.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/schedule/BorvScheduleDelegate.h"

namespace {
constexpr int kRows = 500;
constexpr int kBoxes = 1000;

QString RowText(int row)
{
    QString text;
    text.reserve(336);
    for (int i = 0; i < 336; ++i) {
        text.append(QChar('0' + (i / 6 + row) % 5));
    }
    return text;
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void BM_ScheduleRows(benchmark::State &state)
{
    BorvScheduleDelegate delegate(ScheduleDefs::GeneralColorList());
    QList<QString> texts;
    for (int row = 0; row < kRows; ++row) {
        texts << RowText(row);
    }
    QImage image(627, 199 * 4, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kRows; ++row) {
            delegate.DrawSchedule(&painter, QPoint(0, (row % 4) * 199), texts.at(row));
        }
    }
}
BENCHMARK(BM_ScheduleRows)->Unit(benchmark::kMillisecond);

void BM_BareCellsReference(benchmark::State &state)
{
    const QColor colours[] = {QColor("#F2F4F5"), QColor("#A8ABAD"), QColor("#84D700"), QColor("#FFAB49"),
                              QColor("#4D8FCA")};
    QList<QString> texts;
    for (int row = 0; row < kRows; ++row) {
        texts << RowText(row);
    }
    QImage image(627, 199 * 4, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kRows; ++row) {
            const int top = (row % 4) * 199;
            const QString &text = texts.at(row);
            for (int i = 0; i < 336; ++i) {
                painter.fillRect(QRect(52 + (i % 48) * 12, top + 25 + (i / 48) * 25, 11, 24),
                                 colours[text.at(i).digitValue() % 5]);
            }
        }
    }
}
BENCHMARK(BM_BareCellsReference)->Unit(benchmark::kMillisecond);

void BM_ProgressBoxes(benchmark::State &state)
{
    QWidget page;
    page.resize(800, 600);
    page.show();
    const int before = page.findChildren<QWidget *>().size();
    const long rssBefore = ResidentKb();
    for (auto _ : state) {
        for (int i = 0; i < kBoxes; ++i) {
            BorvProgressWidget *box = BorvProgressWidget::Create(&page, QStringLiteral("Applying"),
                                                                 BorvProgressWidget::MANUAL_UPDATE);
            box->show();
            box->SlotUpdateProgress(i % 100);
            delete box;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["live_widgets_left"] = page.findChildren<QWidget *>().size() - before;
    state.counters["rss_growth_kb"] = double(ResidentKb() - rssBefore);
}
BENCHMARK(BM_ProgressBoxes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareBoxesReference(benchmark::State &state)
{
    QWidget page;
    page.resize(800, 600);
    page.show();
    const int before = page.findChildren<QWidget *>().size();
    const long rssBefore = ResidentKb();
    for (auto _ : state) {
        for (int i = 0; i < kBoxes; ++i) {
            auto *box = new QWidget(&page);
            auto *column = new QVBoxLayout(box);
            column->addWidget(new QLabel(QStringLiteral("Applying"), box));
            auto *bar = new QProgressBar(box);
            column->addWidget(bar);
            box->show();
            bar->setValue(i % 100);
            delete box;
        }
    }
    state.counters["live_widgets_left"] = page.findChildren<QWidget *>().size() - before;
    state.counters["rss_growth_kb"] = double(ResidentKb() - rssBefore);
}
BENCHMARK(BM_BareBoxesReference)->Unit(benchmark::kMillisecond)->Iterations(3);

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
        const char *pairs[][2] = {{"BM_ScheduleRows", "BM_BareCellsReference"},
                                  {"BM_ProgressBoxes/iterations:3", "BM_BareBoxesReference/iterations:3"}};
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
