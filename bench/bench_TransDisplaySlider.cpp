// The POS device display page's preview while the transparency slider moves: a camera snapshot
// shown in the preview with the sample receipt drawn over it by the live overlay; each move of
// the slider by one (as a drag does, 0 to 100 and back) re-styles the overlay, and the event loop
// runs to the overlay's next paint. Beside it a bare QLabel shown the same composed QImage (the
// preview as the page painted it at that transparency) with setPixmap, painted the same way, in
// the same run. CPU time per move is compared (ratio printed at the end); beside it the longest
// GUI-thread step of one move (the move itself, or one turn of the event loop after it), in
// thread CPU time, each side's slowest of its runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransparentSlider.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kSteps = 101;

// A camera's picture: a 1280x720 gradient with some shapes, as a snapshot is.
QImage Snapshot()
{
    QImage image(1280, 720, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1280, 720);
    gradient.setColorAt(0, QColor(40, 90, 140));
    gradient.setColorAt(1, QColor(200, 180, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(90, 60, 40));
    for (int i = 0; i < 12; ++i)
        painter.drawRect(60 + i * 100, 300 + (i % 3) * 60, 70, 200);
    return image;
}

// The position of move n: 0 up to 100, then back down.
int Position(size_t move)
{
    const int n = int(move % (2 * (kSteps - 1)));
    return n < kSteps ? n : 2 * (kSteps - 1) - n;
}

// A page pairing the one normal camera of the host, its snapshot in the preview.
void ShowSnapshot(TransWizardGeneralPage &page)
{
    Json::Value cameras;
    VTRYJson::ParseBounded(R"({"cameras": [{"id": 7, "name": "Till camera", "camStatus": 1,
                                             "isStatusUnrecognized": false}]})",
                           cameras);
    GlobalStore::GetSrcList()->UpdateCamList(cameras, false);
    page.InitPairedCamRelatedWidget(0);
    page.SlotSnapshotLoaded(QString(), Snapshot());
}

// One move: `move` on the GUI thread, then the event loop to the watched widget's paint. Returns
// its longest step in thread CPU time.
template <typename Move>
double MoveStep(FirstPaintFilter &filter, Move move)
{
    filter.painted = false;
    const double cpuStart = ThreadCpuMs();
    move();
    const double moveCpu = ThreadCpuMs() - cpuStart;
    double longestMs = 0;
    double totalMs = 0;
    double longestCpuMs = 0;
    RunSteps([&filter] { return filter.painted; }, &longestMs, &totalMs, &longestCpuMs);
    return std::max(moveCpu, longestCpuMs);
}

void BM_DisplaySliderMove(benchmark::State &state)
{
    TransWizardGeneralPage page;
    ShowSnapshot(page);
    page.resize(1000, 700);
    page.show();
    FirstPaintFilter filter;
    page.GetOverlay()->installEventFilter(&filter);
    MoveStep(filter, [] {});
    double longest = 0;
    size_t move = 1;
    for (auto _ : state) {
        const int value = Position(move++);
        longest = std::max(longest, MoveStep(filter, [&page, value] { page.GetSlider()->setValue(value); }));
    }
    state.counters["longest_step_ms"] = longest;
    BenchRatioReporter::SetFigure("page", longest);
}
BENCHMARK(BM_DisplaySliderMove)->Unit(benchmark::kMillisecond);

void BM_BareLabelComposed(benchmark::State &state)
{
    // The preview as the page paints it at each position.
    std::vector<QImage> composed;
    {
        TransWizardGeneralPage page;
        ShowSnapshot(page);
        page.resize(1000, 700);
        page.show();
        for (int value = 0; value < kSteps; ++value) {
            page.GetSlider()->setValue(value);
            composed.push_back(page.GetPreview()->grab().toImage());
        }
    }
    QLabel label;
    label.resize(composed.front().size());
    label.show();
    FirstPaintFilter filter;
    label.installEventFilter(&filter);
    MoveStep(filter, [] {});
    double longest = 0;
    size_t move = 1;
    for (auto _ : state) {
        const QImage &image = composed[size_t(Position(move++))];
        longest = std::max(longest, MoveStep(filter, [&label, &image] { label.setPixmap(QPixmap::fromImage(image)); }));
    }
    state.counters["longest_step_ms"] = longest;
    BenchRatioReporter::SetFigure("bare", longest);
}
BENCHMARK(BM_BareLabelComposed)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_DisplaySliderMove", "BM_BareLabelComposed"}});
    reporter.AddFigureRatios("Longest GUI-thread step of one slider move, thread CPU", "ms",
                             {{"preview over a snapshot, page / bare QLabel", "page", "bare"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
