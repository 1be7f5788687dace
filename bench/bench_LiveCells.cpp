// GUI-thread time of 16 live view cells of 640x360: each takes one decoded frame (intake and
// task), gets its result back from the image-processing pool and is repainted at one repaint
// tick, while the cells carry their indicators, change their record mark per round and blink an
// alert (alerting set, blink phase and frame); beside 16 base views (player and info bar only)
// taking the same frames. Time is the GUI thread's CPU time per round of 16 frames (manual
// time), so the pool's workers do not count; the ratio is the cells' overhead. Then the 16 cells
// saying a new state each round (its picture and word drawn for the cell), beside 16 labels that
// only change their text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <ctime>
#include <memory>
#include <vector>

#include "BenchRatioReporter.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "media/VideoFrameQt.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/AlertIndicator.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/RecordIndicator.h"
#include "skin/UiEnvironment.h"
#include "storeutil/LayoutChnConf.h"

namespace {

constexpr int kCells = 16;
const QSize kCellSize(640, 360);

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

QSharedPointer<VideoFrameQt> MakeFrame(int i)
{
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_image = QImage(kCellSize, QImage::Format_RGB32);
    frame->m_image.fill(QColor::fromHsv((i * 23) % 360, 200, 200));
    frame->m_valid = true;
    return frame;
}

struct Grid
{
    std::unique_ptr<QWidget> window;
    std::vector<BorvBaseView *> views;
    std::vector<LayoutChnConf> channels;
};

void MakeGrid(Grid &grid, bool cells)
{
    grid.window.reset(new QWidget());
    grid.window->resize(kCellSize.width() * 4, kCellSize.height() * 4);
    grid.channels.resize(kCells);
    for (int i = 0; i < kCells; ++i) {
        BorvBaseView *view = nullptr;
        if (cells) {
            auto *cell = qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, grid.window.get()));
            LayoutChnConf &channel = grid.channels[i];
            channel.itemType = LAYOUT_ITEM_CAMERA;
            channel.cameraId = i + 1;
            cell->SetChannelConf(&channel);
            // Playing with alert detection configured: the alert mark is on screen.
            cell->GetAlertIndicator()->SetStatus(true, true, false, false);
            view = cell;
        } else {
            view = new BorvBaseView(grid.window.get(), VIEW_TYPE_LIVEVIEW);
            view->PostInitialization();
        }
        view->ShowInfoBar(true);
        view->setGeometry((i % 4) * kCellSize.width(), (i / 4) * kCellSize.height(), kCellSize.width(),
                          kCellSize.height());
        grid.views.push_back(view);
    }
    grid.window->show();
    QCoreApplication::processEvents();
}

void Run(benchmark::State &state, bool cells)
{
    Grid grid;
    MakeGrid(grid, cells);
    std::vector<QSharedPointer<VideoFrameQt>> frames[2];
    for (int i = 0; i < kCells; ++i) {
        frames[0].push_back(MakeFrame(i));
        frames[1].push_back(MakeFrame(i + 7));
    }
    int results = 0;
    for (BorvBaseView *view : grid.views) {
        QObject::connect(view->GetPlayer()->GetVoWidget(), &BorvVideoOutWidget::SigAnalysisResultUpdated,
                         [&results]() { ++results; });
    }
    int round = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        results = 0;
        for (int i = 0; i < kCells; ++i) {
            grid.views[i]->GetPlayer()->GetVoWidget()->SlotUpdateRawVideoFrame(frames[round % 2][i]);
        }
        if (cells) {
            // What the live view does per blink tick, and a status record per cell.
            for (int i = 0; i < kCells; ++i) {
                auto *cell = static_cast<BorvLiveviewView *>(grid.views[i]);
                const QSet<ItemIdentifier> alerting{ItemIdentifier(LAYOUT_ITEM_CAMERA, i + 1, 0)};
                if (!cell->UpdateItemAlerting(alerting).isEmpty()) {
                    cell->SetItemAlertPaintable(round % 2 == 0, true);
                }
                // The record mark as a status record sets it (the players here are fed by
                // hand, so the record does not go to them: a stopped player would replay).
                cell->GetRecordIndicator()->UpdateConnectStatus(round % 2 == 0 ? 2 : 3);
            }
        }
        while (results < kCells) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        BorvVideoOutTimer::GetInstance()->SlotPaintVideoOut();
        grid.window->repaint();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        ++round;
    }
}

void BM_LiveCells16(benchmark::State &state)
{
    Run(state, true);
}
BENCHMARK(BM_LiveCells16)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BaseViews16Reference(benchmark::State &state)
{
    Run(state, false);
}
BENCHMARK(BM_BaseViews16Reference)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The 16 cells changing their state (loading, reconnecting, no signal, disconnected, disabled,
// unsupported: a picture with its word drawn for the cell) and repainted, one state per round;
// beside 16 labels of the cells' size that only change their text.
const MASK_HINT_TYPE kStates[] = {MASK_LOADING,          MASK_RECONNECTING, MASK_NO_SIGNAL,
                                  MASK_CAM_DISCONNECTED, MASK_CAM_DISABLED, MASK_UNSUPPORTED_FORMAT};

void BM_CellStates16(benchmark::State &state)
{
    Grid grid;
    MakeGrid(grid, true);
    int round = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        const MASK_HINT_TYPE hint = kStates[round % 6];
        for (BorvBaseView *view : grid.views) {
            view->GetPlayer()->ShowMask(hint);
        }
        grid.window->repaint();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        ++round;
    }
}
BENCHMARK(BM_CellStates16)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlainMaskText16Reference(benchmark::State &state)
{
    QWidget window;
    window.resize(kCellSize.width() * 4, kCellSize.height() * 4);
    std::vector<QLabel *> labels;
    for (int i = 0; i < kCells; ++i) {
        auto *label = new QLabel(&window);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry((i % 4) * kCellSize.width(), (i / 4) * kCellSize.height(), kCellSize.width(),
                           kCellSize.height());
        labels.push_back(label);
    }
    window.show();
    QCoreApplication::processEvents();
    const char *const words[] = {"Loading...", "Reconnecting...",
                                 "No signal",  "Disconnected",
                                 "Disabled",   "The video format of this camera is not supported."};
    int round = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        for (QLabel *label : labels) {
            label->setText(QLatin1String(words[round % 6]));
        }
        window.repaint();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        ++round;
    }
}
BENCHMARK(BM_PlainMaskText16Reference)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Skin, strings and style sheet, as the client has them: the indicators' sizes and pictures.
    UiEnvironment::Init();
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_LiveCells16/manual_time", "BM_BaseViews16Reference/manual_time"},
        {"BM_CellStates16/manual_time", "BM_PlainMaskText16Reference/manual_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    UserSettingMgr::FreeInstance();
    return 0;
}
