// The camera editor's video page: building it with its six stream profile panels (InitUI), next
// to a bare QWidget holding the same number of combo boxes, line edits, labels and grids; and its
// dirty check followed by the state export on a built page, next to comparing two QHash
// snapshots of the same 54 keys. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "BenchRatioReporter.h"
#include "apps/camera/StmProfileEdit.h"
#include "apps/camera/VideoEdit.h"
#include "tests/common/KitTestEnv.h"
#include "widget/BorvComboBox.h"

namespace {

// What opening the Video tab costs: the page made and built. Its destruction (when the window
// closes) is left out of both figures.
void BM_VideoPageInitUI(benchmark::State &state)
{
    for (auto _ : state) {
        auto *page = new VideoEdit;
        page->InitUI();
        benchmark::DoNotOptimize(page->GetStmProfile(6));
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}

// Two field grids of three combo boxes, then six grids of five combo boxes and three line edits,
// each row with its label: the video page's widgets without the kit, the state or the panels.
void BM_BareWidgetsReference(benchmark::State &state)
{
    for (auto _ : state) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto grid = [&](int combos, int edits) {
            auto *body = new QWidget(page);
            auto *g = new QGridLayout(body);
            for (int row = 0; row < combos + edits; ++row) {
                g->addWidget(new QLabel(QStringLiteral("Label:"), body), row, 0);
                if (row < combos)
                    g->addWidget(new QComboBox(body), row, 1);
                else
                    g->addWidget(new QLineEdit(body), row, 1);
            }
            layout->addWidget(body);
        };
        grid(3, 0);
        grid(3, 0);
        for (int n = 0; n < 6; ++n)
            grid(5, 3);
        benchmark::DoNotOptimize(layout->count());
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}

// A built page whose three streams hold values, as the stream commands leave it.
struct BuiltPage
{
    BuiltPage()
    {
        page.InitUI();
        for (int n = 1; n <= 6; ++n) {
            StmProfileEdit *panel = page.GetStmProfile(n);
            for (BorvComboBox *box :
                 {panel->GetResoCombo(), panel->GetFpsCombo(), panel->GetBitrateCtrlCombo(),
                  panel->GetQualityCombo(), panel->GetCbrListCombo()}) {
                for (int i = 0; i < 4; ++i)
                    box->addItem(QString::number(1000 + i), QString::number(1000 + i));
            }
            panel->setVisible(n <= 3);
        }
        page.SaveOriginalState();
    }
    VideoEdit page;
};

void BM_DirtyThenExport(benchmark::State &state)
{
    BuiltPage built;
    for (auto _ : state) {
        benchmark::DoNotOptimize(built.page.IsDirty());
        benchmark::DoNotOptimize(built.page.ExportState());
    }
}

// The page's keys: six texts and eight fields of six streams.
void BM_HashCompareReference(benchmark::State &state)
{
    QHash<QString, QVariant> a;
    for (int i = 0; i < 54; ++i)
        a.insert(QStringLiteral("key%1").arg(i), QString::number(1000 + i));
    const QHash<QString, QVariant> b = a;
    for (auto _ : state) {
        bool differs = false;
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            differs |= it.value().toString() != b.value(it.key()).toString();
        benchmark::DoNotOptimize(differs);
    }
}

BENCHMARK(BM_VideoPageInitUI)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWidgetsReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirtyThenExport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HashCompareReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_VideoPageInitUI", "BM_BareWidgetsReference"},
                                                         {"BM_DirtyThenExport", "BM_HashCompareReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
