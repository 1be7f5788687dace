// The analytics task edit window's Parameters tab against the simulator: the window opened and
// built (not measured), then the tab shown, until its cell has painted a live picture of the
// camera with the on-screen analytics overlay bound to the settings form; measured are the whole
// and the longest GUI-thread step on the way (what the tab click waits for; in time and in CPU
// time). Beside it a plain live cell of the same camera playing the same stream alone, created,
// played and given the camera's status, until it has painted its first picture. Same run;
// medians of 10; ratios printed at the end.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchSimClip.h"
#include "BenchVALive.h"
#include "apps/videoanalytics/VAEditWindow.h"
#include "apps/videoanalytics/VAParamPage.h"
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
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// A motion task of camera 1 on the host with two detection regions.
Json::Value Task()
{
    Json::Value task(Json::objectValue);
    task["id"] = 71;
    task["name"] = "Door count";
    task["camera_id"] = 1;
    task["analyze_type"] = 1;
    task["region_type"] = 0;
    task["det_region_cnt"] = 2;
    task["enable"] = true;
    task["deleted"] = false;
    task["schedule"] = std::string(336, '1');
    return task;
}

// The window is built and brought to IsReady() before the clocks start, and the benchmark runs on
// manual time, so only the span from the tab switch to the painted picture is reported. A pass
// whose window does not get ready counts as a failure and adds no figure.
void BM_ParamTabToLiveFrame(benchmark::State &state)
{
    OpeningFigures figures;
    for (auto _ : state) {
        std::unique_ptr<VAEditWindow> window(new VAEditWindow(Task()));
        // The unique_ptr owns the window. With delete-on-close left on, a close would delete it
        // first and reset() would then delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        double ignored = 0;
        double ignoredTotal = 0;
        if (!RunSteps([&window]() { return window->IsReady(); }, &ignored, &ignoredTotal)) {
            ++figures.failures;
            continue;
        }
        VAParamPage *page = window->GetParamPage();
        BorvIvaView *view = page->GetView();
        FirstPaintFilter filter;
        view->installEventFilter(&filter);
        QElapsedTimer timer;
        timer.start();
        // The wall clock and the thread's CPU clock start side by side just before the tab switch,
        // so both cover the same work.
        const double cpuStart = ThreadCpuMs();
        window->GetTabs()->setCurrentIndex(2);
        // setCurrentIndex() returns only after the slots it calls directly have run. That stretch
        // lies before RunSteps() and is not seen by it, so it is timed here as a step of its own.
        const double shownMs = timer.nsecsElapsed() / 1e6;
        const double shownCpuMs = ThreadCpuMs() - cpuStart;
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        bool framed = false;
        // Works in two phases. The first call that finds a picture put out and the overlay bound
        // clears the filter's flag and asks for a repaint; later calls succeed once that repaint
        // has arrived. Without the clearing, a paint of the still empty cell would end the
        // measurement early. The player is fetched anew in each call because it may not exist yet.
        const auto painted = [&]() {
            BorvPlayer *player = view->GetPlayer();
            if (!framed && player && player->GetLastVideoOutPts() > 0 && page->GetOverlay()) {
                // The picture is out; the next paint of the cell shows it.
                framed = true;
                filter.painted = false;
                // update() only schedules the paint, so this call has to return false and let the
                // event loop deliver it.
                view->update();
                return false;
            }
            return framed && filter.painted;
        };
        if (!RunSteps(painted, &longestMs, &totalMs, &longestCpuMs)) {
            ++figures.failures;
            BorvPlayer *player = view->GetPlayer();
            // Prints the state behind each condition the predicate waits for, so the output tells
            // which one did not hold. The picture time is given as -1 when there is no player.
            std::fprintf(stderr, "no painted picture: camera %d, player %s, last picture %lld, overlay %s\n",
                         page->GetMediaInfo().cameraId, player ? "made" : "none",
                         player ? static_cast<long long>(player->GetLastVideoOutPts()) : -1LL,
                         page->GetOverlay() ? "bound" : "missing");
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        // The longest step is the larger of the tab switch itself and the longest step inside
        // RunSteps(): with 40 ms for the switch and 25 ms afterwards, 40 is recorded. Wall and CPU
        // maxima are taken separately and may come from different steps.
        figures.Add(ms, std::max(shownMs, longestMs), std::max(shownCpuMs, longestCpuMs));
        // Google Benchmark expects seconds here, so 250 ms is passed as 0.25.
        state.SetIterationTime(ms / 1000);
        view->removeEventFilter(&filter);
        // The order matters: playback stops while the view still exists, then the window goes,
        // then background jobs run out, and last the objects queued with deleteLater() are
        // destroyed. Work left over here would run inside the next pass and be measured there.
        view->StopVideo();
        window.reset();
        FunctionBase::WaitForAllJobs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The prefix is tied to the names main() gives the reporter: "tab/param", "tab/paramStep" and
    // "tab/paramStepCpu". Renaming it in one place alone would leave the ratios without their
    // figures.
    figures.Report(state, "tab/param");
}

void BM_LiveCellReference(benchmark::State &state)
{
    OpeningFigures figures;
    for (auto _ : state) {
        LayoutChnConf channel;
        // A reference and not a copy, so the fields filled in through info are part of the channel
        // handed to SetChannelConf() and PlayVideo().
        sMediaInfo &info = channel;
        info.itemType = LAYOUT_ITEM_CAMERA;
        info.cameraId = 1;
        info.cameraName = QStringLiteral("Lobby");
        info.videoType = VIDEO_TYPE_H264;
        info.websocket = true;
        info.lvInfo.status = 1;
        // The stream number 1 stored for the high profile is also the key of the entry in
        // stmProfiles below; the two have to agree for the profile to lead to its description.
        info.streamInfo.profileToStm[CAM_PROFILE_HIGH] = 1;
        info.streamInfo.stmProfiles[1] = StreamProfile{1, 640, 360, 25, QString()};
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        // In a shown window, as the Parameters tab's cell is.
        QWidget host;
        // Leaves a margin of 10 pixels around the cell placed below: 10 + 640 + 10 = 660 and 10 +
        // 360 + 10 = 380.
        host.resize(660, 380);
        host.show();
        // Made after the host and reset before the host leaves its scope, so the cell is gone
        // while its window still stands.
        std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, &host));
        auto *cell = qobject_cast<BorvLiveviewView *>(view.get());
        FirstPaintFilter filter;
        cell->setGeometry(10, 10, 640, 360);
        cell->show();
        cell->SetChannelConf(&channel);
        cell->PlayVideo(channel);
        // Names the same camera as info.cameraId above. The status is given before shownMs is
        // read, so handling it counts towards the first step.
        CameraStatusInfo running(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
        running.connStatus = 1;
        cell->UpdateCamStatus(running);
        const double shownMs = timer.nsecsElapsed() / 1e6;
        const double shownCpuMs = ThreadCpuMs() - cpuStart;
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        bool framed = false;
        const auto painted = [&]() {
            BorvPlayer *player = cell->GetPlayer();
            if (!framed && player && player->GetLastVideoOutPts() > 0) {
                // The picture may be drawn by one of the cell's own widgets.
                cell->installEventFilter(&filter);
                // The search runs once the picture is out, so it also finds child widgets made
                // while playback was starting. The filters go in this late on purpose: earlier
                // paints, which show no picture, never reach them.
                for (QWidget *part : cell->findChildren<QWidget *>()) {
                    part->installEventFilter(&filter);
                }
                framed = true;
                filter.painted = false;
                cell->update();
                return false;
            }
            return framed && filter.painted;
        };
        figures.failures += RunSteps(painted, &longestMs, &totalMs, &longestCpuMs) ? 0 : 1;
        const double ms = timer.nsecsElapsed() / 1e6;
        figures.Add(ms, std::max(shownMs, longestMs), std::max(shownCpuMs, longestCpuMs));
        state.SetIterationTime(ms / 1000);
        cell->StopVideo();
        view.reset();
        FunctionBase::WaitForAllJobs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    figures.Report(state, "tab/live");
}

}  // namespace

// Manual time makes the benchmark use what SetIterationTime() is given. The fixed count of 10 is
// the one the heading in main() speaks of, so both change together.
BENCHMARK(BM_ParamTabToLiveFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_LiveCellReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed. A
    // platform already set in the environment is kept, so the run can also be watched on a real
    // screen.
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
    BorvScreenMaskMgr::CreateInstance();
    {
        // The inner scope destroys the dialog and the reporter before the mask manager is freed
        // and the simulator stopped below.
        FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        benchmark::Initialize(&argc, argv);
        BenchRatioReporter reporter;
        reporter.AddFigureRatios("The Parameters tab shown until its live picture is painted with the overlay, beside a "
                                 "live cell of the same stream until its first painted picture (medians of 10)",
                                 "ms",
                                 {{"Parameters tab / live cell", "tab/param", "tab/live"},
                                  {"longest GUI-thread step, Parameters tab / live cell", "tab/paramStep", "tab/liveStep"},
                                  {"the same in CPU time", "tab/paramStepCpu", "tab/liveStepCpu"}});
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        FunctionBase::WaitForAllJobs();
    }
    BorvScreenMaskMgr::FreeInstance();
    StopVALive();
    sim.Stop();
    return 0;
}
