// The live view's analytics task cell, as choosing a layout that holds one makes it, against the
// simulator: the cell created and shown, its task imported into the on-screen analytics panel as
// it plays, and the camera's status starting the panel's results (the result channel registered,
// its socket opened), until the panel has shown the first result frames of the picture on screen;
// measured are the whole and the longest GUI-thread step on the way (what a click waits for; in
// time and in CPU time). Beside it a plain live cell of the same camera, created, played and
// given the same status, until its player has shown the first picture. Medians of 10; ratios
// printed at the end.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchSimClip.h"
#include "BenchVALive.h"
#include "desktop/AppSignaler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/view/BorvIvaView.h"
#include "player/view/BorvLiveviewView.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// The simulator's people-counting task of camera 1 on the host, as the task store holds it.
Json::Value Task()
{
    Json::Value task(Json::objectValue);
    task["id"] = 81;
    task["name"] = "Door count";
    task["owner_crv_id"] = 0;
    task["camera_id"] = 1;
    task["analyze_type"] = 3;
    task["people_display_info"] = 162;
    task["enable"] = true;
    task["deleted"] = false;
    task["scheduleOn"] = true;
    return task;
}

void FillChannel(LayoutChnConf &channel, bool task)
{
    sMediaInfo &info = channel;
    info.itemType = task ? LAYOUT_ITEM_IVA_TASK : LAYOUT_ITEM_CAMERA;
    info.cameraId = 1;
    info.cameraName = QStringLiteral("Lobby");
    info.videoType = VIDEO_TYPE_H264;
    info.websocket = true;
    info.lvInfo.status = 1;
    if (task) {
        info.lvInfo.itemId = 81;
        info.lvInfo.analyticsTask = true;
        info.lvInfo.taskJson = Task();
    }
    info.streamInfo.profileToStm[CAM_PROFILE_HIGH] = 1;
    info.streamInfo.stmProfiles[1] = StreamProfile{1, 1280, 720, 25, QString()};
}

void OpenCell(benchmark::State &state, bool task, const std::string &figure)
{
    OpeningFigures figures;
    for (auto _ : state) {
        LayoutChnConf channel;
        FillChannel(channel, task);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        std::unique_ptr<BorvBaseView> view(
            BorvBaseView::CreateView(task ? VIEW_TYPE_IVA : VIEW_TYPE_LIVEVIEW, nullptr));
        auto *cell = qobject_cast<BorvLiveviewView *>(view.get());
        cell->resize(640, 360);
        cell->show();
        cell->SetChannelConf(&channel);
        cell->PlayVideo(channel);
        CameraStatusInfo running(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
        running.connStatus = 1;
        cell->UpdateCamStatus(running);
        const double shownMs = timer.nsecsElapsed() / 1e6;
        const double shownCpuMs = ThreadCpuMs() - cpuStart;
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        BorvOsdVideoAnalysisPanel *panel = task ? qobject_cast<BorvIvaView *>(cell)->GetVAPanel() : nullptr;
        BorvPlayer *player = cell->GetPlayer();
        const auto shown = [panel, player]() {
            return player->GetLastVideoOutPts() > 0 && (!panel || panel->GetReachedFrameId() > 0);
        };
        figures.failures += RunSteps(shown, &longestMs, &totalMs, &longestCpuMs) ? 0 : 1;
        const double ms = timer.nsecsElapsed() / 1e6;
        figures.Add(ms, std::max(shownMs, longestMs), std::max(shownCpuMs, longestCpuMs));
        state.SetIterationTime(ms / 1000);
        cell->StopVideo();
        view.reset();
        FunctionBase::WaitForAllJobs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    figures.Report(state, figure);
}

void BM_TaskCellToResults(benchmark::State &state)
{
    OpenCell(state, true, "cell/task");
}

void BM_LiveCellReference(benchmark::State &state)
{
    OpenCell(state, false, "cell/live");
}

}  // namespace

BENCHMARK(BM_TaskCellToResults)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_LiveCellReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    if (!StartVALive(sim)) {
        return 1;
    }
    int result = 0;
    {
        FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        benchmark::Initialize(&argc, argv);
        BenchRatioReporter reporter;
        reporter.AddFigureRatios("A cell opened, played and started until it shows the picture and, for the task cell, its "
                                 "results (medians of 10)",
                                 "ms",
                                 {{"analytics task cell / live cell", "cell/task", "cell/live"},
                                  {"longest GUI-thread step, task cell / live cell", "cell/taskStep", "cell/liveStep"},
                                  {"the same in CPU time", "cell/taskStepCpu", "cell/liveStepCpu"}});
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        FunctionBase::WaitForAllJobs();
    }
    StopVALive();
    sim.Stop();
    return result;
}
