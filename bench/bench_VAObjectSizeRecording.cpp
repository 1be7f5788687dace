// The analytics object-size editor over a recording against the simulator: the window made and
// shown (what the adjuster's object-size button waits for), then run until its playback cell has
// painted a picture of the recording with the overlay's object-size element over it, then its
// pause and play clicks; measured are the whole and the longest GUI-thread step on the way (in
// time and in CPU time), the window's making and each click counted as steps. Beside it a plain
// playback cell playing the same recording alone, created and played until its first painted
// picture. Same run; medians of 10; ratios printed at the end.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchSimClip.h"
#include "SimSignIn.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "desktop/AppSignaler.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/view/BorvBaseView.h"
#include "store/GlobalStore.h"
#include "storeutil/MediaInfoUtils.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Camera 1's media as the camera's information gives it (filled in main), the recording's times
// added by Recording().
sMediaInfo &Camera()
{
    // One object made at the first call and handed out by reference: LoadCamera writes into it and
    // Recording reads it.
    static sMediaInfo camera;
    return camera;
}

// A minute of a recording of camera 1 on the host, from its start (the simulator plays the clip
// registered for camera 1).
sMediaInfo Recording()
{
    // Works on a copy, so the recording's id and times never get into the shared camera media.
    sMediaInfo info = Camera();
    info.recInfo.recordingId = 5;
    info.recInfo.startTime = 1704096000;
    info.recInfo.stopTime = 1704096060;
    return info;
}

// Receives one reply through the client's own request path.
class InfoReceiver : public QObject
{
    Q_OBJECT
public:
    void Back(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        success = ok;
        reply = data;
        // Set for a failed reply too, so the waiting loop in LoadCamera ends at once and does not
        // run to its limit.
        done = true;
    }
    bool done = false;
    bool success = false;
    Json::Value reply;
};

// Turns the asynchronous request into a blocking call by running the event loop until the reply is
// in. Needs the web API manager and a signed-in session, and must succeed before Recording is of
// use.
bool LoadCamera()
{
    Json::Value params(Json::objectValue);
    params["cameraIds"] = "1";
    InfoReceiver receiver;
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<InfoReceiver>(&receiver, &InfoReceiver::Back)));
    QElapsedTimer limit;
    limit.start();
    // The reply is delivered through the event loop, so events have to be processed while waiting.
    // The 10 second limit is checked between turns, each capped at about 50 ms, so the wait can
    // run slightly over.
    while (!receiver.done && limit.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // After a timeout success is still false, so timeout and refused request both leave here, and
    // an empty reply is never parsed.
    if (!receiver.success || !ParseMediaInfoFromInfoV8(receiver.reply, Camera())) {
        return false;
    }
    // Set after the parse, so that the parse cannot overwrite it; every copy made by Recording
    // carries it.
    Camera().websocket = true;
    return true;
}

// One benchmark's results, each vector taking one value per iteration, so that the editor and the
// cell are reported the same way.
struct Figures
{
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;

    // From the figure "size/editor" this makes "size/editor", "size/editorStep" and
    // "size/editorStepCpu", the names main lists for the ratios.
    void Report(benchmark::State &state, const std::string &figure) const
    {
        state.counters["failures"] = failures;
        BenchRatioReporter::SetFigure(figure, BenchRatioReporter::Median(times));
        BenchRatioReporter::SetFigure(figure + "Step", BenchRatioReporter::Median(steps));
        BenchRatioReporter::SetFigure(figure + "StepCpu", BenchRatioReporter::Median(cpuSteps));
    }
};

// Until the cell has a picture out and has painted again after it.
struct PaintedPicture
{
    // Must be set before the first call, which uses it unchecked.
    BorvBaseView *view = nullptr;
    FirstPaintFilter filter;
    // False while waiting for a picture, true once the filters are installed and a paint is
    // awaited.
    bool framed = false;

    // The condition RunSteps polls, in two phases. With no player or a last picture time of 0 it
    // gives false; the first time above 0 installs the filters and still gives false; a later call
    // gives true once a paint was seen. Paints of the still empty cell therefore never count.
    bool operator()()
    {
        BorvPlayer *player = view->GetPlayer();
        if (!framed && player && player->GetLastVideoOutPts() > 0) {
            // The picture may be drawn by one of the cell's own widgets.
            view->installEventFilter(&filter);
            // Takes the children at all depths, but only those that exist now. The framed flag
            // keeps this from being repeated at each poll.
            for (QWidget *part : view->findChildren<QWidget *>()) {
                part->installEventFilter(&filter);
            }
            framed = true;
            filter.painted = false;
            // Only schedules a paint, which needs another turn of the event loop; hence the false
            // below. It also brings a paint about when no further picture arrives.
            view->update();
            return false;
        }
        return framed && filter.painted;
    }
};

// One click's own work, in time and in CPU time.
void Click(QAbstractButton *button, double *ms, double *cpuMs)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    button->click();
    // Runs the events the click has posted, so their work counts as part of the click and the
    // caller can check the resulting status straight away.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    *ms = timer.nsecsElapsed() / 1e6;
    *cpuMs = ThreadCpuMs() - cpuStart;
}

// Each iteration makes the editor, waits for a painted picture, then clicks pause and play and
// checks the status after each. The whole time ends at the picture; the clicks enter only the
// longest step.
void BM_ObjectSizeEditorOverRecording(benchmark::State &state)
{
    Figures figures;
    QWidget screen;
    screen.resize(1400, 900);
    screen.show();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        // The pointer turns null if the window is deleted elsewhere, and deleting null below does
        // nothing.
        QPointer<VAObjectSizeEditWindow> window(new VAObjectSizeEditWindow(Recording(), false, 3.5, false));
        // Setting a parent hides a widget, so show() has to follow it.
        window->setParent(&screen);
        window->show();
        // Construction, parenting and showing happen outside RunSteps, so together they are timed
        // here as one step.
        const double madeMs = timer.nsecsElapsed() / 1e6;
        const double madeCpuMs = ThreadCpuMs() - cpuStart;
        PaintedPicture painted;
        painted.view = window->GetView();
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        // Passed by reference because the installed filter lives inside this very object; a copy
        // would watch another one. A painted picture alone is not enough: the overlay must exist
        // and be in its object-size mode.
        const bool shown = RunSteps(std::ref(painted), &longestMs, &totalMs, &longestCpuMs) &&
                           window->GetOverlay() &&
                           window->GetOverlay()->GetPanelMode() == VA_PANEL_MODE_EDIT_OBJECT_SIZE;
        // Taken before the clicks, which keeps the whole time comparable with the playback cell,
        // where nothing is clicked.
        const double ms = timer.nsecsElapsed() / 1e6;
        double pauseMs = 0;
        double pauseCpuMs = 0;
        double playMs = 0;
        double playCpuMs = 0;
        PlayBackControlPanel *panel = window->GetControlPanel();
        Click(panel->GetButton(PlayBackControlPanel::BUTTON_PAUSE), &pauseMs, &pauseCpuMs);
        const bool paused = window->GetCtrler()->GetStatus() == PlayBackControlPanel::RP_STATUS_PAUSED;
        Click(panel->GetButton(PlayBackControlPanel::BUTTON_PLAY), &playMs, &playCpuMs);
        const bool resumed = window->GetCtrler()->GetStatus() == PlayBackControlPanel::RP_STATUS_PLAYING;
        // Counts one failure per iteration however many checks failed, and its times still go into
        // the medians.
        if (!shown || !paused || !resumed) {
            ++figures.failures;
            // The picture may have failed to come because there is no player, so the message
            // allows for null.
            BorvPlayer *player = window->GetView()->GetPlayer();
            std::fprintf(stderr, "editor: %s, picture %lld, status %d, paused %d, resumed %d\n",
                         player ? qPrintable(player->GetMediaInfo().path) : "no player",
                         player ? static_cast<long long>(player->GetLastVideoOutPts()) : -1LL,
                         window->GetCtrler()->GetStatus(), paused ? 1 : 0, resumed ? 1 : 0);
        }
        figures.times.push_back(ms);
        // With 40 ms for making, 12 ms for the longest loop step, 3 ms for pause and 2 ms for
        // play, the step is 40 ms.
        figures.steps.push_back(std::max({madeMs, longestMs, pauseMs, playMs}));
        figures.cpuSteps.push_back(std::max({madeCpuMs, longestCpuMs, pauseCpuMs, playCpuMs}));
        state.SetIterationTime(ms / 1000);
        delete window.data();
        // Jobs still running for the deleted window would otherwise take time from the next
        // iteration.
        FunctionBase::WaitForAllJobs();
        // Deferred deletions are sent explicitly, since a plain processEvents call does not carry
        // out those posted at this loop level. Otherwise objects would pile up across iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    figures.Report(state, "size/editor");
}

// The denominator of the ratios: creating, showing and starting the cell is one step, then the
// same painted-picture condition as for the editor ends the time.
void BM_PlaybackCellReference(benchmark::State &state)
{
    Figures figures;
    QWidget host;
    host.resize(660, 380);
    host.show();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        // The smart pointer deletes the cell in each iteration; a destroyed widget takes itself
        // off its parent, so the host does not delete it again.
        std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_PLAYBACK_OTHER, &host));
        view->setGeometry(10, 10, 640, 360);
        view->show();
        view->PlayVideo(Recording());
        const double madeMs = timer.nsecsElapsed() / 1e6;
        const double madeCpuMs = ThreadCpuMs() - cpuStart;
        PaintedPicture painted;
        painted.view = view.get();
        double longestMs = 0;
        double totalMs = 0;
        double longestCpuMs = 0;
        if (!RunSteps(std::ref(painted), &longestMs, &totalMs, &longestCpuMs)) {
            ++figures.failures;
            std::fprintf(stderr, "cell: %s, mask %d, camera %d, status %d\n",
                         qPrintable(view->GetPlayer()->GetMediaInfo().path),
                         static_cast<int>(view->GetPlayer()->GetMaskHintType()),
                         view->GetPlayer()->GetMediaInfo().cameraId,
                         static_cast<int>(view->GetPlayer()->GetPlayerStatus()));
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        figures.times.push_back(ms);
        figures.steps.push_back(std::max(madeMs, longestMs));
        figures.cpuSteps.push_back(std::max(madeCpuMs, longestCpuMs));
        state.SetIterationTime(ms / 1000);
        // Playback is stopped while the cell still exists; only then is the cell deleted and the
        // remaining work waited for.
        view->StopVideo();
        view.reset();
        FunctionBase::WaitForAllJobs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    figures.Report(state, "size/cell");
}

}  // namespace

// Manual time leaves out the clicks and the teardown, which SetIterationTime never reports.
BENCHMARK(BM_ObjectSizeEditorOverRecording)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PlaybackCellReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char **argv)
{
    // Only a default: a platform already set in the environment is kept, so the benchmark can also
    // run on a real display. It has to be settled before QApplication is made.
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
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // If the clip fails, no sign-in is tried, and one message serves both. The clip is registered
    // for camera 1, the id LoadCamera asks for.
    if (!MakeSimClip(sim, 1, QSize(640, 360), 25) || !SimSignIn::SignIn(sim)) {
        std::fprintf(stderr, "the simulator could not make its clip or sign in\n");
        return 1;
    }
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    BorvScreenMaskMgr::CreateInstance();
    // Comes after the sign-in and before the benchmarks, since Recording would otherwise copy
    // camera media that was never filled.
    if (!LoadCamera()) {
        std::fprintf(stderr, "the simulator gave no information of camera 1\n");
        return 1;
    }
    {
        // The dialog lives only in this block, so it is gone before the singletons below are
        // freed.
        FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        benchmark::Initialize(&argc, argv);
        BenchRatioReporter reporter;
        reporter.AddFigureRatios(
            "The object-size editor over a recording until its picture is painted under the "
            "overlay (then pause and play), beside a playback cell of the same recording until "
            "its first painted picture (medians of 10)",
            "ms",
            {{"editor / playback cell", "size/editor", "size/cell"},
             {"longest GUI-thread step, editor / playback cell", "size/editorStep", "size/cellStep"},
             {"the same in CPU time", "size/editorStepCpu", "size/cellStepCpu"}});
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        // Lets outstanding jobs finish while the dialog and the image thread pool still exist.
        FunctionBase::WaitForAllJobs();
    }
    // These four are freed in the reverse of the order they were made, and the simulator stops
    // only after the web API manager is gone.
    BorvScreenMaskMgr::FreeInstance();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}

#include "bench_VAObjectSizeRecording.moc"
