// The parameter adjuster, beside references in the same run:
//  - previewing: the adjuster's playback view at 1080p (1920x1080) stepping through a 25 fps
//    recording's frames (a clock the benchmark moves 40 ms a frame), a simulated result frame per
//    video frame queued by frame id from the result stream and drawn as the video reaches it
//    (the overlay's extraction tick and the view's repaint), beside the same playback view
//    stepping through the same frames without results; GUI-thread time per video frame;
//  - the window's clicks: choosing a recording, Preview (the mask and the "Add" request),
//    Stop Preview, a setting changed and Apply's question, each to the end of the event-loop turns
//    it causes, the longest GUI-thread step (RunSteps), beside a bare window with a form of as
//    many fields as the settings form opened to its first paint.
// Ratios are printed at the end (medians: microseconds a frame, milliseconds a click).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"
#include "apps/videoanalytics/VASimulator.h"
#include "apps/videoanalytics/VASimulatorTaskAcquire.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VASettingForm.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvViewUtils.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

constexpr int kFrames = 250;  // 10 s at 25 fps
constexpr int kFrameMs = 40;

class SteppedClock : public BorvOsdVideoAnalysisPanel::VideoClock
{
public:
    qint64 GetLastVideoOutPts() const override { return pts; }
    qint64 GetPlayerCurrentTime(qint64) const override { return pts; }
    int GetPlayerStatus() const override { return 1; }
    qint64 pts = 0;
};

Json::Value Task()
{
    Json::Value task;
    VTRYJson::Parse(R"({"id": 71, "name": "Door count", "camera_id": 1, "analyze_type": 1, "region_type": 0,
        "det_region_cnt": 1, "sensitivity": 3})",
                    task);
    return task;
}

Json::Value Result(int frameId)
{
    Json::Value message;
    message["taskId"] = 71;
    message["frameId"] = frameId;
    Json::Value box;
    box["type"] = 0;
    box["x"] = (frameId % 4000) / 4000.0 * 0.8;
    box["y"] = 0.35;
    box["width"] = 0.2;
    box["height"] = 0.3;
    box["colorId"] = 1;
    message["result"].append(box);
    return message;
}

// The adjuster's view (type 30) at 1080p stepping through the frames; with results, one queued
// per frame 3 s ahead of the video (the buffering's lead) as the stream delivers them.
void Preview(benchmark::State &state, bool results, const char *figure)
{
    std::vector<double> perFrame;
    for (auto _ : state) {
        QWidget host;
        BorvBaseView *view = BorvBaseView::CreateView(VIEW_TYPE_VA_PLAYBACK, &host);
        view->setGeometry(0, 0, 1920, 1080);
        host.resize(1920, 1080);
        host.show();
        BorvOsdVideoAnalysisPanel *overlay = view->GetOsdPanel()->GetVAPanel();
        SteppedClock clock;
        overlay->SetVideoClock(&clock);
        overlay->Import(Task(), false, -1);
        overlay->UpdateVAElementVisibility(1, false);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (int frame = 0; frame < kFrames; ++frame) {
            clock.pts = qint64(frame) * kFrameMs;
            if (results) {
                overlay->AddReulstFromWebSocket(Result(frame * kFrameMs + VASimulator::kLeadMs));
                overlay->SlotExtractLastResult();
            }
            view->repaint();
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        perFrame.push_back(ms * 1000 / kFrames);
        state.SetIterationTime(ms / 1000);
        overlay->SetVideoClock(nullptr);
    }
    BenchRatioReporter::SetFigure(figure, BenchRatioReporter::Median(perFrame));
}

void BM_PreviewWithResults(benchmark::State &state)
{
    Preview(state, true, "preview/results");
}

void BM_PlaybackWithoutResults(benchmark::State &state)
{
    Preview(state, false, "preview/plain");
}

QStandardItem *Row(int id, int start, int seconds)
{
    Json::Value record(Json::objectValue);
    record["id"] = id;
    record["cameraId"] = 1;
    record["camera_name"] = "Lobby";
    record["startTime"] = start;
    record["stopTime"] = start + seconds;
    record["path"] = "bench";
    auto *item = new QStandardItem;
    RecUtils::SetItemData(item, record, false, false, 1, false);
    return item;
}

VASimulator *NewWindow()
{
    auto *window = new VASimulator(Task(), new VARecordingLoader(nullptr), new VARecordingLoader(nullptr),
                                   new VASimulatorTaskAcquire(nullptr, 71, 0, true));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QStandardItemModel *model = window->GetCamPlayList()->GetBaseModel();
    model->appendRow(Row(11, 1767258000, 75));
    model->appendRow(Row(12, 1767261600, 40));
    window->GetCamPlayList()->UpdateView();
    window->resize(1400, 800);
    window->show();
    return window;
}

void DropBoxes()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (qobject_cast<BorvMsgWidget *>(widget)) {
            widget->deleteLater();
        }
    }
}

// One click's own step and the turns after it until the event loop is idle again.
double Click(const std::function<void()> &click)
{
    QElapsedTimer timer;
    timer.start();
    click();
    double longest = timer.nsecsElapsed() / 1e6;
    double stepLongest = 0;
    double total = 0;
    int idle = 0;
    RunSteps([&idle]() { return ++idle > 5; }, &stepLongest, &total);
    return std::max(longest, stepLongest);
}

void BM_WindowClicks(benchmark::State &state)
{
    std::vector<double> longest;
    for (auto _ : state) {
        VASimulator *window = NewWindow();
        double worst = 0;
        int idle = 0;
        double ignored = 0;
        RunSteps([&idle]() { return ++idle > 5; }, &ignored, &ignored);
        RecordingPlayList *list = window->GetCamPlayList();
        worst = std::max(worst, Click([list]() { list->SlotPlayItem(list->GetBaseModel()->index(1, 0)); }));
        worst = std::max(worst, Click([window]() { window->GetPreviewButton()->click(); }));
        worst = std::max(worst, Click([window]() { window->GetPreviewButton()->click(); }));
        worst = std::max(worst, Click([window]() { window->GetForm()->SetSmallObjectPercent(1, 6.5); }));
        worst = std::max(worst, Click([window]() { window->GetButton(BOTTOM_BTN_APPLY)->click(); }));
        longest.push_back(worst);
        state.SetIterationTime(worst / 1000);
        DropBoxes();
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    BenchRatioReporter::SetFigure("clicks/window", BenchRatioReporter::Median(longest));
}

FieldCounts g_fields;

void BM_BareWindow(benchmark::State &state)
{
    std::vector<double> longest;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep step;
        OpenBareFormWindow(g_fields, &timedOut, &step);
        longest.push_back(step.ms);
        state.SetIterationTime(step.ms / 1000);
    }
    BenchRatioReporter::SetFigure("clicks/bare", BenchRatioReporter::Median(longest));
}

}  // namespace

BENCHMARK(BM_PreviewWithResults)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackWithoutResults)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowClicks)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindow)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    FakeMainDialog dialog({QRect(0, 0, 1600, 1000)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    {
        VASimulator *window = NewWindow();
        g_fields = CountFields(window->GetForm());
        delete window;
    }
    std::printf("settings form: %d labels, %d combo boxes, %d line edits, %d buttons\n", g_fields.labels,
                g_fields.combos, g_fields.edits, g_fields.buttons);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    reporter.AddFigureRatios("Previewing 1080p25 (per video frame, medians of 5)", "us",
                             {{"results queued and drawn / playback view without results", "preview/results",
                               "preview/plain"}});
    reporter.AddFigureRatios("The window's clicks (longest GUI-thread step, medians of 10)", "ms",
                             {{"adjuster clicks / bare window to first paint", "clicks/window", "clicks/bare"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
