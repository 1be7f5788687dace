// The video-out widget with a one-worker pool whose tasks the test holds at their start: frame
// serials, every lent frame given back exactly once (a picture replaced before any task took it,
// a replaced queued task, a newer result, a task aborted while it runs, the picture dropped, the
// widget destroyed while a task runs) and never while a running task or a result on its way
// still holds it, the same frame sent twice, the GPU renderer
// following the frame kind, a GPU-road result that arrives after the picture was dropped, the
// counts of frames shown and given back unshown, black before any result, a resize repainting
// the old picture at the new size, and snapshots. On the CPU road: the fit the widget tells its
// stream's engine (its size, zoom; the whole picture for a fisheye layout or analytics), a frame
// fitted to the widget as it is painted as it came without the pool, one fitted for other
// settings fitted again from its decoded picture (or converted whole for a CPU stage), an
// enhanced cell enhanced at the cell's size, and snapshots at the decoded picture's size,
// enhanced when the cell is; a picture ready to paint taken as it arrives (the tick paints the
// newest, those it replaced go back unshown), one from the engine waiting for the tick due (one
// for the pool coming at once), and the overlays shown only with something to draw.
// A cell stopped and taken again later (the view pool's spare cells) holds no picture meanwhile
// and shows black, never its old camera's picture, until its new camera's picture is painted.
// With client analytics: one detector for the tasks of a play (also those sent before the first
// result), a queued task going on from the analysis that ran before it, and the result of a task
// still running when the settings changed shown without its analysis.

#include <QSemaphore>
#include <QtTest>

#include <thread>

extern "C" {
#include <libavutil/frame.h>
}

#include "media/DecodedPicture.h"
#include "media/MediaAgent.h"
#include "media/VideoFrameQt.h"
#include "player/AcapDetectionRegion.h"
#include "player/BorvAnlysResultWidget.h"
#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/analysis/Detection.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/FisheyeRegionInfo.h"
#include "store/ImageAnalysisInfo.h"

namespace tst_BorvVideoOutWidget_ {

// A task held at its start until the test lets it run.
class HeldTask : public BorvImgProcTask
{
public:
    HeldTask(QSemaphore *gate, QSemaphore *started) : m_gate(gate), m_started(started) {}
    void Run() override
    {
        m_started->release();
        m_gate->acquire();
        BorvImgProcTask::Run();
    }

private:
    QSemaphore *m_gate;
    QSemaphore *m_started;
};

class GpuImage : public GpuImgBase
{
public:
    void Reset() override {}
    QImage GetSnapshotImg() override
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
    }
};

QSharedPointer<VideoFrameQt> Frame(int width = 64, int height = 36, QColor colour = Qt::red)
{
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_image = QImage(width, height, QImage::Format_RGB32);
    frame->m_image.fill(colour);
    frame->m_valid = true;
    return frame;
}

// A decoded 4:2:0 picture of one grey level.
QSharedPointer<DecodedPicture> Decoded(QSize size, int grey)
{
    AVFrame *picture = av_frame_alloc();
    picture->width = size.width();
    picture->height = size.height();
    picture->format = AV_PIX_FMT_YUV420P;
    QSharedPointer<DecodedPicture> decoded(new DecodedPicture());
    if (av_frame_get_buffer(picture, 0) == 0) {
        memset(picture->data[0], grey, static_cast<size_t>(picture->linesize[0]) * size.height());
        memset(picture->data[1], 128, static_cast<size_t>(picture->linesize[1]) * ((size.height() + 1) / 2));
        memset(picture->data[2], 128, static_cast<size_t>(picture->linesize[2]) * ((size.height() + 1) / 2));
        decoded->Set(picture);
    }
    av_frame_free(&picture);
    return decoded;
}

// A frame as the CPU road's decoding thread makes it: its picture fitted as `fit` asks, the
// decoded picture (320 x 180, of one grey) beside it.
QSharedPointer<VideoFrameQt> FittedFrame(const VideoFrameFit &fit, int grey = 126)
{
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_source = Decoded(QSize(320, 180), grey);
    frame->m_image = frame->m_source->Fit(fit);
    frame->m_fit = fit;
    frame->m_sourceSize = QSize(320, 180);
    frame->m_valid = true;
    return frame;
}

// Motion analysis of the whole picture, once a second of frame time.
ImageAnalysisInfo MotionOncePerSecond()
{
    ImageAnalysisInfo info;
    info.analyticsType = 1;
    info.interval = 1;
    info.analyticsRegion = QString(1200, QLatin1Char('1'));
    return info;
}

QSharedPointer<VideoFrameQt> TimedFrame(qint64 ptsMs)
{
    QSharedPointer<VideoFrameQt> frame = Frame();
    frame->m_pts = ptsMs;
    frame->m_sessionId = 1;
    return frame;
}

}  // namespace tst_BorvVideoOutWidget_

using namespace tst_BorvVideoOutWidget_;

class TestBorvVideoOutWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void serials_data();
    void serials();
    void replacedQueuedFrameGoesBackOnce();
    void newerResultGivesBackOlder();
    void runningFrameQueuedAgainGoesBackOnce_data();
    void runningFrameQueuedAgainGoesBackOnce();
    void sameFrameTwiceNotGivenBack();
    void replacedUndrawnFrameGoesBack();
    void replacedGpuFrameGoesBackAfterItsResult();
    void droppedPictureGivesBackAll();
    void destroyedWhileRunning();
    void gpuFrameShowsRenderer();
    void droppedPictureCancelsGpuResult();
    void frameCountsTellShownFromUnshown();
    void blackBeforeResult();
    void resizeRepaintsOldPicture();
    void snapshots();
    void tellsTheEngineItsFit();
    void fittedFramePaintedAsItCame_data();
    void fittedFramePaintedAsItCame();
    void readyPicturesTakenAsTheyCome_data();
    void readyPicturesTakenAsTheyCome();
    void engineFramesWaitForTheTick_data();
    void engineFramesWaitForTheTick();
    void overlaysShownWithSomethingToDraw_data();
    void overlaysShownWithSomethingToDraw();
    void overlaysMadeLateStandAsMadeAtOnce_data();
    void overlaysMadeLateStandAsMadeAtOnce();
    void fittedForOtherSettingsFittedAgain_data();
    void fittedForOtherSettingsFittedAgain();
    void fittedSnapshotsAtTheDecodedSize();
    void reusedCellShowsItsNewPicture_data();
    void reusedCellShowsItsNewPicture();
    void dewarpMapsFollowTheirPicture();
    void tasksOfAPlayShareOneDetector();
    void queuedTaskGoesOnFromTheLastAnalysis_data();
    void queuedTaskGoesOnFromTheLastAnalysis();
    void resultForOldSettingsNotReported();

private:
    // Lets the held task that started run and waits until the widget holds its result for `frame`.
    void FinishWith(BorvVideoOutWidget &widget, const QSharedPointer<VideoFrameQt> &frame);
    // Lets the held task that started run, and waits for the widget's result.
    void FinishRunning(BorvVideoOutWidget &widget);
    // Waits (running the event loop, which hands tasks to the worker) until a task started.
    bool WaitStarted();
    QSemaphore m_gate;
    QSemaphore m_started;
    QList<QSharedPointer<VideoFrameQt>> m_back;
};

void TestBorvVideoOutWidget::initTestCase()
{
    BorvVideoOutTimer::CreateInstance();
    VideoFrameQt::RegisterMetaType();
    BorvImgProcParam::RegisterMetaType();
}

void TestBorvVideoOutWidget::cleanupTestCase()
{
    BorvVideoOutTimer::FreeInstance();
}

void TestBorvVideoOutWidget::init()
{
    // One worker, so that the test decides which task runs.
    BorvImgProcThreadPool::FreeInstance();
    BorvImgProcThreadPool::CreateInstance(1);
    m_back.clear();
    BorvVideoOutWidget::SetTaskMaker([this]() { return new HeldTask(&m_gate, &m_started); });
}

void TestBorvVideoOutWidget::cleanup()
{
    m_gate.release(100);
    BorvImgProcThreadPool::FreeInstance();
    m_gate.acquire(m_gate.available());
    m_started.acquire(m_started.available());
    BorvVideoOutWidget::SetTaskMaker(nullptr);
}

bool TestBorvVideoOutWidget::WaitStarted()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        if (m_started.tryAcquire()) {
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
}

void TestBorvVideoOutWidget::FinishRunning(BorvVideoOutWidget &widget)
{
    int results = 0;
    QMetaObject::Connection counting =
        connect(&widget, &BorvVideoOutWidget::SigAnalysisResultUpdated, this, [&results]() { ++results; });
    m_gate.release();
    QTRY_COMPARE_WITH_TIMEOUT(results, 1, 5000);
    disconnect(counting);
}

void TestBorvVideoOutWidget::FinishWith(BorvVideoOutWidget &widget, const QSharedPointer<VideoFrameQt> &frame)
{
    m_gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(widget.GetProcParam().rawFrame == frame, 5000);
}

void TestBorvVideoOutWidget::serials_data()
{
    QTest::addColumn<QList<bool>>("valid");
    QTest::addColumn<QList<int>>("serials");
    QTest::newRow("first valid is 0") << QList<bool>{true, true} << QList<int>{0, 1};
    QTest::newRow("invalid resets") << QList<bool>{true, false, true} << QList<int>{0, -1, 0};
}

void TestBorvVideoOutWidget::serials()
{
    QFETCH(QList<bool>, valid);
    QFETCH(QList<int>, serials);
    BorvVideoOutWidget widget(nullptr);
    for (int i = 0; i < valid.size(); ++i) {
        auto frame = Frame();
        frame->m_valid = valid[i];
        widget.SlotUpdateRawVideoFrame(frame);
        QCOMPARE(widget.GetFrameSerial(), serials[i]);
    }
}

void TestBorvVideoOutWidget::replacedQueuedFrameGoesBackOnce()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    auto a = Frame();
    auto b = Frame();
    auto c = Frame();
    widget.SlotUpdateRawVideoFrame(a);
    QVERIFY(WaitStarted());  // a runs, held
    widget.SlotUpdateRawVideoFrame(b);       // b queued
    widget.SlotUpdateRawVideoFrame(c);       // c replaces b: b goes back at once
    QCOMPARE(m_back, (QList<QSharedPointer<VideoFrameQt>>{b}));
    FinishRunning(widget);                   // a's result
    QVERIFY(WaitStarted());  // c runs
    FinishRunning(widget);                   // c's result gives a back
    QCOMPARE(m_back, (QList<QSharedPointer<VideoFrameQt>>{b, a}));
}

void TestBorvVideoOutWidget::newerResultGivesBackOlder()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    QList<QSharedPointer<VideoFrameQt>> frames;
    for (int i = 0; i < 4; ++i) {
        frames << Frame();
        widget.SlotUpdateRawVideoFrame(frames.last());
        QVERIFY(WaitStarted());
        FinishRunning(widget);
    }
    QCOMPARE(m_back, frames.mid(0, 3));
    QCOMPARE(widget.GetProcParam().rawFrame, frames.last());
}

void TestBorvVideoOutWidget::runningFrameQueuedAgainGoesBackOnce_data()
{
    QTest::addColumn<bool>("byReset");
    QTest::addColumn<bool>("againFirst");
    // A reset aborts the running task and queues its frame again; a resize queues it again and
    // lets the task finish.
    QTest::newRow("next frame queued, then the reset") << true << false;
    // The reset queues a again; the next frame drops that copy while the worker still reads a.
    QTest::newRow("reset, then the next frame") << true << true;
    // The resize queues a again; the next frame replaces it while the worker still reads a.
    QTest::newRow("resize, then the next frame") << false << true;
}

void TestBorvVideoOutWidget::runningFrameQueuedAgainGoesBackOnce()
{
    QFETCH(bool, byReset);
    QFETCH(bool, againFirst);
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    auto a = Frame();
    auto b = Frame();
    auto queueAgain = [&]() {
        if (byReset) {
            widget.ResetAnlysParam();  // a's task aborted; the current frame queued again
        } else {
            widget.resize(40, 20);  // a queued again for the new size
        }
    };
    widget.SlotUpdateRawVideoFrame(a);
    QVERIFY(WaitStarted());  // a runs
    if (againFirst) {
        queueAgain();
        widget.SlotUpdateRawVideoFrame(b);  // b replaces the queued a, which the worker still reads
    } else {
        widget.SlotUpdateRawVideoFrame(b);  // b queued
        queueAgain();                       // b queued again
    }
    QVERIFY(m_back.isEmpty());
    if (byReset) {
        m_gate.release();  // a's task ends without a result: a goes back
        QTRY_COMPARE(m_back, (QList<QSharedPointer<VideoFrameQt>>{a}));
    } else {
        FinishRunning(widget);  // a's result is shown
        QVERIFY(m_back.isEmpty());
    }
    QVERIFY(WaitStarted());  // b runs
    FinishRunning(widget);   // b's result gives a back, when it was still lent
    QCOMPARE(m_back, (QList<QSharedPointer<VideoFrameQt>>{a}));
    QCOMPARE(widget.GetProcParam().rawFrame, b);
}

void TestBorvVideoOutWidget::sameFrameTwiceNotGivenBack()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    auto a = Frame();
    widget.SlotUpdateRawVideoFrame(a);
    QVERIFY(WaitStarted());
    FinishRunning(widget);
    // A resize while paused sends the same frame again, twice over before a worker is free.
    widget.resize(40, 20);
    QVERIFY(WaitStarted());
    widget.resize(48, 24);
    FinishRunning(widget);
    QVERIFY(WaitStarted());
    FinishRunning(widget);
    QVERIFY(m_back.isEmpty());
    QCOMPARE(widget.GetProcParam().outFrame.m_image.size(), QSize(48, 24));
}

// Pictures that went to no task (no image-processing pool to draw them here; the same holds for
// those waiting for the road) are held by nothing but the widget's current picture: each goes
// back as the next replaces it. Kept, they took the engine's whole frame pool, and its decoder
// stopped for good, its stream still coming.
void TestBorvVideoOutWidget::replacedUndrawnFrameGoesBack()
{
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    QList<QSharedPointer<VideoFrameQt>> frames;
    for (int i = 0; i < 6; ++i) {
        frames << Frame();
        widget.SlotUpdateRawVideoFrame(frames.last());
    }
    QCoreApplication::processEvents();
    QCOMPARE(m_back, frames.mid(0, 5));
    QCOMPARE(widget.GetFramesHeld(), 1);
    widget.ResetRawImage();
    QCOMPARE(m_back, frames);
    QCOMPARE(widget.GetFramesHeld(), 0);
}

// A GPU picture's result goes through the event loop: replaced before that result came, the
// picture is not given back while the result still holds it (the engine would reuse a frame
// about to be shown); the newer result then gives it back, once.
void TestBorvVideoOutWidget::replacedGpuFrameGoesBackAfterItsResult()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    QSharedPointer<VideoFrameQt> first(new VideoFrameQt());
    first->m_gpuImg.reset(new GpuImage());
    QSharedPointer<VideoFrameQt> second(new VideoFrameQt());
    second->m_gpuImg.reset(new GpuImage());
    widget.SlotUpdateRawVideoFrame(first);
    widget.SlotUpdateRawVideoFrame(second);
    QVERIFY(m_back.isEmpty());
    QTRY_COMPARE(widget.GetProcParam().rawFrame, second);
    QCOMPARE(m_back, (QList<QSharedPointer<VideoFrameQt>>{first}));
    QCOMPARE(widget.GetFramesHeld(), 1);
}

void TestBorvVideoOutWidget::droppedPictureGivesBackAll()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    auto a = Frame();
    auto b = Frame();
    auto c = Frame();
    widget.SlotUpdateRawVideoFrame(a);
    QVERIFY(WaitStarted());
    FinishRunning(widget);                   // a shown
    widget.SlotUpdateRawVideoFrame(b);
    QVERIFY(WaitStarted());  // b runs
    widget.SlotUpdateRawVideoFrame(c);       // c queued
    QSignalSpy gpu(&widget, &BorvVideoOutWidget::SigUseHwRender);
    widget.ResetRawImage();
    m_gate.release();
    QTRY_COMPARE(m_back.size(), 3);
    QCOMPARE(QSet<QSharedPointer<VideoFrameQt>>(m_back.begin(), m_back.end()),
             (QSet<QSharedPointer<VideoFrameQt>>{a, b, c}));
    QCOMPARE(widget.GetFrameSerial(), -1);
    QCOMPARE(gpu.size(), 1);
    QCOMPARE(gpu.first().at(0).toBool(), false);
}

void TestBorvVideoOutWidget::destroyedWhileRunning()
{
    QList<QSharedPointer<VideoFrameQt>> toWidget;
    auto a = Frame();
    auto b = Frame();
    {
        BorvVideoOutWidget widget(nullptr);
        widget.resize(32, 18);
        widget.show();
        connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [&](auto f) { toWidget << f; });
        widget.SlotUpdateRawVideoFrame(a);
        QVERIFY(WaitStarted());  // a runs
        widget.SlotUpdateRawVideoFrame(b);       // b queued: goes back at destruction
    }
    // The queued frame, the current one, goes back with the widget; the running task's frame
    // does not reach the dead widget's receivers.
    QCOMPARE(toWidget, (QList<QSharedPointer<VideoFrameQt>>{b}));
    m_gate.release();
    QTRY_COMPARE(BorvImgProcThreadPool::GetInstance()->GetBusyCount(), 0);
    QCOMPARE(toWidget.size(), 1);
}

void TestBorvVideoOutWidget::gpuFrameShowsRenderer()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    QSignalSpy gpu(&widget, &BorvVideoOutWidget::SigUseHwRender);
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_gpuImg.reset(new GpuImage());
    widget.SlotUpdateRawVideoFrame(frame);
    QCOMPARE(gpu.size(), 1);
    QCOMPARE(gpu.at(0).at(0).toBool(), true);
    QVERIFY(!widget.GetGpuRenderer()->IsHidden());
    // The GPU path delivers its own result through the event queue, no pool task.
    QTRY_COMPARE(widget.GetProcParam().rawFrame, frame);
    QImage snapshot;
    QVERIFY(widget.GetSnapshotImage(snapshot, false));
    QCOMPARE(snapshot.size(), QSize(8, 6));
    widget.SlotUpdateRawVideoFrame(Frame());
    QCOMPARE(gpu.size(), 2);
    QCOMPARE(gpu.at(1).at(0).toBool(), false);
}

void TestBorvVideoOutWidget::droppedPictureCancelsGpuResult()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_gpuImg.reset(new GpuImage());
    widget.SlotUpdateRawVideoFrame(frame);
    // The player stops before the event loop delivered the GPU road's result: that result must
    // neither bring the picture back nor keep the frame.
    widget.ResetRawImage();
    QTRY_COMPARE(m_back, (QList<QSharedPointer<VideoFrameQt>>{frame}));
    QCoreApplication::processEvents();
    QVERIFY(widget.GetProcParam().rawFrame.isNull());
    QCOMPARE(widget.GetFramesHeld(), 0);
    QCOMPARE(m_back.size(), 1);
}

void TestBorvVideoOutWidget::frameCountsTellShownFromUnshown()
{
    // The test plays the repaint ticks itself.
    BorvVideoOutTimer::FreeInstance();
    auto timerBack = qScopeGuard([] { BorvVideoOutTimer::CreateInstance(); });
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    auto a = Frame();
    auto b = Frame();
    auto c = Frame();
    widget.SlotUpdateRawVideoFrame(a);
    QVERIFY(WaitStarted());
    FinishRunning(widget);
    widget.UpdateBackupVideoFrame();  // a repaint tick takes a to the screen
    widget.SlotUpdateRawVideoFrame(b);
    QVERIFY(WaitStarted());
    FinishRunning(widget);            // b's result gives a back, shown
    widget.SlotUpdateRawVideoFrame(c);
    QVERIFY(WaitStarted());
    FinishRunning(widget);            // c's result came before a tick: b goes back unshown
    BorvVideoOutWidget::FrameCounts counts = widget.GetFrameCounts();
    QCOMPARE(counts.received, qint64(3));
    QCOMPARE(counts.returned, qint64(2));
    QCOMPARE(counts.shown, qint64(1));
    QCOMPARE(counts.unshown, qint64(1));
    QCOMPARE(widget.GetFramesHeld(), 1);
    widget.UpdateBackupVideoFrame();
    widget.ResetRawImage();
    counts = widget.GetFrameCounts();
    QCOMPARE(counts.returned, qint64(3));
    QCOMPARE(counts.shown, qint64(2));
    QCOMPARE(widget.GetFramesHeld(), 0);
}

void TestBorvVideoOutWidget::blackBeforeResult()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(20, 10);
    QImage shot = widget.grab().toImage();
    QCOMPARE(shot.pixelColor(10, 5), QColor("#000000"));
}

void TestBorvVideoOutWidget::resizeRepaintsOldPicture()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    widget.SlotUpdateRawVideoFrame(Frame(64, 36, Qt::blue));
    QVERIFY(WaitStarted());
    FinishRunning(widget);
    widget.UpdateBackupVideoFrame();
    widget.resize(60, 30);  // a new task is held: the paint rescales the old picture
    QImage shot = widget.grab().toImage();
    QCOMPARE(shot.size(), QSize(60, 30));
    QCOMPARE(shot.pixelColor(55, 25), QColor(Qt::blue));
}

void TestBorvVideoOutWidget::snapshots()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(32, 18);
    widget.show();
    QImage image;
    QVERIFY(!widget.GetSnapshotImage(image, true));
    QVERIFY(image.isNull());
    widget.SlotUpdateRawVideoFrame(Frame(65, 37));
    QVERIFY(WaitStarted());
    FinishRunning(widget);
    QVERIFY(widget.GetSnapshotImage(image, true));
    QCOMPARE(image.size(), QSize(65, 37));  // the source picture, not scaled to the widget
}

void TestBorvVideoOutWidget::tellsTheEngineItsFit()
{
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, sMediaInfo());
    BorvVideoOutWidget widget(nullptr);
    widget.resize(48, 27);
    widget.SetFrameLender(&agent);
    auto told = [&agent] { return agent.GetGlobalInfo()->GetFrameFit(); };
    QCOMPARE(told().size, QSize(48, 27) * widget.devicePixelRatioF());
    QVERIFY(told().IsFullCrop());
    widget.resize(100, 50);
    widget.show();
    QTRY_COMPARE(told().size, QSize(100, 50) * widget.devicePixelRatioF());
    widget.SetCropRect(QRect(QPoint(1024, 1024), QPoint(3071, 3071)));
    QCOMPARE(told().cropLeft, 1024);
    QCOMPARE(told().cropBottom, 3071);
    QCOMPARE(told(), widget.GetWantedFit());
    // A fisheye layout dewarps the whole picture: it asks for it.
    FisheyeRegionInfo fisheye;
    fisheye.type = 0;
    widget.SetRegionInfo(fisheye);
    QVERIFY(!told().IsFitted());
    widget.SetRegionInfo(FisheyeRegionInfo());
    QVERIFY(told().IsFitted());
    ImageAnalysisInfo motion;
    motion.analyticsType = 1;
    widget.SetAnalysisInfo(motion, false);
    QVERIFY(!told().IsFitted());
    widget.SetFrameLender(nullptr);
}

void TestBorvVideoOutWidget::fittedFramePaintedAsItCame_data()
{
    QTest::addColumn<int>("brightness");
    QTest::newRow("plain: no pool, not a pixel copied") << 0;
    QTest::newRow("enhanced: through the pool, at the cell's size") << 3;
}

void TestBorvVideoOutWidget::fittedFramePaintedAsItCame()
{
    QFETCH(int, brightness);
    BorvVideoOutWidget widget(nullptr);
    widget.resize(48, 27);
    widget.show();
    widget.SetBrightness(brightness);
    const QSharedPointer<VideoFrameQt> frame = FittedFrame(widget.GetWantedFit());
    QCOMPARE(frame->m_image.size(), QSize(48, 27) * widget.devicePixelRatioF());
    widget.SlotUpdateRawVideoFrame(frame);
    if (brightness != 0) {
        QVERIFY(WaitStarted());
        FinishRunning(widget);
    } else {
        QTRY_VERIFY(widget.GetProcParam().rawFrame == frame);
        QVERIFY(!m_started.tryAcquire());
    }
    const QImage out = widget.GetProcParam().outFrame.m_image;
    QCOMPARE(out.size(), frame->m_image.size());
    QCOMPARE(out.constBits() == frame->m_image.constBits(), brightness == 0);
    QCOMPARE(qRed(out.pixel(10, 10)) > qRed(frame->m_image.pixel(10, 10)), brightness != 0);
    widget.UpdateBackupVideoFrame();
    const QImage shot = widget.grab().toImage();
    QCOMPARE(shot.pixel(40, 20), out.pixel(40, 20));
}

void TestBorvVideoOutWidget::readyPicturesTakenAsTheyCome_data()
{
    QTest::addColumn<int>("pictures");
    QTest::newRow("one picture") << 1;
    QTest::newRow("three before a repaint tick") << 3;
}

void TestBorvVideoOutWidget::readyPicturesTakenAsTheyCome()
{
    QFETCH(int, pictures);
    BorvVideoOutWidget widget(nullptr);
    widget.resize(48, 27);
    widget.show();
    connect(&widget, &BorvVideoOutWidget::SigRecycleVideoFrame, this, [this](auto f) { m_back << f; });
    QList<QSharedPointer<VideoFrameQt>> sent;
    for (int i = 0; i < pictures; ++i) {
        sent << FittedFrame(widget.GetWantedFit(), 40 + 60 * i);
        widget.SlotUpdateRawVideoFrame(sent.last());
        // Taken at once, before the event loop runs.
        QVERIFY(widget.GetProcParam().rawFrame == sent.last());
    }
    // Each picture a newer one replaced before any tick went back once, unshown; the newest is
    // held for the tick.
    QCOMPARE(m_back, sent.mid(0, pictures - 1));
    QCOMPARE(widget.GetFrameCounts().unshown, qint64(pictures - 1));
    QCOMPARE(widget.GetFramesHeld(), 1);
    QVERIFY(BorvVideoOutTimer::GetInstance()->IsRegistered(&widget));
    BorvVideoOutTimer::GetInstance()->SlotPaintVideoOut();
    // The tick paints the newest picture, and nothing went to the pool.
    QCOMPARE(widget.grab().toImage().pixel(24, 13), sent.last()->m_image.pixel(24, 13));
    QVERIFY(sent.last()->m_image.pixel(24, 13) != sent.first()->m_image.pixel(24, 13) || pictures == 1);
    QVERIFY(!m_started.tryAcquire());
}

void TestBorvVideoOutWidget::engineFramesWaitForTheTick_data()
{
    QTest::addColumn<int>("brightness");
    QTest::addColumn<bool>("waits");
    QTest::newRow("painted as it comes: waits for the tick") << 0 << true;
    QTest::newRow("enhanced through the pool: comes at once") << 40 << false;
}

void TestBorvVideoOutWidget::engineFramesWaitForTheTick()
{
    QFETCH(int, brightness);
    QFETCH(bool, waits);
    MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, sMediaInfo());
    agent.SetVoWidgetReady(true);
    BorvVideoOutWidget widget(nullptr);
    widget.resize(48, 27);
    widget.show();
    widget.SetFrameLender(&agent);
    widget.SetBrightness(brightness);
    connect(&agent, &MediaAgent::SigVideoFrameReady, &widget, &BorvVideoOutWidget::SlotUpdateRawVideoFrame);
    QList<QSharedPointer<VideoFrameQt>> arrived;
    connect(&agent, &MediaAgent::SigVideoFrameReady, this, [&arrived](auto f) { arrived << f; });
    // As the decoding thread hands pictures over: from a thread of its own.
    auto post = [&agent](const QSharedPointer<VideoFrameQt> &frame) {
        std::thread([&agent, frame] { agent.GetGlobalInfo()->DisplayVideoFrame(frame); }).join();
    };
    // The first picture tells the widget's road; taken here, the tick it asks for is still due.
    const QSharedPointer<VideoFrameQt> first = FittedFrame(widget.GetWantedFit(), 40);
    agent.SlotDisplayVideoFrame(first);
    QCOMPARE(arrived.size(), 1);
    BorvVideoOutTimer *timer = BorvVideoOutTimer::GetInstance();
    if (waits) {
        QVERIFY(timer->IsRegistered(&widget));
    } else {
        QVERIFY(WaitStarted());
        FinishRunning(widget);
    }
    // A newer picture while the tick is due.
    const QSharedPointer<VideoFrameQt> second = FittedFrame(widget.GetWantedFit(), 160);
    post(second);
    QCoreApplication::processEvents();
    if (waits) {
        // Unless the tick already came (a stalled machine), the picture has not come without it.
        QVERIFY(arrived.size() == 1 || !timer->IsRegistered(&widget));
    } else {
        QTRY_COMPARE(arrived.size(), 2);
    }
    if (timer->IsRegistered(&widget)) {
        timer->SlotPaintVideoOut();
    }
    QCOMPARE(arrived, (QList<QSharedPointer<VideoFrameQt>>{first, second}));
    if (waits) {
        // Painted at that tick, without the pool.
        QCOMPARE(widget.GetProcParam().rawFrame, second);
        QCOMPARE(widget.grab().toImage().pixel(24, 13), second->m_image.pixel(24, 13));
        QVERIFY(!m_started.tryAcquire());
    }
    widget.SetFrameLender(nullptr);
}

void TestBorvVideoOutWidget::overlaysShownWithSomethingToDraw_data()
{
    QTest::addColumn<int>("analyticsType");
    QTest::addColumn<bool>("acapPositions");
    QTest::addColumn<bool>("acapDrawing");
    QTest::newRow("plain cell: both hidden") << 0 << false << true;
    QTest::newRow("client analytics") << 1 << false << true;
    QTest::newRow("camera analytics positions") << 0 << true << true;
    QTest::newRow("camera analytics positions, drawing off") << 0 << true << false;
}

void TestBorvVideoOutWidget::overlaysShownWithSomethingToDraw()
{
    QFETCH(int, analyticsType);
    QFETCH(bool, acapPositions);
    QFETCH(bool, acapDrawing);
    BorvVideoOutWidget widget(nullptr);
    widget.resize(200, 100);
    widget.show();
    ImageAnalysisInfo info;
    info.analyticsType = analyticsType;
    info.analyticsFrame = true;
    widget.SetAnalysisInfo(info, false);
    AcapDetectionRegion *region = widget.GetAcapRegion();
    region->SetVisible(acapDrawing);
    if (acapPositions) {
        // A line across the middle, always shown.
        AcapPositionInfo line;
        line.showAreaFlag = 1;
        line.points = {QPointF(-1, 0), QPointF(1, 0)};
        region->SlotSetPositionMap({{1, line}});
    }
    QCOMPARE(widget.GetAnlysResultWidget()->isVisibleTo(&widget), analyticsType != 0);
    QCOMPARE(region->isVisibleTo(&widget), acapPositions && acapDrawing);
    // The picture shows under the overlays, and the line over it only while the region is shown.
    const QSharedPointer<VideoFrameQt> frame = FittedFrame(widget.GetWantedFit(), 200);
    widget.SlotUpdateRawVideoFrame(frame);
    // With client analytics the picture goes through the pool (its tasks let run).
    m_gate.release(10);
    QTRY_VERIFY(widget.GetProcParam().rawFrame == frame);
    widget.UpdateBackupVideoFrame();
    const QImage shot = widget.grab().toImage();
    QVERIFY(qGray(shot.pixel(100, 20)) > 150);
    QCOMPARE(shot.pixel(100, 50) != shot.pixel(100, 20), acapPositions && acapDrawing);
}

void TestBorvVideoOutWidget::overlaysMadeLateStandAsMadeAtOnce_data()
{
    // Steps: "show" (the widget at 200x100), "settings" (client analytics drawing rectangles),
    // "areas" (a camera-analytics line across the middle), "frame" (a picture shown).
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("settings, then areas") << QStringList{"settings", "areas", "show", "frame"};
    QTest::newRow("areas, then settings") << QStringList{"areas", "settings", "show", "frame"};
    QTest::newRow("shown, areas, then settings")
        << QStringList{"show", "frame", "areas", "settings", "frame"};
    QTest::newRow("shown, settings, then areas")
        << QStringList{"show", "settings", "frame", "areas", "frame"};
}

// The client- and camera-analytics overlays are made when first needed, in either order and
// before or after the widget shows: they start hidden, cover the widget, the client overlay lies
// over the camera one, and the widget shows the same picture whichever came first.
void TestBorvVideoOutWidget::overlaysMadeLateStandAsMadeAtOnce()
{
    QFETCH(QStringList, steps);
    BorvVideoOutWidget reference(nullptr);
    BorvVideoOutWidget widget(nullptr);
    QVERIFY(!widget.IsAnlysResultWidgetMade());
    QVERIFY(!widget.IsAcapRegionMade());
    // The reference makes both at once, in the order they once were.
    QVERIFY(reference.GetAnlysResultWidget()->isHidden());
    QVERIFY(reference.GetAcapRegion()->isHidden());
    ImageAnalysisInfo info;
    info.analyticsType = 1;
    info.analyticsFrame = true;
    AcapPositionInfo line;
    line.showAreaFlag = 1;
    line.points = {QPointF(-1, 0), QPointF(1, 0)};
    for (BorvVideoOutWidget *out : {&reference, &widget}) {
        for (const QString &step : qAsConst(steps)) {
            if (step == QLatin1String("show")) {
                out->resize(200, 100);
                out->show();
                QVERIFY(QTest::qWaitForWindowExposed(out));
            } else if (step == QLatin1String("settings")) {
                out->SetAnalysisInfo(info, false);
            } else if (step == QLatin1String("areas")) {
                out->GetAcapRegion()->SlotSetPositionMap({{1, line}});
            } else if (step == QLatin1String("frame")) {
                const QSharedPointer<VideoFrameQt> frame = FittedFrame(out->GetWantedFit(), 200);
                out->SlotUpdateRawVideoFrame(frame);
                m_gate.release(10);
                QTRY_VERIFY(out->GetProcParam().rawFrame == frame);
                out->UpdateBackupVideoFrame();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    const QObjectList order = widget.children();
    QVERIFY(order.indexOf(widget.GetAcapRegion()) < order.indexOf(widget.GetAnlysResultWidget()));
    for (QWidget *overlay : {static_cast<QWidget *>(widget.GetAcapRegion()),
                             static_cast<QWidget *>(widget.GetAnlysResultWidget())}) {
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->geometry(), widget.rect());
    }
    QCOMPARE(widget.GetAnlysResultWidget()->GetRenderParameter().analyzedImgSize,
             reference.GetAnlysResultWidget()->GetRenderParameter().analyzedImgSize);
    QCOMPARE(widget.grab().toImage(), reference.grab().toImage());
}

void TestBorvVideoOutWidget::fittedForOtherSettingsFittedAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QSize>("picture");
    QTest::newRow("the cell resized since") << "resize" << QSize(60, 30);
    QTest::newRow("zoomed since") << "zoom" << QSize(48, 27);
    QTest::newRow("a fisheye layout since: the whole picture") << "fisheye" << QSize(320, 180);
}

void TestBorvVideoOutWidget::fittedForOtherSettingsFittedAgain()
{
    QFETCH(QString, change);
    QFETCH(QSize, picture);
    BorvVideoOutWidget widget(nullptr);
    widget.resize(48, 27);
    widget.show();
    const VideoFrameFit before = widget.GetWantedFit();
    if (change == QLatin1String("resize")) {
        widget.resize(60, 30);
    } else if (change == QLatin1String("zoom")) {
        widget.SetCropRect(QRect(QPoint(0, 0), QPoint(2047, 2047)));
    } else {
        FisheyeRegionInfo fisheye;
        fisheye.type = 0;
        widget.SetRegionInfo(fisheye);
    }
    const QSharedPointer<VideoFrameQt> frame = FittedFrame(before);
    widget.SlotUpdateRawVideoFrame(frame);
    QVERIFY(WaitStarted());
    FinishRunning(widget);
    const BorvImgProcParam &result = widget.GetProcParam();
    QCOMPARE(result.srcFrame.m_image.size(),
             picture * (change == QLatin1String("fisheye") ? 1.0 : widget.devicePixelRatioF()));
    QCOMPARE(result.srcFrame.IsFitted(), change != QLatin1String("fisheye"));
    if (result.srcFrame.IsFitted()) {
        QCOMPARE(result.srcFrame.m_fit, widget.GetWantedFit());
        QCOMPARE(result.outFrame.m_image.size(), result.srcFrame.m_image.size());
    }
    QCOMPARE(qRed(result.srcFrame.m_image.pixel(1, 1)), qRed(frame->m_image.pixel(1, 1)));
}

void TestBorvVideoOutWidget::fittedSnapshotsAtTheDecodedSize()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(48, 27);
    widget.show();
    widget.SlotUpdateRawVideoFrame(FittedFrame(widget.GetWantedFit()));
    QTRY_VERIFY(widget.GetProcParam().rawFrame);
    QImage plain;
    QVERIFY(widget.GetSnapshotImage(plain, false));
    QCOMPARE(plain.size(), QSize(320, 180));
    // Enhanced: the snapshot is the decoded picture enhanced, not the cell's enhanced picture.
    widget.SetBrightness(3);
    widget.SlotUpdateRawVideoFrame(FittedFrame(widget.GetWantedFit()));
    QVERIFY(WaitStarted());
    FinishRunning(widget);
    QImage enhanced;
    QVERIFY(widget.GetSnapshotImage(enhanced, false));
    QCOMPARE(enhanced.size(), QSize(320, 180));
    QVERIFY(qRed(enhanced.pixel(300, 170)) > qRed(plain.pixel(300, 170)));
    QImage unprocessed;
    QVERIFY(widget.GetSnapshotImage(unprocessed, true));
    QCOMPARE(unprocessed.size(), QSize(320, 180));
    QCOMPARE(unprocessed.pixel(300, 170), plain.pixel(300, 170));
}

void TestBorvVideoOutWidget::reusedCellShowsItsNewPicture_data()
{
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<QSize>("newSize");
    QTest::newRow("the same size, through the pool") << false << QSize(48, 27);
    QTest::newRow("another layout's size, through the pool") << false << QSize(96, 54);
    QTest::newRow("another layout's size, fitted by the decoding thread") << true << QSize(96, 54);
}

void TestBorvVideoOutWidget::reusedCellShowsItsNewPicture()
{
    QFETCH(bool, fitted);
    QFETCH(QSize, newSize);
    const int oldGrey = 220;
    const int newGrey = 40;
    BorvVideoOutWidget widget(nullptr);
    widget.resize(48, 27);
    widget.show();
    auto frameOf = [&widget, fitted](int grey) {
        return fitted ? FittedFrame(widget.GetWantedFit(), grey) : Frame(64, 36, QColor(grey, grey, grey));
    };
    const QSharedPointer<VideoFrameQt> old = frameOf(oldGrey);
    widget.SlotUpdateRawVideoFrame(old);
    if (!fitted) {
        QVERIFY(WaitStarted());
        FinishRunning(widget);
    }
    QTRY_VERIFY(widget.GetProcParam().rawFrame == old);
    widget.UpdateBackupVideoFrame();
    QVERIFY(qGray(widget.grab().toImage().pixel(24, 13)) > 150);

    // Stopped and put aside: no picture is kept, not even until the next repaint tick.
    widget.hide();
    widget.ResetRawImage();
    QVERIFY(widget.GetPaintedOutputFrame().m_image.isNull());
    QVERIFY(widget.GetProcParam().outFrame.m_image.isNull());
    QCOMPARE(widget.GetFramesHeld(), 0);

    // Taken for another camera: black until that camera's picture is painted.
    widget.resize(newSize);
    widget.show();
    const QPoint centre(newSize.width() / 2, newSize.height() / 2);
    const QPoint corner(newSize.width() - 2, newSize.height() - 2);
    QImage shot = widget.grab().toImage();
    QCOMPARE(shot.pixelColor(centre), QColor("#000000"));
    QCOMPARE(shot.pixelColor(corner), QColor("#000000"));
    const QSharedPointer<VideoFrameQt> next = frameOf(newGrey);
    widget.SlotUpdateRawVideoFrame(next);
    if (!fitted) {
        QVERIFY(WaitStarted());
    }
    // Not painted yet (its task is held, or no tick came): still black, not the old picture.
    QCOMPARE(widget.grab().toImage().pixelColor(centre), QColor("#000000"));
    if (!fitted) {
        FinishRunning(widget);
    }
    QTRY_VERIFY(widget.GetProcParam().rawFrame == next);
    widget.UpdateBackupVideoFrame();
    shot = widget.grab().toImage();
    QCOMPARE(shot.size(), newSize * widget.devicePixelRatioF());
    for (const QPoint &at : {centre, corner, QPoint(1, 1)}) {
        const int grey = qGray(shot.pixel(at));
        QVERIFY2(grey > 10 && grey < 90, qPrintable(QStringLiteral("grey %1 at %2,%3").arg(grey).arg(at.x()).arg(at.y())));
    }
}

void TestBorvVideoOutWidget::dewarpMapsFollowTheirPicture()
{
    // A result's position maps are the widget's while they were made for the picture of the
    // size shown; a picture of another size drops them, and a late result made for the old size
    // brings none back.
    BorvVideoOutWidget widget(nullptr);
    FisheyeRegionInfo fisheye;
    fisheye.type = 0;
    fisheye.subregions << FisheyeSubregionInfo(1, 0, 0, 25) << FisheyeSubregionInfo(2, 0, 0, 25);
    widget.SetRegionInfo(fisheye);
    const QSharedPointer<VideoFrameQt> frame = Frame(64, 36);
    widget.SlotUpdateRawVideoFrame(frame);
    BorvImgProcParam result;
    result.rawFrame = frame;
    result.srcFrame = *frame;
    result.dewarpParam = widget.GetDewarpConfig();
    QList<QSharedPointer<Point2D>> maps;
    for (FisheyeSubregionInfo &pane : result.dewarpParam.region.subregions) {
        maps << QSharedPointer<Point2D>(new Point2D[4](), [](Point2D *points) { delete[] points; });
        pane.posMap = maps.last();
        pane.posMapReady = true;
    }
    widget.SlotUpdateProcessResult(result);
    auto panes = [&widget] { return widget.GetFisheyeRegionInfo().subregions; };
    QCOMPARE(panes().size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(panes().at(i).posMap == maps.at(i));
        QVERIFY(panes().at(i).posMapReady);
    }
    widget.SlotUpdateRawVideoFrame(Frame(128, 72));
    widget.SlotUpdateProcessResult(result);
    QCOMPARE(panes().size(), 2);
    for (const FisheyeSubregionInfo &pane : panes()) {
        QVERIFY(!pane.posMap);
        QVERIFY(!pane.posMapReady);
    }
}

// Tasks sent while the first one runs carry the detector the widget made with that one: had each
// made its own, the widget would keep whichever came back last and learning would start over.
void TestBorvVideoOutWidget::tasksOfAPlayShareOneDetector()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(64, 36);
    widget.SetAnalysisInfo(MotionOncePerSecond(), false);
    const QList<QSharedPointer<VideoFrameQt>> frames{TimedFrame(1000), TimedFrame(2000), TimedFrame(3000)};
    widget.SlotUpdateRawVideoFrame(frames[0]);
    QVERIFY(WaitStarted());
    const QSharedPointer<Detection> detection = widget.GetAnalysisConfig().detection;
    QVERIFY(detection);
    widget.SlotUpdateRawVideoFrame(frames[1]);
    widget.SlotUpdateRawVideoFrame(frames[2]);  // replaces the queued one
    FinishWith(widget, frames[0]);
    QCOMPARE(widget.GetProcParam().anlysParam.detection, detection);
    QVERIFY(WaitStarted());
    FinishWith(widget, frames[2]);
    QCOMPARE(widget.GetProcParam().anlysParam.detection, detection);
    QCOMPARE(widget.GetAnalysisConfig().detection, detection);
    // A reset starts the analysis over with one new detector.
    widget.ResetAnlysParam();
    QVERIFY(WaitStarted());
    const QSharedPointer<Detection> next = widget.GetAnalysisConfig().detection;
    QVERIFY(next && next != detection);
    m_gate.release();
    QTRY_COMPARE_WITH_TIMEOUT(widget.GetProcParam().anlysParam.detection, next, 5000);
    QCOMPARE(widget.GetAnalysisConfig().detection, next);
}

// A task queued while another ran was built from the result before that one. It goes on from the
// result of the task that ran: the one-second gate counts from the frame analysed last, and the
// frame times the widget hands on never go back.
void TestBorvVideoOutWidget::queuedTaskGoesOnFromTheLastAnalysis_data()
{
    QTest::addColumn<QList<qint64>>("pts");
    QTest::addColumn<QList<qint64>>("analysed");
    // The first frame runs alone; the second runs while the third waits in the queue.
    QTest::newRow("third too soon after the second")
        << QList<qint64>{50000, 52000, 52300} << QList<qint64>{50000, 52000, 52000};
    QTest::newRow("second and third both gated")
        << QList<qint64>{50000, 50500, 51200} << QList<qint64>{50000, 50000, 51200};
    QTest::newRow("third after the second's second")
        << QList<qint64>{50000, 52000, 53100} << QList<qint64>{50000, 52000, 53100};
}

void TestBorvVideoOutWidget::queuedTaskGoesOnFromTheLastAnalysis()
{
    QFETCH(QList<qint64>, pts);
    QFETCH(QList<qint64>, analysed);
    BorvVideoOutWidget widget(nullptr);
    widget.resize(64, 36);
    widget.SetAnalysisInfo(MotionOncePerSecond(), false);
    QList<qint64> times;
    connect(&widget, &BorvVideoOutWidget::SigAnalysisResultUpdated, this,
            [&times](const ImageAnalysisInfo &, const sDetectResult &result) { times << result.lastTimeMs; });
    QList<QSharedPointer<VideoFrameQt>> frames;
    for (qint64 t : pts) {
        frames << TimedFrame(t);
    }
    widget.SlotUpdateRawVideoFrame(frames[0]);
    QVERIFY(WaitStarted());
    FinishWith(widget, frames[0]);
    widget.SlotUpdateRawVideoFrame(frames[1]);
    QVERIFY(WaitStarted());
    widget.SlotUpdateRawVideoFrame(frames[2]);
    FinishWith(widget, frames[1]);
    QVERIFY(WaitStarted());
    FinishWith(widget, frames[2]);
    QCOMPARE(times, analysed);
}

// The task running when the settings change analyses for the old ones: the window gets its
// picture but not its analysis, and the first result it gets is the new settings' own.
void TestBorvVideoOutWidget::resultForOldSettingsNotReported()
{
    BorvVideoOutWidget widget(nullptr);
    widget.resize(64, 36);
    widget.SetAnalysisInfo(MotionOncePerSecond(), false);
    QList<int> reported;  // the sensitivity of each result's settings
    connect(&widget, &BorvVideoOutWidget::SigAnalysisResultUpdated, this,
            [&reported](const ImageAnalysisInfo &info, const sDetectResult &) {
                reported << info.analyticsSens;
            });
    const QSharedPointer<VideoFrameQt> frame = TimedFrame(50000);
    widget.SlotUpdateRawVideoFrame(frame);
    QVERIFY(WaitStarted());
    ImageAnalysisInfo high = MotionOncePerSecond();
    high.analyticsSens = 2;
    widget.SetAnalysisInfo(high, false);  // the frame queued again for the new settings
    FinishWith(widget, frame);
    QVERIFY(reported.isEmpty());
    QCOMPARE(widget.GetProcParam().anlysResult.lastTimeMs, qint64(0));  // neither drawn nor handed on
    QVERIFY(WaitStarted());
    FinishRunning(widget);
    QCOMPARE(reported, QList<int>{2});
    // The new detector analysed the frame: it did not wait a period after the old analysis.
    QCOMPARE(widget.GetProcParam().anlysResult.lastTimeMs, qint64(50000));
    QVERIFY(widget.GetAnalysisConfig().detection->HasLastResult());
}

QTEST_MAIN(TestBorvVideoOutWidget)
#include "tst_BorvVideoOutWidget.moc"
