// The joystick settings window's costs beside bare Qt: building the window of the twelve-button
// model (its rows with their option boxes filled) beside a bare QWidget holding as many
// QComboBoxes filled alike; and one axis report of the joystick (it reports every 10 ms while the
// stick is off centre) into the test panel and the level bars, painted, beside a bare
// QWidget::update() of the same widgets, painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>
#include <QWidget>

#include "BenchRatioReporter.h"
#include "apps/joystick/JoystickCHProductsIPDPanel.h"
#include "apps/joystick/JoystickLevelBar.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "core/DpiInfo.h"
#include "tests/common/KitTestEnv.h"

namespace {

const QString kCh = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");

void BM_SettingWindowBuild(benchmark::State &state)
{
    for (auto _ : state) {
        auto *window = new JoystickSettingWidget(0, nullptr);
        window->InitByProduct(kCh);
        benchmark::DoNotOptimize(window->GetRows().size());
        delete window;
    }
}
BENCHMARK(BM_SettingWindowBuild)->Unit(benchmark::kMillisecond);

// Twelve action boxes of 17 entries and twelve sub-option boxes, two of them filled as the
// default map's preset (53 entries) and patrol (50 entries) rows.
void BM_BareComboBoxesReference(benchmark::State &state)
{
    for (auto _ : state) {
        auto *widget = new QWidget();
        auto *layout = new QVBoxLayout(widget);
        for (int row = 0; row < 12; ++row) {
            auto *option = new QComboBox(widget);
            for (int item = 0; item < 17; ++item) {
                option->addItem(QStringLiteral("Action %1").arg(item), item);
            }
            auto *sub = new QComboBox(widget);
            const int entries = row == 4 ? 53 : row == 5 ? 50 : 0;
            for (int entry = 0; entry < entries; ++entry) {
                sub->addItem(QStringLiteral("Preset%1").arg(entry));
            }
            layout->addWidget(option);
            layout->addWidget(sub);
        }
        widget->adjustSize();  // laid out and polished, as the window is
        benchmark::DoNotOptimize(layout->count());
        delete widget;
    }
}
BENCHMARK(BM_BareComboBoxesReference)->Unit(benchmark::kMillisecond);

struct Preview
{
    QWidget host;
    JoystickCHProductsIPDPanel *panel = nullptr;
    JoystickLevelBar *bars = nullptr;
    Preview()
    {
        auto *layout = new QVBoxLayout(&host);
        panel = new JoystickCHProductsIPDPanel(&host);
        bars = new JoystickLevelBar(&host, kCh);
        layout->addWidget(panel);
        layout->addWidget(bars);
        host.show();
        QApplication::processEvents();
    }
};

void BM_AxisReportIntoPreview(benchmark::State &state)
{
    Preview preview;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QList<int> axes{(step % 2) ? 400 : -400, (step % 3) ? 250 : -250, (step % 5) - 2};
        preview.panel->SlotUpdateAxisBar(axes, kCh);
        preview.bars->SlotUpdateAxisBar(axes, kCh);
        preview.host.repaint();
    }
}
BENCHMARK(BM_AxisReportIntoPreview)->Unit(benchmark::kMicrosecond);

void BM_BareUpdateReference(benchmark::State &state)
{
    Preview preview;
    for (auto _ : state) {
        preview.panel->update();
        preview.bars->update();
        preview.host.repaint();
    }
}
BENCHMARK(BM_BareUpdateReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv(false)) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SettingWindowBuild", "BM_BareComboBoxesReference"},
                                 {"BM_AxisReportIntoPreview", "BM_BareUpdateReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
