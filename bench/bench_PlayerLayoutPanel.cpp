// The player layout panel beside bare Qt doing the same placing:
//  - UpdateLayout of an 8 x 8 layout of 64 view cells (stretches, cell map, focus of the first
//    cell, the grid activated) plus one focus move with the arrow keys, beside a bare QGridLayout
//    that takes the same 64 cells out and puts them in again at the same places and is activated.
// Both use the same cells, shown in windows of the same size, so the cells' own resizing costs
// the same on both sides. CPU time is compared; the ratio (project / reference) is printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>

#include <memory>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/view/BorvBaseView.h"
#include "skin/UiEnvironment.h"

namespace {

constexpr int kSide = 8;

struct Cells
{
    QWidget owner;
    QList<BorvBaseView *> views;
    QList<LayoutLocationInfo> layout;

    Cells()
    {
        for (int i = 0; i < kSide * kSide; ++i) {
            BorvBaseView *view = BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, &owner);
            views.append(view);
            layout.append(LayoutLocationInfo(i % kSide, i / kSide, 1, 1, view));
        }
    }
};

void BM_LayoutPanelUpdate(benchmark::State &state)
{
    Cells cells;
    QWidget window;
    window.resize(1600, 1200);
    QList<BorvBaseView *> views;
    auto *panel = new BorvPlayerLayoutPanel(&window, views);
    panel->setGeometry(window.rect());
    window.show();
    // The cells take their sizes once, outside the measure: each round then places them again.
    panel->UpdateLayout(cells.layout);
    for (auto _ : state) {
        panel->UpdateLayout(cells.layout);
        panel->MoveFocus(Qt::Key_Right);
        benchmark::DoNotOptimize(panel->GetFocusIdx());
    }
    if (panel->GetFocusIdx() != 1) {
        state.SkipWithError("the focus did not move");
    }
}
BENCHMARK(BM_LayoutPanelUpdate)->Unit(benchmark::kMicrosecond);

void BM_GridLayoutReference(benchmark::State &state)
{
    Cells cells;
    QWidget window;
    window.resize(1600, 1200);
    auto *host = new QWidget(&window);
    host->setGeometry(window.rect());
    auto *grid = new QGridLayout(host);
    window.show();
    for (const LayoutLocationInfo &cell : qAsConst(cells.layout)) {
        grid->addWidget(cell.view, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    }
    grid->activate();
    for (auto _ : state) {
        while (QLayoutItem *item = grid->takeAt(0)) {
            delete item;
        }
        for (const LayoutLocationInfo &cell : qAsConst(cells.layout)) {
            grid->addWidget(cell.view, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
        }
        grid->activate();
        benchmark::DoNotOptimize(grid->count());
    }
}
BENCHMARK(BM_GridLayoutReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiEnvironment::Init();
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_LayoutPanelUpdate", "BM_GridLayoutReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    UserSettingMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
