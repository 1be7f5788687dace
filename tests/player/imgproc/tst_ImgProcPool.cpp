// The image-processing pool with fake video-out widgets: round-robin order with wrap-around,
// latest frame wins, one running task per widget, abort, taking a queued task back, results on
// the GUI thread, never fewer than one worker, threads started only for tasks running side by
// side and ended when idle, a bounded wait for a hung stage at exit; the
// task's stage reuse through the up-to-date flags and a GPU frame passing untouched; the repaint
// timer (coalescing, unregistering while armed, one timer for many widgets) and the plain
// video output.

#include <QMutex>
#include <QSemaphore>
#include <QtTest>

#include "media/VideoFrameQt.h"
#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutIf.h"
#include "player/BorvVideoOutTimer.h"
#include "player/analysis/Detection.h"
#include "player/imgproc/BorvImgProcParam.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "tests/common/JournalCapture.h"

namespace {

// A renderer that counts the repaints the timer asks of it.
class CountingRenderer : public BorvVideoOutBase
{
public:
    CountingRenderer() : BorvVideoOutBase(nullptr) {}
    QWidget *GetWidget() const override
    {
        ++asked;
        return nullptr;
    }
    mutable int asked = 0;
};

class FakeVideoOut : public BorvVideoOutIf
{
public:
    void UpdateBackupVideoFrame() override
    {
        ++backups;
        painted = latest;
    }
    void RepaintVideoOut() override { ++repaints; }
    BorvVideoOutBase *GetGpuRenderer() const override { return const_cast<CountingRenderer *>(&renderer); }

    int latest = 0;
    int painted = 0;
    int backups = 0;
    int repaints = 0;
    CountingRenderer renderer;
};

// The order in which the workers ran tasks, by frame serial.
struct RunLog
{
    void Add(quint32 serial)
    {
        QMutexLocker lock(&mutex);
        order << serial;
    }
    QList<quint32> Order()
    {
        QMutexLocker lock(&mutex);
        return order;
    }
    QMutex mutex;
    QList<quint32> order;
};

// A task that logs when it runs and can be held at its start.
class GateTask : public BorvImgProcTask
{
public:
    GateTask(RunLog *log, QSemaphore *gate, QSemaphore *started) : m_log(log), m_gate(gate), m_started(started) {}
    void Run() override
    {
        if (m_started) {
            m_started->release();
        }
        if (m_gate) {
            m_gate->acquire();
        }
        m_log->Add(GetImgProcParam().frameSerial);
    }

private:
    RunLog *m_log;
    QSemaphore *m_gate;
    QSemaphore *m_started;
};

class GpuImage : public GpuImgBase
{
public:
    void Reset() override {}
    QImage GetSnapshotImg() override { return QImage(2, 2, QImage::Format_RGB32); }
};

// Records the frame size it is given.
class SizeDetection : public Detection
{
public:
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *) override
    {
        seen << frame.m_image.size();
        return 1;
    }
    EDetectType GetAnlysType() const override { return DETECT_TYPE_MOTION; }
    int GetEditAreaType() const override { return EDIT_AREA_ZONE; }
    QList<QSize> seen;
};

QImage Filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

class tst_ImgProcPool : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void workerCount_data();
    void workerCount();
    void singleton();
    void roundRobinWrapsAround();
    void latestFrameWins();
    void oneRunningTaskPerWidget();
    void abortDropsTheResult();
    void removeQueuedTask();
    void resultArrivesOnGuiThread();
    void hungStageDoesNotBlockExit();

    void stagesRerunFromTheFirstChange();
    void allFlagsUpToDateRunsNothing();
    void analyticsReadsTheChosenPicture();
    void gpuFramePassesUntouched();

    void timerCoalesces();
    void timerUnregisterWhileArmed();
    void oneTimerForManyWidgets();
    void timerSingleton();
    void plainVideoOutput();

private:
    // A task for `widget` with frame serial `serial`, its result recorded in `delivered`.
    QSharedPointer<BorvImgProcTask> Task(quint32 serial, QSemaphore *gate = nullptr, QSemaphore *started = nullptr);
    bool WaitStarted(QSemaphore &started);

    RunLog m_log;
    QList<quint32> m_delivered;
};

QSharedPointer<BorvImgProcTask> tst_ImgProcPool::Task(quint32 serial, QSemaphore *gate, QSemaphore *started)
{
    auto *task = new GateTask(&m_log, gate, started);
    BorvImgProcParam param;
    param.frameSerial = serial;
    task->SetImgProcParam(param);
    connect(task, &BorvImgProcTask::SigImageProcessed, this,
            [this](const BorvImgProcParam &result) { m_delivered << result.frameSerial; });
    return QSharedPointer<BorvImgProcTask>(task, &QObject::deleteLater);
}

bool tst_ImgProcPool::WaitStarted(QSemaphore &started)
{
    // The pool starts tasks from queued calls: let them run, then wait for the worker.
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
        if (started.tryAcquire(1, 50)) {
            return true;
        }
    }
    return false;
}

void tst_ImgProcPool::init()
{
    m_log.order.clear();
    m_delivered.clear();
}

void tst_ImgProcPool::workerCount_data()
{
    QTest::addColumn<int>("ideal");
    QTest::addColumn<int>("workers");
    QTest::newRow("unknown") << -1 << 1;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("three") << 3 << 3;
}

void tst_ImgProcPool::workerCount()
{
    QFETCH(int, ideal);
    QFETCH(int, workers);
    QCOMPARE(BorvImgProcThreadPool::WorkerCountFor(ideal), workers);
    BorvImgProcThreadPool pool(ideal);
    QCOMPARE(pool.GetWorkerCount(), workers);
    QCOMPARE(pool.GetIdleCount(), workers);
    const QList<QThread *> threads = pool.findChildren<QThread *>();
    QCOMPARE(threads.size(), workers);
    // No thread before a task (start-up makes the pool long before any video); then one per
    // task running side by side, and a thread that ran is reused before another starts.
    for (QThread *thread : threads) {
        QCOMPARE(thread->objectName(), QStringLiteral("BorvImgProcThread"));
        QVERIFY(!thread->isRunning());
    }
    QCOMPARE(pool.GetRunningThreadCount(), 0);
    FakeVideoOut first, second;
    QSemaphore gate, started;
    pool.EnqueueTask(&first, Task(1, &gate, &started));
    QVERIFY(WaitStarted(started));
    QCOMPARE(pool.GetRunningThreadCount(), 1);
    if (workers > 1) {
        pool.EnqueueTask(&second, Task(2, &gate, &started));
        QVERIFY(WaitStarted(started));
        QCOMPARE(pool.GetRunningThreadCount(), 2);
    }
    gate.release(2);
    QTRY_COMPARE(pool.GetIdleCount(), workers);
    const int running = pool.GetRunningThreadCount();
    for (quint32 serial = 10; serial < 20; ++serial) {
        pool.EnqueueTask(&first, Task(serial));
        QTRY_COMPARE(pool.GetIdleCount(), workers);
    }
    QCOMPARE(pool.GetRunningThreadCount(), running);
    for (QThread *thread : threads) {
        if (thread->isRunning()) {
            QCOMPARE(thread->priority(), QThread::LowPriority);
        }
    }
    // Idle long enough, the threads end; the next task starts one again and gets its result.
    pool.EndIdleThreads(60000);
    QCOMPARE(pool.GetRunningThreadCount(), running);
    pool.EndIdleThreads(0);
    QCOMPARE(pool.GetRunningThreadCount(), 0);
    m_delivered.clear();
    pool.EnqueueTask(&first, Task(30));
    QTRY_COMPARE(m_delivered, (QList<quint32>{30}));
    QCOMPARE(pool.GetRunningThreadCount(), 1);
}

void tst_ImgProcPool::singleton()
{
    QVERIFY(!BorvImgProcThreadPool::GetInstance());
    BorvImgProcThreadPool::CreateInstance();
    BorvImgProcThreadPool *pool = BorvImgProcThreadPool::GetInstance();
    QVERIFY(pool);
    QVERIFY(pool->GetWorkerCount() >= 1);
    BorvImgProcThreadPool::CreateInstance();
    QCOMPARE(BorvImgProcThreadPool::GetInstance(), pool);
    BorvImgProcThreadPool::FreeInstance();
    QVERIFY(!BorvImgProcThreadPool::GetInstance());
    QVERIFY(QMetaType::type("BorvImgProcParam") != QMetaType::UnknownType);
}

void tst_ImgProcPool::roundRobinWrapsAround()
{
    FakeVideoOut widgets[4];  // keys in address order: A, B, C, D
    FakeVideoOut &a = widgets[0], &b = widgets[1], &c = widgets[2], &d = widgets[3];
    BorvImgProcThreadPool pool(1);
    QSemaphore gate, started;
    pool.EnqueueTask(&d, Task(4, &gate, &started));
    QVERIFY(WaitStarted(started));
    QVERIFY(pool.IsRunningFor(&d));
    // A queues its next frame as soon as its result is in: that one waits for B and C.
    const QSharedPointer<BorvImgProcTask> first = Task(1);
    connect(first.data(), &BorvImgProcTask::SigImageProcessed, this,
            [&] { pool.EnqueueTask(&a, Task(11)); });
    pool.EnqueueTask(&a, first);
    pool.EnqueueTask(&b, Task(2));
    pool.EnqueueTask(&c, Task(3));
    QCOMPARE(pool.GetQueuedCount(), 3);
    gate.release();
    QTRY_COMPARE(m_delivered.size(), 5);
    QCOMPARE(m_log.Order(), (QList<quint32>{4, 1, 2, 3, 11}));
    QCOMPARE(m_delivered, (QList<quint32>{4, 1, 2, 3, 11}));
    QTRY_COMPARE(pool.GetIdleCount(), 1);
    QCOMPARE(pool.GetQueuedCount(), 0);
}

void tst_ImgProcPool::latestFrameWins()
{
    FakeVideoOut busy, widget;
    BorvImgProcThreadPool pool(1);
    QSemaphore gate, started;
    pool.EnqueueTask(&busy, Task(100, &gate, &started));
    QVERIFY(WaitStarted(started));
    pool.EnqueueTask(&widget, Task(1));
    pool.EnqueueTask(&widget, Task(2));
    pool.EnqueueTask(&widget, Task(3));
    QCOMPARE(pool.GetQueuedCount(), 1);
    QCOMPARE(pool.GetDroppedTaskCount(), qint64(2));
    gate.release();
    QTRY_COMPARE(m_delivered.size(), 2);
    QCOMPARE(m_log.Order(), (QList<quint32>{100, 3}));
    QCOMPARE(m_delivered, (QList<quint32>{100, 3}));
    // Tasks that ran are no drops.
    QCOMPARE(pool.GetDroppedTaskCount(), qint64(2));
}

void tst_ImgProcPool::oneRunningTaskPerWidget()
{
    FakeVideoOut widgets[2];
    FakeVideoOut &a = widgets[0], &b = widgets[1];
    BorvImgProcThreadPool pool(2);
    QSemaphore gate, started;
    pool.EnqueueTask(&a, Task(1, &gate, &started));
    QVERIFY(WaitStarted(started));
    // A's next frame waits although a worker is free; B's runs on it.
    pool.EnqueueTask(&a, Task(2));
    pool.EnqueueTask(&b, Task(3));
    QTRY_COMPARE(m_delivered, (QList<quint32>{3}));
    QCOMPARE(pool.GetQueuedCount(), 1);
    QVERIFY(pool.IsRunningFor(&a));
    QCOMPARE(pool.GetBusyCount(), 1);
    gate.release();
    QTRY_COMPARE(m_delivered, (QList<quint32>{3, 1, 2}));
    QCOMPARE(m_log.Order(), (QList<quint32>{3, 1, 2}));
}

void tst_ImgProcPool::abortDropsTheResult()
{
    FakeVideoOut a, b;
    BorvImgProcThreadPool pool(1);
    QSemaphore gate, started;
    pool.EnqueueTask(&a, Task(1, &gate, &started));
    QVERIFY(WaitStarted(started));
    pool.EnqueueTask(&b, Task(2));
    pool.AbortTask(&b);  // nothing of B runs yet: its queued task is not touched
    pool.AbortTask(&a);
    gate.release();
    QTRY_COMPARE(m_delivered, (QList<quint32>{2}));
    QCOMPARE(m_log.Order(), (QList<quint32>{1, 2}));  // the aborted task still ran to its end
    QTRY_COMPARE(pool.GetIdleCount(), 1);
}

void tst_ImgProcPool::removeQueuedTask()
{
    FakeVideoOut widgets[4];
    BorvImgProcThreadPool pool(1);
    QSemaphore gate, started;
    pool.EnqueueTask(&widgets[3], Task(4, &gate, &started));
    QVERIFY(WaitStarted(started));
    QVERIFY(pool.RemoveQueuedTask(&widgets[3]).isNull());  // running, not queued
    pool.EnqueueTask(&widgets[0], Task(1));
    const QSharedPointer<BorvImgProcTask> second = Task(2);
    pool.EnqueueTask(&widgets[1], second);
    pool.EnqueueTask(&widgets[2], Task(3));
    QVERIFY(pool.RemoveQueuedTask(&widgets[3]).isNull());
    QCOMPARE(pool.RemoveQueuedTask(&widgets[1]), second);
    QVERIFY(pool.RemoveQueuedTask(&widgets[1]).isNull());
    // Only the task taken back never ran.
    QCOMPARE(pool.GetDroppedTaskCount(), qint64(1));
    gate.release();
    QTRY_COMPARE(m_delivered, (QList<quint32>{4, 1, 3}));
    QCOMPARE(pool.GetDroppedTaskCount(), qint64(1));
}

void tst_ImgProcPool::resultArrivesOnGuiThread()
{
    FakeVideoOut widget;
    BorvImgProcThreadPool pool(2);
    auto *task = new BorvImgProcTask();
    BorvImgProcParam param;
    param.frameSerial = 7;
    param.srcFrame.m_image = Filled(QSize(8, 6), qRgb(10, 20, 30));
    param.srcFrame.m_valid = true;
    param.enhParam.SetBrightness(2);
    param.scaleParam.targetSize = QSize(4, 3);
    task->SetImgProcParam(param);
    BorvImgProcParam result;
    QThread *deliveredOn = nullptr;
    connect(task, &BorvImgProcTask::SigImageProcessed, this, [&](const BorvImgProcParam &p) {
        result = p;
        deliveredOn = QThread::currentThread();
    });
    pool.EnqueueTask(&widget, QSharedPointer<BorvImgProcTask>(task, &QObject::deleteLater));
    QTRY_COMPARE(result.frameSerial, quint32(7));
    QCOMPARE(deliveredOn, QThread::currentThread());
    QCOMPARE(result.outFrame.m_image.size(), QSize(4, 3));
    QCOMPARE(result.enhFrame.m_image.pixel(0, 0), qRgb(21, 43, 65));  // 10 + 70 * 10 / 60, ...
    QCOMPARE(result.srcFrame.m_image.pixel(0, 0), qRgb(10, 20, 30));
}

void tst_ImgProcPool::hungStageDoesNotBlockExit()
{
    JournalCapture journal;
    FakeVideoOut widget;
    QSemaphore gate, started;
    QPointer<QThread> left;
    {
        BorvImgProcThreadPool pool(1, 100);
        left = pool.findChild<QThread *>();
        pool.EnqueueTask(&widget, Task(1, &gate, &started));
        QVERIFY(WaitStarted(started));
    }
    QVERIFY(left);
    QVERIFY(left->isRunning());
    QVERIFY(journal.Contains(QStringLiteral("left behind")));
    // Once the stage ends the thread goes by itself.
    gate.release();
    QTRY_VERIFY(left.isNull());
}

void tst_ImgProcPool::stagesRerunFromTheFirstChange()
{
    // Enhancement up to date, dewarp not, scale up to date: dewarp runs and so does the scale
    // stage after it, from the enhanced frame already held; the source is not enhanced again.
    BorvImgProcParam p;
    p.srcFrame.m_image = Filled(QSize(8, 8), qRgb(255, 0, 0));
    p.enhFrame.m_image = Filled(QSize(4, 4), qRgb(0, 0, 255));
    p.enhParam.SetBrightness(3);
    p.enhParam.SetEnhanced(true);
    p.dewarpParam.upToDate = false;
    p.scaleParam.upToDate = true;
    p.scaleParam.targetSize = QSize(2, 2);
    p.anlysParam.upToDate = true;
    BorvImgProcTask task;
    task.SetImgProcParam(p);
    task.Run();
    const BorvImgProcParam &r = task.GetImgProcParam();
    QCOMPARE(r.enhFrame.m_image.constBits(), p.enhFrame.m_image.constBits());
    QCOMPARE(r.dewarpFrame.m_image.constBits(), p.enhFrame.m_image.constBits());  // layout -1 passes it on
    QCOMPARE(r.outFrame.m_image.size(), QSize(2, 2));
    QCOMPARE(r.outFrame.m_image.pixel(1, 1), qRgb(0, 0, 255));
    QVERIFY(!r.scaleParam.upToDate);  // cleared by the dewarp run, never set by a stage
    QVERIFY(r.enhParam.IsEnhanced());

    // Nothing up to date: everything from the source.
    p.enhParam.SetEnhanced(false);
    task.SetImgProcParam(p);
    task.Run();
    QCOMPARE(task.GetImgProcParam().outFrame.m_image.pixel(0, 0), qRgb(255, 0, 0));
    QVERIFY(task.GetImgProcParam().enhFrame.m_image.constBits() != p.srcFrame.m_image.constBits());
}

void tst_ImgProcPool::allFlagsUpToDateRunsNothing()
{
    BorvImgProcParam p;
    p.srcFrame.m_image = Filled(QSize(8, 8), qRgb(255, 0, 0));
    p.enhFrame.m_image = Filled(QSize(3, 3), qRgb(1, 1, 1));
    p.dewarpFrame.m_image = Filled(QSize(3, 3), qRgb(2, 2, 2));
    p.outFrame.m_image = Filled(QSize(3, 3), qRgb(3, 3, 3));
    p.anlysResult.counterA = 5;
    p.enhParam.SetEnhanced(true);
    p.dewarpParam.upToDate = true;
    p.scaleParam.upToDate = true;
    p.anlysParam.upToDate = true;
    p.anlysParam.info.analyticsType = 0;  // would reset the result if it ran
    BorvImgProcTask task;
    task.SetImgProcParam(p);
    task.Run();
    const BorvImgProcParam &r = task.GetImgProcParam();
    QCOMPARE(r.enhFrame.m_image.constBits(), p.enhFrame.m_image.constBits());
    QCOMPARE(r.dewarpFrame.m_image.constBits(), p.dewarpFrame.m_image.constBits());
    QCOMPARE(r.outFrame.m_image.constBits(), p.outFrame.m_image.constBits());
    QCOMPARE(r.anlysResult.counterA, 5);
}

void tst_ImgProcPool::analyticsReadsTheChosenPicture()
{
    for (bool dewarped : {false, true}) {
        BorvImgProcParam p;
        p.srcFrame.m_image = Filled(QSize(8, 6), qRgb(9, 9, 9));
        p.enhFrame.m_image = Filled(QSize(4, 3), qRgb(9, 9, 9));
        p.enhParam.SetEnhanced(true);
        p.scaleParam.targetSize = QSize(4, 3);
        p.anlysParam.info.analyticsType = DETECT_TYPE_MOTION;
        p.anlysParam.analyseDewarped = dewarped;
        auto *detector = new SizeDetection();
        p.anlysParam.detection.reset(detector);
        BorvImgProcTask task;
        task.SetImgProcParam(p);
        task.Run();
        QCOMPARE(detector->seen, (QList<QSize>{dewarped ? QSize(4, 3) : QSize(8, 6)}));
    }
}

void tst_ImgProcPool::gpuFramePassesUntouched()
{
    BorvImgProcParam p;
    p.srcFrame.m_gpuImg = QSharedPointer<GpuImgBase>(new GpuImage());
    p.srcFrame.m_pts = 5;
    p.enhParam.SetBrightness(5);
    p.anlysParam.info.analyticsType = 0;
    p.anlysResult.counterB = 3;
    BorvImgProcTask task;
    task.SetImgProcParam(p);
    task.Run();
    const BorvImgProcParam &r = task.GetImgProcParam();
    QVERIFY(r.outFrame.m_image.isNull() && r.enhFrame.m_image.isNull());
    QVERIFY(!r.outFrame.IsGpuImg());
    QCOMPARE(r.anlysResult.counterB, 3);
    QCOMPARE(r.srcFrame.m_gpuImg, p.srcFrame.m_gpuImg);
}

void tst_ImgProcPool::timerCoalesces()
{
    BorvVideoOutTimer timer;
    QCOMPARE(timer.interval(), 15);
    QVERIFY(timer.isSingleShot());
    FakeVideoOut widget;
    QSignalSpy ticks(&timer, &QTimer::timeout);
    for (int result = 1; result <= 3; ++result) {
        widget.latest = result;
        timer.RegVideoOut(&widget);
        QVERIFY(timer.isActive());
    }
    QVERIFY(ticks.wait(1000));
    QCOMPARE(ticks.size(), 1);
    QCOMPARE(widget.backups, 1);
    QCOMPARE(widget.repaints, 1);
    QCOMPARE(widget.renderer.asked, 1);
    QCOMPARE(widget.painted, 3);
    QVERIFY(!timer.isActive());
    QVERIFY(!timer.IsRegistered(&widget));
    // The next result arms it again.
    widget.latest = 4;
    timer.RegVideoOut(&widget);
    QVERIFY(ticks.wait(1000));
    QCOMPARE(widget.backups, 2);
    QCOMPARE(widget.painted, 4);
}

void tst_ImgProcPool::timerUnregisterWhileArmed()
{
    BorvVideoOutTimer timer;
    FakeVideoOut gone, stays;
    QSignalSpy ticks(&timer, &QTimer::timeout);
    timer.RegVideoOut(&gone);
    timer.RegVideoOut(&stays);
    timer.UnregVideoOut(&gone);
    QVERIFY(timer.isActive());
    QVERIFY(ticks.wait(1000));
    QCOMPARE(gone.backups + gone.repaints, 0);
    QCOMPARE(stays.backups, 1);
    // The last registration going stops the timer: no tick comes.
    timer.RegVideoOut(&gone);
    timer.UnregVideoOut(&gone);
    QVERIFY(!timer.isActive());
    timer.UnregVideoOut(&gone);
    QVERIFY(!timer.isActive());
    QCOMPARE(ticks.size(), 1);
}

void tst_ImgProcPool::oneTimerForManyWidgets()
{
    BorvVideoOutTimer timer;
    std::vector<FakeVideoOut> widgets(64);
    QSignalSpy ticks(&timer, &QTimer::timeout);
    for (FakeVideoOut &w : widgets) {
        timer.RegVideoOut(&w);
        timer.RegVideoOut(&w);
    }
    QVERIFY(ticks.wait(1000));
    QCOMPARE(ticks.size(), 1);
    for (const FakeVideoOut &w : widgets) {
        QCOMPARE(w.backups, 1);
        QCOMPARE(w.repaints, 1);
    }
}

void tst_ImgProcPool::timerSingleton()
{
    QVERIFY(!BorvVideoOutTimer::GetInstance());
    BorvVideoOutTimer::CreateInstance();
    BorvVideoOutTimer *timer = BorvVideoOutTimer::GetInstance();
    QVERIFY(timer);
    BorvVideoOutTimer::CreateInstance();
    QCOMPARE(BorvVideoOutTimer::GetInstance(), timer);
    BorvVideoOutTimer::FreeInstance();
    QVERIFY(!BorvVideoOutTimer::GetInstance());
}

void tst_ImgProcPool::plainVideoOutput()
{
    QScopedPointer<BorvVideoOutBase> renderer(BorvVideoOutBase::GetVideoOutWidget(nullptr));
    QVERIFY(renderer);
    QVERIFY(!renderer->GetWidget());
    QVERIFY(renderer->IsHidden());
    renderer->UpdateWidget();
    renderer->SetVisible(true);
    QVERIFY(!renderer->IsHidden());
    renderer->SetVisible(false);
    QVERIFY(renderer->IsHidden());
}

QTEST_MAIN(tst_ImgProcPool)
#include "tst_ImgProcPool.moc"
