// The whole live pipeline at scale, against the simulator's live H.264 streams (25 fps, a key
// picture every second, clips held in the simulator's memory) over the websocket path on
// loopback, in grids of base views under an Xvfb the program starts (no graphics card: Mesa's
// software rasteriser is its OpenGL, whose threads count as the process's CPU):
// - Tiles, by turns (BM_TilesByTurns): 16 and 64 cells of 640x360 in a 4 x 4 and an 8 x 8 layout
//   of 1920x1080, and 4 cells of 1920x1080 streams; each layout on the CPU road, bare libavcodec
//   decoding the same live streams (QWebSockets all read on one thread, header cut off, one
//   single-threaded decoder on a thread of its own per stream, as one `ffmpeg -threads 1` each),
//   and the OpenGL road, by turns `--rounds` times (default 5), the bare decoders between the two
//   roads, every side after the same warm-up and over a window of the same length (`--window-ms`,
//   default 10 s), its CPU read the same way. Each round prints the process CPU over its window,
//   the GUI thread's CPU, the slowest cell's painted frames per second, the frames lost on the way
//   (let go by the engine unseen, given back unshown by the video-out widgets, queued tasks the
//   pool never ran, and frames that never arrived), the simulator's and the Xvfb's CPU beside it
//   (neither counted on either side), the paint events the process's widgets got per second with
//   the classes painted most (the GUI thread's traversal), and the CPU and wake-ups per second of
//   the process's threads by name (ThreadFigures). At the end: the medians of each side's rounds
//   and their ratios to the bare decoders, then the ratio of each client round to the bare round
//   beside it, their median and spread (the figure that holds on a shared machine, whose load
//   moves between rounds). Per cell the latency from the decoder's hand-out to the paint is split
//   at the repaint tick that took the picture, beside the shortest gap between two ticks. With
//   VANTORY_SCREENSHOT_DIR set, the screen of each layout is saved there once per road
//   (tiles16-cpu.png ...). `--sides cpu` (or bare, gl, or a list) runs only those sides, for a
//   profiler.
// - 1, 4, 9, 16 and 36 cells of 1920x1080 streams, on the OpenGL road and on the CPU road:
//   painted frames per second per cell, latency, the GUI thread's CPU per tick of the repaint
//   timer, the pool's queued tasks that never ran, and the process CPU per painted frame beside
//   bare libavcodec decoding the same stream on one thread.
// The simulator runs in its own process; its CPU over each window is printed beside the
// client's (it stays small because its clips are in memory).
//
// Layout changes, run by hand: `bench_PipelineGrid --cycles [n]` (default 5), see RunCycles.
// Soak, run by hand (not in the benchmark table): `bench_PipelineGrid --soak [minutes]` (default
// 60) plays 16 streams in a 4 x 4 layout with enhancement, a dewarped fisheye, motion, fence and
// counter analytics whose detectors are restarted at intervals; it prints the resident memory
// every minute and, at the end, the frames lent to the video-out widgets and given back.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatioReporter.h"
#include "BenchSimClip.h"
#include "core/VideoRoad.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "media/EngineInit.h"
#include "media/FrameMailbox.h"
#include "media/MediaAgent.h"
#include "media/PictureScaler.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "skin/UiEnvironment.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "tests/common/XvfbDisplay.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

constexpr int kFps = 25;
const QSize kScreen(1920, 1080);
// The simulator's cameras: every cell of a size plays a camera of its own (the clips of one
// recipe are made once and shared).
constexpr int kSmallCamBase = 1;     // 640x360: cameras 1 to 64
constexpr int kLargeCamBase = 101;   // 1920x1080: cameras 101 to 136
constexpr int kFisheyeCamBase = 201; // 1280x720 fisheye pictures: cameras 201 and 202
constexpr int kGridWarmMs = 3000;
constexpr int kWaitMs = 60000;

SimServer *g_sim = nullptr;
QString g_sid;
QString g_display;
// The Xvfb this program started (0: none): its CPU is read beside the process's, and it is ended
// when the program is stopped by a signal (EndXvfbOnSignals).
volatile pid_t g_xvfbPid = 0;

double ProcessCpuS()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double ThreadCpuS()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// A figure of /proc/self/status in kB (`key` with its colon), in MB.
double StatusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray name(key);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// The process's threads at one moment, by thread id: name (the main thread is "main"), CPU
// seconds as the scheduler counts them (exact, where /proc's tick counts are sampled) and the
// times each went to sleep (its voluntary switches: a wake-up each).
struct ThreadSample
{
    QByteArray name;
    double cpuS = 0;
    long long sleeps = 0;
};

QMap<QByteArray, ThreadSample> TakeThreads()
{
    QMap<QByteArray, ThreadSample> threads;
    const QByteArray self = QByteArray::number(qint64(getpid()));
    for (const QString &entry :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = QStringLiteral("/proc/self/task/") + entry;
        QFile comm(folder + QStringLiteral("/comm"));
        QFile schedstat(folder + QStringLiteral("/schedstat"));
        QFile status(folder + QStringLiteral("/status"));
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly) ||
            !status.open(QIODevice::ReadOnly)) {
            continue;  // ended meanwhile
        }
        ThreadSample thread;
        const QByteArray tid = entry.toLatin1();
        thread.name = tid == self ? QByteArray("main") : comm.readAll().trimmed();
        thread.cpuS = schedstat.readAll().split(' ').first().toDouble() / 1e9;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:")) {
                thread.sleeps = line.mid(24).trimmed().toLongLong();
            }
        }
        threads.insert(tid, thread);
    }
    return threads;
}

// The threads alive at both samples, summed by name, busiest first: "name (threads): cores,
// wake-ups per second" for the names that took at least a thousandth of a core.
QByteArray ThreadFigures(const QMap<QByteArray, ThreadSample> &start,
                         const QMap<QByteArray, ThreadSample> &end, double seconds)
{
    struct Kind
    {
        int threads = 0;
        double cpuS = 0;
        long long sleeps = 0;
    };
    QMap<QByteArray, Kind> kinds;
    for (auto it = end.begin(); it != end.end(); ++it) {
        const auto before = start.find(it.key());
        if (before == start.end() || before->name != it->name) {
            continue;
        }
        Kind &kind = kinds[it->name];
        ++kind.threads;
        kind.cpuS += it->cpuS - before->cpuS;
        kind.sleeps += it->sleeps - before->sleeps;
    }
    std::vector<std::pair<QByteArray, Kind>> sorted;
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        if (it->cpuS / seconds >= 0.001) {
            sorted.emplace_back(it.key(), it.value());
        }
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const std::pair<QByteArray, Kind> &a, const std::pair<QByteArray, Kind> &b) {
                  return a.second.cpuS > b.second.cpuS;
              });
    QByteArray text;
    for (const auto &kind : sorted) {
        text += QStringLiteral("%1%2 (%3): %4 cores, %5 wake-ups/s")
                    .arg(text.isEmpty() ? QString() : QStringLiteral("; "), QString::fromUtf8(kind.first))
                    .arg(kind.second.threads)
                    .arg(kind.second.cpuS / seconds, 0, 'f', 4)
                    .arg(kind.second.sleeps / seconds, 0, 'f', 0)
                    .toUtf8();
    }
    return text;
}

double RssMb()
{
    return StatusMb("VmRSS:");
}

// Bytes the C heap has handed out and not taken back (RSS less what the allocator keeps free).
double HeapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return (info.uordblks + info.hblkhd) / 1048576.0;
}

// The CPU seconds of a process's threads, as the scheduler counts them (0 when it is gone).
double ProcessThreadsCpuS(pid_t pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double seconds = 0;
    for (const QString &entry : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + QLatin1Char('/') + entry + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly)) {
            seconds += schedstat.readAll().split(' ').first().toDouble() / 1e9;
        }
    }
    return seconds;
}

double XvfbCpuS()
{
    return g_xvfbPid > 0 ? ProcessThreadsCpuS(g_xvfbPid) : 0;
}

double SimCpuS()
{
    return g_sim->Control("GET", QStringLiteral("/__sim/webstream/state"))["data"]["cpu_s"].asDouble();
}

bool MakeClip(int camId, QSize size, bool fisheye = false)
{
    return MakeSimClip(*g_sim, camId, size, kFps, fisheye);
}

sMediaInfo LiveInfo(int camId, QSize size)
{
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.cameraId = camId;
    info.cameraName = QStringLiteral("bench %1").arg(camId);
    info.videoType = VIDEO_TYPE_H264;
    info.websocket = true;
    info.lvInfo.status = 1;
    info.streamInfo.profileToStm[CAM_PROFILE_HIGH] = 1;
    info.streamInfo.stmProfiles[1] = StreamProfile{1, size.width(), size.height(), kFps, QString()};
    return info;
}

// Runs the event loop, checking `done` every 5 ms, until it is true or the wait ends; with a
// `done` that stays false it simply runs the loop for `limitMs`.
bool WaitUntil(const std::function<bool()> &done, int limitMs = kWaitMs)
{
    QElapsedTimer timer;
    timer.start();
    QEventLoop wait;
    QTimer check;
    bool met = done();
    QObject::connect(&check, &QTimer::timeout, &wait, [&] {
        met = done();
        if (met || timer.elapsed() >= limitMs) {
            wait.quit();
        }
    });
    if (!met) {
        check.start(5);
        wait.exec();
    }
    return met;
}

void Settle()
{
    FunctionBase::WaitForAllJobs();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

MediaAgent *AgentOf(BorvBaseView *view)
{
    BorvMpeg4Player *player = view->GetPlayer()->GetMediaPlayer();
    return player ? player->GetAgent() : nullptr;
}

long long EngineDropped(BorvBaseView *view)
{
    MediaAgent *agent = AgentOf(view);
    return agent ? agent->GetGlobalInfo()->GetDroppedVideoFrames() : 0;
}

// The steady clock (VideoFrameBase::SteadyNowUs) at the last repaint tick, read just after the
// tick handed the waiting pictures to their cells and asked them to paint (RunGrid).
qint64 g_tickUs = 0;

// Watches the repaint timer's ticks as they begin (its timer event, before the tick's own work,
// whose length varies with the cells it paints) for the shortest gap between two of them.
class TickGapWatch : public QObject
{
public:
    explicit TickGapWatch(QObject *timer) : m_timer(timer) { m_timer->installEventFilter(this); }
    ~TickGapWatch() override { m_timer->removeEventFilter(this); }
    TickGapWatch(const TickGapWatch &) = delete;
    TickGapWatch &operator=(const TickGapWatch &) = delete;

    void Clear() { minGapUs = std::numeric_limits<qint64>::max(); }

    qint64 minGapUs = std::numeric_limits<qint64>::max();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            const qint64 now = VideoFrameBase::SteadyNowUs();
            if (m_lastUs > 0) {
                minGapUs = std::min(minGapUs, now - m_lastUs);
            }
            m_lastUs = now;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QObject *const m_timer;
    qint64 m_lastUs = 0;
};

// Watches the paints of one cell (its OpenGL renderer and its video-out widget): each picture
// painted for the first time gives one latency sample, from the decoder's hand-out to the paint,
// split at the repaint tick that took it: the wait for the tick, then the tick to the paint.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(BorvVideoOutWidget *videoOut) : m_videoOut(videoOut)
    {
        videoOut->installEventFilter(this);
        // The OpenGL renderer is made with the first picture it draws.
        QObject::connect(videoOut, &BorvVideoOutWidget::SigUseHwRender, this, [this] {
            if (QWidget *gl = m_videoOut->GetGpuRenderer()->GetWidget()) {
                gl->installEventFilter(this);
            }
        });
    }
    void Clear()
    {
        painted = 0;
        latenciesMs.clear();
        toTickMs.clear();
    }

    int painted = 0;
    std::vector<double> latenciesMs;
    // Of each latency sample, the part until the tick (the rest: from the tick to the paint).
    std::vector<double> toTickMs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // What both roads draw: the widget's last result (the renderer draws it at once; the
            // widget took it at the repaint tick that asked for this paint).
            const qint64 decodedAt = m_videoOut->GetProcParam().srcFrame.m_decodedAtUs;
            if (decodedAt > 0 && decodedAt != m_lastDecodedAt) {
                m_lastDecodedAt = decodedAt;
                ++painted;
                latenciesMs.push_back((VideoFrameBase::SteadyNowUs() - decodedAt) / 1000.0);
                toTickMs.push_back(std::max<qint64>(0, g_tickUs - decodedAt) / 1000.0);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    BorvVideoOutWidget *m_videoOut;
    qint64 m_lastDecodedAt = 0;
};

// Counts the paint events every widget of the process gets, by class: the GUI thread's work per
// picture shown is mostly the paint traversal of a cell's widgets.
class PaintCount : public QObject
{
public:
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    PaintCount(const PaintCount &) = delete;
    PaintCount &operator=(const PaintCount &) = delete;

    long long total = 0;
    QMap<QByteArray, long long> byClass;

    // The classes painted most, "name count" each, the most painted first.
    QByteArray Top(int count) const
    {
        QList<QPair<long long, QByteArray>> all;
        for (auto it = byClass.constBegin(); it != byClass.constEnd(); ++it) {
            all.append(qMakePair(it.value(), it.key()));
        }
        std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QByteArray text;
        for (int i = 0; i < std::min(count, int(all.size())); ++i) {
            text += (i ? " " : "") + all[i].second + ' ' + QByteArray::number(all[i].first);
        }
        return text;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++total;
            ++byClass[watched->metaObject()->className()];
        }
        return false;
    }
};

// A window of base views in a grid filling the screen, each playing its camera.
struct Grid
{
    std::unique_ptr<QWidget> window;
    std::vector<BorvBaseView *> views;
    std::vector<std::unique_ptr<PaintWatch>> watches;

    void Make(int cells)
    {
        window.reset(new QWidget());
        window->setGeometry(QRect(QPoint(0, 0), kScreen));
        const int columns = static_cast<int>(std::ceil(std::sqrt(double(cells))));
        const int rows = (cells + columns - 1) / columns;
        const QSize cell(kScreen.width() / columns, kScreen.height() / rows);
        for (int i = 0; i < cells; ++i) {
            auto *view = new BorvBaseView(window.get(), VIEW_TYPE_LIVEVIEW);
            view->PostInitialization();
            view->setGeometry(QRect(QPoint((i % columns) * cell.width(), (i / columns) * cell.height()), cell));
            views.push_back(view);
            watches.emplace_back(new PaintWatch(view->GetPlayer()->GetVoWidget()));
        }
        window->show();
        WaitUntil([this] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 5000);
    }
    bool AllPainted() const
    {
        for (BorvBaseView *view : views) {
            const VideoFrameQt &frame = view->GetPlayer()->GetVoWidget()->GetPaintedOutputFrame();
            if (!frame.IsValid() && frame.m_image.isNull()) {
                return false;
            }
        }
        return true;
    }
    void Stop()
    {
        for (BorvBaseView *view : views) {
            view->StopVideo();
        }
        Settle();
    }
};

// The counters of a grid, read at the start and at the end of a measured window.
struct Sample
{
    double guiCpu = 0;
    long long engineDropped = 0;
    qint64 received = 0;
    qint64 unshown = 0;
    qint64 poolDropped = 0;
    long long ticks = 0;
    long long imagesMade = 0;
    long long imagesReused = 0;

    static Sample Take(const Grid &grid, long long ticks)
    {
        Sample s;
        s.imagesMade = PictureScaler::GetAllImagesMade();
        s.imagesReused = PictureScaler::GetAllImagesReused();
        s.guiCpu = ThreadCpuS();
        for (BorvBaseView *view : grid.views) {
            s.engineDropped += EngineDropped(view);
            const BorvVideoOutWidget::FrameCounts &counts = view->GetPlayer()->GetVoWidget()->GetFrameCounts();
            s.received += counts.received;
            s.unshown += counts.unshown;
        }
        // Frames that came and wait for the repaint tick (which hands them to their cells) have
        // come too: read between two ticks, the cells alone would leave them out.
        s.received += FrameMailbox::Waiting();
        s.poolDropped = BorvImgProcThreadPool::GetInstance()->GetDroppedTaskCount();
        s.ticks = ticks;
        return s;
    }
};

struct GridFigures
{
    double seconds = 0;
    double cpuCores = 0;
    double simCores = 0;
    double guiMsPerTick = 0;
    double guiBusy = 0;
    double ticksPerS = 0;
    // The shortest time between the starts of two repaint ticks of the window (TickGapWatch).
    double tickGapMinMs = 0;
    // Paint events the process's widgets got per second in the window, and the classes painted most.
    double paintsPerS = 0;
    QByteArray paintedMost;
    double fpsMean = 0;
    double fpsMin = 0;
    double latencyMeanMs = 0;
    double latencyP95Ms = 0;
    double latencyMaxMs = 0;
    // Of the mean latency, the wait for the repaint tick (the rest: from the tick to the paint),
    // and the share of the pictures that waited at least 90 % of a tick's interval.
    double latencyToTickMs = 0;
    double fullTickShare = 0;
    double cpuMsPerPainted = 0;
    // Process CPU per frame the video-out widgets received (the bare reference: per picture
    // decoded): a figure that holds when a side falls behind the streams.
    double cpuMsPerFrame = 0;
    long long engineDropped = 0;
    long long unshown = 0;
    long long missing = 0;
    long long poolDropped = 0;
    // Pictures the decoding threads made anew and reused (the CPU road's conversions).
    long long imagesMade = 0;
    long long imagesReused = 0;
    // From the plays' start until every cell showed a picture: the pictures handed to the
    // image-processing pool (a cell's picture made for anything but the cell) and its threads.
    long long startTasks = 0;
    int startWorkers = 0;
    // The window's CPU and wake-ups by thread name (ThreadFigures).
    QByteArray threads;
    // The Xvfb's CPU over the window (the pictures put on its screen; counted on neither side).
    double xvfbCores = 0;
};

// One measured window, read the same way on both sides (the client's grid and the bare
// decoders): the wall clock and the process CPU next to each other at both ends, the threads,
// the simulator's and the Xvfb's CPU around them.
class MeasuredWindow
{
public:
    void Begin()
    {
        m_threads = TakeThreads();
        m_sim = SimCpuS();
        m_xvfb = XvfbCpuS();
        m_cpu = ProcessCpuS();
        m_clock.start();
    }
    // Fills the window's length, process CPU, threads, simulator's and Xvfb's CPU.
    void End(GridFigures &figures)
    {
        const double seconds = m_clock.nsecsElapsed() / 1e9;
        cpuS = ProcessCpuS() - m_cpu;
        const double xvfb = XvfbCpuS() - m_xvfb;
        const double sim = SimCpuS() - m_sim;
        figures.threads = ThreadFigures(m_threads, TakeThreads(), seconds);
        figures.seconds = seconds;
        figures.cpuCores = cpuS / seconds;
        figures.xvfbCores = xvfb / seconds;
        figures.simCores = sim / seconds;
    }

    // The process CPU seconds of the window, once it ended.
    double cpuS = 0;

private:
    QElapsedTimer m_clock;
    QMap<QByteArray, ThreadSample> m_threads;
    double m_sim = 0;
    double m_xvfb = 0;
    double m_cpu = 0;
};

// Plays `cells` cameras from `camBase` on in a grid, waits for every picture and `kGridWarmMs`
// more, then measures `measureMs`.
bool RunGrid(int cells, int camBase, QSize stream, int measureMs, GridFigures &figures,
             const QString &shotName = QString())
{
    long long ticks = 0;
    // Connected after the timer's own work: the tick has handed on the waiting pictures.
    const QMetaObject::Connection tickCount =
        QObject::connect(BorvVideoOutTimer::GetInstance(), &QTimer::timeout, [&ticks] {
            ++ticks;
            g_tickUs = VideoFrameBase::SteadyNowUs();
        });
    TickGapWatch tickGaps(BorvVideoOutTimer::GetInstance());
    Grid grid;
    grid.Make(cells);
    long long tasks = 0;
    BorvVideoOutWidget::SetTaskMaker([&tasks] {
        ++tasks;
        return new BorvImgProcTask();
    });
    for (int i = 0; i < cells; ++i) {
        grid.views[size_t(i)]->PlayVideo(LiveInfo(camBase + i, stream));
    }
    bool ok = WaitUntil([&grid] { return grid.AllPainted(); });
    BorvVideoOutWidget::SetTaskMaker(nullptr);
    figures.startTasks = tasks;
    figures.startWorkers = BorvImgProcThreadPool::GetInstance()->GetRunningThreadCount();
    if (ok) {
        WaitUntil([] { return false; }, kGridWarmMs);
        const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
        if (!shotName.isEmpty() && !folder.isEmpty() &&
            !QFile::exists(folder + QLatin1Char('/') + shotName)) {
            XvfbDisplay::Grab(g_display, QRect(QPoint(0, 0), kScreen))
                .save(folder + QLatin1Char('/') + shotName);
        }
        for (auto &watch : grid.watches) {
            watch->Clear();
        }
        std::unique_ptr<PaintCount> paints(new PaintCount());
        const Sample start = Sample::Take(grid, ticks);
        tickGaps.Clear();
        MeasuredWindow measured;
        measured.Begin();
        WaitUntil([] { return false; }, measureMs);
        measured.End(figures);
        const Sample end = Sample::Take(grid, ticks);
        const double seconds = figures.seconds;
        figures.paintsPerS = paints->total / seconds;
        figures.paintedMost = paints->Top(6);
        paints.reset();
        figures.guiMsPerTick = (end.guiCpu - start.guiCpu) * 1000 / std::max<long long>(1, end.ticks - start.ticks);
        figures.guiBusy = (end.guiCpu - start.guiCpu) / seconds;
        figures.ticksPerS = (end.ticks - start.ticks) / seconds;
        figures.tickGapMinMs = end.ticks - start.ticks > 1 ? tickGaps.minGapUs / 1000.0 : 0;
        figures.engineDropped = end.engineDropped - start.engineDropped;
        figures.unshown = end.unshown - start.unshown;
        figures.poolDropped = end.poolDropped - start.poolDropped;
        figures.imagesMade = end.imagesMade - start.imagesMade;
        figures.imagesReused = end.imagesReused - start.imagesReused;
        const long long expected = static_cast<long long>(std::floor(seconds * kFps)) * cells;
        figures.missing = std::max(0LL, expected - (end.received - start.received));
        std::vector<double> latencies;
        double toTick = 0;
        long long fullTick = 0;
        long long painted = 0;
        figures.fpsMin = 1e9;
        const double intervalMs = BorvVideoOutTimer::kIntervalMs;
        for (auto &watch : grid.watches) {
            painted += watch->painted;
            figures.fpsMin = std::min(figures.fpsMin, watch->painted / seconds);
            latencies.insert(latencies.end(), watch->latenciesMs.begin(), watch->latenciesMs.end());
            for (double ms : watch->toTickMs) {
                toTick += ms;
                fullTick += ms >= 0.9 * intervalMs ? 1 : 0;
            }
        }
        if (!latencies.empty()) {
            figures.latencyToTickMs = toTick / latencies.size();
            figures.fullTickShare = double(fullTick) / latencies.size();
        }
        figures.fpsMean = painted / seconds / cells;
        figures.cpuMsPerPainted = measured.cpuS * 1000 / std::max<long long>(1, painted);
        figures.cpuMsPerFrame = measured.cpuS * 1000 / std::max<qint64>(1, end.received - start.received);
        if (!latencies.empty()) {
            std::sort(latencies.begin(), latencies.end());
            double sum = 0;
            for (double l : latencies) {
                sum += l;
            }
            figures.latencyMeanMs = sum / latencies.size();
            figures.latencyP95Ms = latencies[size_t(latencies.size() * 0.95)];
            figures.latencyMaxMs = latencies.back();
        }
    }
    grid.Stop();
    grid.watches.clear();
    grid.window.reset();
    Settle();
    QObject::disconnect(tickCount);
    return ok;
}

void ReportGrid(benchmark::State &state, const GridFigures &f)
{
    state.counters["cpu_cores"] = f.cpuCores;
    state.counters["sim_cores"] = f.simCores;
    state.counters["fps_mean"] = f.fpsMean;
    state.counters["fps_min"] = f.fpsMin;
    state.counters["latency_ms"] = f.latencyMeanMs;
    state.counters["latency_p95_ms"] = f.latencyP95Ms;
    state.counters["latency_max_ms"] = f.latencyMaxMs;
    state.counters["latency_to_tick_ms"] = f.latencyToTickMs;
    state.counters["gui_ms_per_tick"] = f.guiMsPerTick;
    state.counters["gui_busy"] = f.guiBusy;
    state.counters["ticks_per_s"] = f.ticksPerS;
    state.counters["tick_gap_min_ms"] = f.tickGapMinMs;
    state.counters["paints_per_s"] = f.paintsPerS;
    state.counters["engine_dropped"] = double(f.engineDropped);
    state.counters["widget_unshown"] = double(f.unshown);
    state.counters["missing"] = double(f.missing);
    state.counters["pool_dropped"] = double(f.poolDropped);
    state.counters["cpu_ms_per_frame"] = f.cpuMsPerFrame;
}

// ---- the bare reference: QWebSocket messages into single-threaded libavcodec ----

class BareDecoder
{
public:
    BareDecoder()
    {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        m_context = avcodec_alloc_context3(codec);
        m_context->thread_count = 1;
        avcodec_open2(m_context, codec, nullptr);
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();
    }
    ~BareDecoder()
    {
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_context);
    }
    BareDecoder(const BareDecoder &) = delete;
    BareDecoder &operator=(const BareDecoder &) = delete;

    // One websocket message: a video message's data (configuration blocks and picture, all
    // Annex B) goes into the decoder.
    void Message(const QByteArray &message)
    {
        if (message.size() < 4) {
            return;
        }
        const quint32 end = (quint8(message[0]) << 24) | (quint8(message[1]) << 16) | (quint8(message[2]) << 8) |
                            quint8(message[3]);
        if (end > quint32(message.size()) || !message.mid(4, int(end) - 4).contains("mediaType=1")) {
            return;
        }
        Decode(reinterpret_cast<const uint8_t *>(message.constData()) + end, message.size() - int(end));
    }
    void Decode(const uint8_t *data, int size)
    {
        m_buffer.assign(data, data + size);
        m_buffer.resize(size_t(size) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
        m_packet->data = m_buffer.data();
        m_packet->size = size;
        if (avcodec_send_packet(m_context, m_packet) == 0) {
            while (avcodec_receive_frame(m_context, m_frame) == 0) {
                ++decoded;
            }
        }
    }

    long long decoded = 0;

private:
    AVCodecContext *m_context = nullptr;
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr;
    std::vector<uint8_t> m_buffer;
};

// One stream of the bare reference: its websocket's messages are received on the thread that
// reads every bare stream's socket (RunBare's) and decoded on a thread of its own ("BareDecode")
// by a single-threaded decoder, as one `ffmpeg -threads 1` per stream would.
class BareStream
{
public:
    BareStream()
    {
        m_worker = std::thread([this] {
            pthread_setname_np(pthread_self(), "BareDecode");
            for (;;) {
                QByteArray message;
                {
                    std::unique_lock<std::mutex> locker(m_lock);
                    m_wake.wait(locker, [this] { return m_stop || !m_queue.empty(); });
                    if (m_queue.empty()) {
                        return;
                    }
                    message = std::move(m_queue.front());
                    m_queue.pop_front();
                }
                m_decoder.Message(message);
                m_decoded = m_decoder.decoded;
            }
        });
    }
    ~BareStream()
    {
        {
            std::lock_guard<std::mutex> locker(m_lock);
            m_stop = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        m_worker.join();
    }
    BareStream(const BareStream &) = delete;
    BareStream &operator=(const BareStream &) = delete;

    void Push(const QByteArray &message)
    {
        {
            std::lock_guard<std::mutex> locker(m_lock);
            m_queue.push_back(message);
        }
        m_wake.notify_one();
    }
    long long Decoded() const { return m_decoded; }

    QWebSocket socket;

private:
    BareDecoder m_decoder;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<QByteArray> m_queue;
    bool m_stop = false;
    std::atomic<long long> m_decoded{0};
    std::thread m_worker;
};

QNetworkRequest StreamRequest(int camId)
{
    QNetworkRequest request(QUrl(
        QStringLiteral("ws://127.0.0.1:%1/vtry_webstream_task/?camId=%2&stmSrc=0").arg(g_sim->Port()).arg(camId)));
    request.setRawHeader("Cookie", QStringLiteral("id=%1").arg(g_sid).toUtf8());
    return request;
}

// `streams` live streams from `camBase` on, their sockets read on this thread and each decoded
// by a BareStream; after every stream's first picture and `kGridWarmMs`, `measureMs` are
// measured as the client's grid is (MeasuredWindow).
bool RunBare(int streams, int camBase, int measureMs, GridFigures &figures)
{
    std::vector<std::unique_ptr<BareStream>> all;
    for (int i = 0; i < streams; ++i) {
        all.emplace_back(new BareStream());
        BareStream *stream = all.back().get();
        stream->socket.setReadBufferSize(4 << 20);
        QObject::connect(&stream->socket, &QWebSocket::binaryMessageReceived,
                         [stream](const QByteArray &message) { stream->Push(message); });
        stream->socket.open(StreamRequest(camBase + i));
    }
    auto allDecoding = [&all] {
        for (auto &stream : all) {
            if (stream->Decoded() == 0) {
                return false;
            }
        }
        return true;
    };
    const bool ok = WaitUntil(allDecoding);
    if (ok) {
        WaitUntil([] { return false; }, kGridWarmMs);
        long long decoded0 = 0;
        for (auto &stream : all) {
            decoded0 += stream->Decoded();
        }
        MeasuredWindow measured;
        measured.Begin();
        WaitUntil([] { return false; }, measureMs);
        measured.End(figures);
        const double seconds = figures.seconds;
        long long decoded = -decoded0;
        for (auto &stream : all) {
            decoded += stream->Decoded();
        }
        figures.fpsMean = decoded / seconds / streams;
        figures.cpuMsPerFrame = measured.cpuS * 1000 / std::max<long long>(1, decoded);
        figures.missing = std::max(0LL, static_cast<long long>(std::floor(seconds * kFps)) * streams - decoded);
    }
    for (auto &stream : all) {
        stream->socket.close();
    }
    WaitUntil([] { return false; }, 200);
    return ok;
}

// ---- benchmarks ----

// Draws the cells made from now on on the OpenGL road (`gl`: the renderer probe is answered with
// a device, as the client does where a graphics card draws, here drawn by this Xvfb's software
// rasteriser) or on the road the client takes here by itself (the probe program finds the
// software rasteriser: the CPU road).
void SelectRoad(bool gl)
{
    if (!gl) {
        VideoRoad::SetProbe(nullptr);
        return;
    }
    VideoRoad::SetProbe([] {
        VideoRoad::Renderer renderer;
        renderer.usable = true;
        renderer.accelerated = 1;
        renderer.name = QStringLiteral("Xvfb's OpenGL, taken for a device");
        return renderer;
    });
}

// Runs a grid on the OpenGL road (`gl`) or the CPU road (OpenGL taken away while the cells are
// made) and reports its figures; false, the benchmark skipped, when not every cell showed a picture.
bool MeasureGrid(benchmark::State &state, bool gl, int cells, int camBase, QSize stream, int measureMs,
                 GridFigures &figures)
{
    SelectRoad(gl);
    bool ok = true;
    for (auto _ : state) {
        ok = RunGrid(cells, camBase, stream, measureMs, figures);
        if (!ok) {
            state.SkipWithError("not every cell showed a picture");
            break;
        }
        state.SetIterationTime(figures.seconds);
    }
    VideoRoad::SetProbe(nullptr);
    if (ok) {
        ReportGrid(state, figures);
    }
    return ok;
}

// A layout of live tiles measured beside bare libavcodec decoding the same streams, by turns,
// `g_rounds` times: in each round the bare decoders run between the client's two roads (the CPU
// road, then the OpenGL road; in every other round the other way round), each side after the
// same warm-up and over a window of the same length, read the same way (MeasuredWindow). A change
// of the shared machine's load between the rounds then falls on both sides of a pair: the ratio
// of each client round to the bare round beside it is taken, and the median of these ratios and
// their spread are printed at the end (PrintPairedRatios). Each side's own figure is the median of
// its rounds.
struct TileCase
{
    const char *name;
    int cells;
    int camBase;
    QSize stream;
    int measureMs;
};
const TileCase kTileCases[] = {
    {"tiles16", 16, kSmallCamBase, QSize(640, 360), 10000},
    {"tiles64", 64, kSmallCamBase, QSize(640, 360), 10000},
    {"hd4", 4, kLargeCamBase, QSize(1920, 1080), 10000},
};
int g_rounds = 5;
// Each side's measured window (`--window-ms`); 0: the case's own.
int g_windowMs = 0;
// The sides run (`--sides cpu,bare,gl`, for a profiler's look at one of them).
QStringList g_sides = {QStringLiteral("cpu"), QStringLiteral("bare"), QStringLiteral("gl")};
// The ratios of the client's rounds to the bare round beside each, by "case/road".
std::map<std::string, std::vector<double>> g_pairRatios;

// The order of the sides in a round (0: CPU road, 1: OpenGL road, 2: bare decoders): the bare
// decoders always in the middle, next to both roads, the roads swapping places every other round
// so that neither comes always first after a layout was taken down.
std::vector<int> SidesOfRound(int round)
{
    return round % 2 == 0 ? std::vector<int>{0, 2, 1} : std::vector<int>{1, 2, 0};
}

// Argument: the index of the case in kTileCases.
void BM_TilesByTurns(benchmark::State &state)
{
    const TileCase &tiles = kTileCases[state.range(0)];
    std::vector<double> cpu[2];
    std::vector<double> bare;
    std::vector<double> gui[2];
    std::vector<double> latency[2];
    double fpsMin[2] = {1e9, 1e9};
    long long dropped[2] = {0, 0};
    long long missing[2] = {0, 0};
    double seconds = 0;
    const int windowMs = g_windowMs > 0 ? g_windowMs : tiles.measureMs;
    const char *roads[2] = {"cpu", "gl"};
    for (auto _ : state) {
        for (int round = 0; round < g_rounds; ++round) {
            double roundCores[3] = {0, 0, 0};
            for (int side : SidesOfRound(round)) {
                if (!g_sides.contains(QLatin1String(side == 2 ? "bare" : side == 1 ? "gl" : "cpu"))) {
                    continue;
                }
                GridFigures figures;
                bool ok;
                if (side == 2) {
                    ok = RunBare(tiles.cells, tiles.camBase, windowMs, figures);
                    if (ok) {
                        bare.push_back(figures.cpuCores);
                    }
                } else {
                    SelectRoad(side == 1);
                    ok = RunGrid(
                        tiles.cells, tiles.camBase, tiles.stream, windowMs, figures,
                        QStringLiteral("%1-%2.png").arg(QLatin1String(tiles.name), side ? "gl" : "cpu"));
                    VideoRoad::SetProbe(nullptr);
                    if (ok) {
                        cpu[side].push_back(figures.cpuCores);
                        gui[side].push_back(figures.guiBusy);
                        latency[side].push_back(figures.latencyMeanMs);
                        fpsMin[side] = std::min(fpsMin[side], figures.fpsMin);
                        dropped[side] += figures.engineDropped + figures.unshown + figures.poolDropped;
                        missing[side] += figures.missing;
                    }
                }
                if (!ok) {
                    state.SkipWithError("not every cell showed a picture");
                    return;
                }
                roundCores[side] = figures.cpuCores;
                seconds += figures.seconds;
                std::printf(
                    "%s round %d %s: %.2f cores, GUI thread %.3f cores, %.1f repaint ticks/s, slowest cell "
                    "%.1f fps, lost %lld (engine "
                    "%lld, unshown %lld, pool %lld, never came %lld), pictures made %lld, reused %lld; until "
                    "every cell showed a picture: %lld to the image-processing pool, %d of its threads "
                    "running; beside it the simulator %.3f cores, the Xvfb %.3f cores\n",
                    tiles.name, round + 1,
                    side == 2   ? "bare"
                    : side == 1 ? "opengl"
                                : "cpu",
                    figures.cpuCores, figures.guiBusy, figures.ticksPerS,
                    side == 2 ? figures.fpsMean : figures.fpsMin,
                    figures.engineDropped + figures.unshown + figures.poolDropped + figures.missing,
                    figures.engineDropped, figures.unshown, figures.poolDropped, figures.missing,
                    figures.imagesMade, figures.imagesReused, figures.startTasks, figures.startWorkers,
                    figures.simCores, figures.xvfbCores);
                std::printf("%s round %d %s threads: %s\n", tiles.name, round + 1,
                            side == 2   ? "bare"
                            : side == 1 ? "opengl"
                                        : "cpu",
                            figures.threads.constData());
                if (side != 2) {
                    std::printf("%s round %d %s: %.0f paint events/s, most: %s\n", tiles.name, round + 1,
                                side == 1 ? "opengl" : "cpu", figures.paintsPerS, figures.paintedMost.constData());
                    std::printf(
                        "%s round %d %s latency: %.1f ms from the hand-out to the paint (p95 %.1f): %.1f "
                        "waiting for the repaint tick, %.1f from the tick to the paint; %.0f %% of the "
                        "pictures waited a whole tick; ticks %.1f ms apart at the least\n",
                        tiles.name, round + 1, side == 1 ? "opengl" : "cpu", figures.latencyMeanMs,
                        figures.latencyP95Ms, figures.latencyToTickMs,
                        figures.latencyMeanMs - figures.latencyToTickMs, figures.fullTickShare * 100,
                        figures.tickGapMinMs);
                }
                std::fflush(stdout);
            }
            for (int side : {0, 1}) {
                if (roundCores[side] > 0 && roundCores[2] > 0) {
                    g_pairRatios[std::string(tiles.name) + "/" + roads[side]].push_back(roundCores[side] /
                                                                                        roundCores[2]);
                }
            }
        }
        state.SetIterationTime(seconds);
    }
    for (int side : {0, 1}) {
        const std::string road = roads[side];
        state.counters[road + "_cores"] = BenchRatioReporter::Median(cpu[side]);
        state.counters[road + "_gui_cores"] = BenchRatioReporter::Median(gui[side]);
        state.counters[road + "_fps_min"] = fpsMin[side];
        state.counters[road + "_latency_ms"] = BenchRatioReporter::Median(latency[side]);
        state.counters[road + "_dropped"] = double(dropped[side]);
        state.counters[road + "_missing"] = double(missing[side]);
        BenchRatioReporter::SetFigure(std::string(tiles.name) + "/" + road,
                                      BenchRatioReporter::Median(cpu[side]) * 1000);
        BenchRatioReporter::SetFigure(std::string(tiles.name) + "/" + road + "/gui",
                                      BenchRatioReporter::Median(gui[side]) * 1000);
    }
    state.counters["bare_cores"] = BenchRatioReporter::Median(bare);
    BenchRatioReporter::SetFigure(std::string(tiles.name) + "/bare", BenchRatioReporter::Median(bare) * 1000);
}

// The ratios of the rounds by pairs (a client round to the bare round beside it), for each case
// and road that ran: their median, their spread (lowest and highest) and each pair's.
void PrintPairedRatios()
{
    bool heading = false;
    for (const TileCase &tiles : kTileCases) {
        for (const char *road : {"cpu", "gl"}) {
            const auto found = g_pairRatios.find(std::string(tiles.name) + "/" + road);
            if (found == g_pairRatios.end() || found->second.empty()) {
                continue;
            }
            if (!heading) {
                std::printf(
                    "\nRatios by pairs, each client round / the bare round beside it (process CPU): "
                    "median, lowest to highest, each pair\n");
                heading = true;
            }
            const std::vector<double> &ratios = found->second;
            QByteArray each;
            for (double ratio : ratios) {
                each += QByteArray(each.isEmpty() ? "" : " ") + QByteArray::number(ratio, 'f', 2);
            }
            const std::string what = std::to_string(tiles.cells) + " x " +
                                     std::to_string(tiles.stream.width()) + "x" +
                                     std::to_string(tiles.stream.height()) +
                                     (std::string(road) == "cpu" ? ", CPU road" : ", OpenGL road");
            std::printf("%-58s %.2f (%.2f to %.2f; %s)\n", what.c_str(), BenchRatioReporter::Median(ratios),
                        *std::min_element(ratios.begin(), ratios.end()),
                        *std::max_element(ratios.begin(), ratios.end()), each.constData());
        }
    }
    std::fflush(stdout);
}

BENCHMARK(BM_TilesByTurns)
    ->DenseRange(0, int(std::size(kTileCases)) - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Arguments: cells, 1 for the OpenGL road (0: the CPU road through the pool).
void BM_Cells1080p(benchmark::State &state)
{
    const int cells = static_cast<int>(state.range(0));
    const bool gl = state.range(1) != 0;
    GridFigures figures;
    if (MeasureGrid(state, gl, cells, kLargeCamBase, QSize(1920, 1080), 10000, figures)) {
        BenchRatioReporter::SetFigure("1080p/" + std::to_string(cells) + (gl ? "/gl" : "/cpu"),
                                      figures.cpuMsPerPainted);
    }
}
BENCHMARK(BM_Cells1080p)
    ->ArgsProduct({{1, 4, 9, 16, 36}, {1, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Bare libavcodec on one thread, CPU per picture of the simulator's 1080p stream: 4 s of its
// messages are kept and decoded again and again.
void BM_Bare1080pDecodeReference(benchmark::State &state)
{
    std::vector<QByteArray> messages;
    {
        QWebSocket socket;
        socket.setReadBufferSize(16 << 20);
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived,
                         [&messages](const QByteArray &message) { messages.push_back(message); });
        socket.open(StreamRequest(kLargeCamBase));
        WaitUntil([&messages] { return messages.size() >= size_t(4 * kFps); });
        socket.close();
    }
    if (messages.size() < size_t(4 * kFps)) {
        state.SkipWithError("the 1080p stream did not arrive");
        return;
    }
    long long pictures = 0;
    double cpu = 0;
    for (auto _ : state) {
        BareDecoder decoder;
        const double start = ThreadCpuS();
        for (const QByteArray &message : messages) {
            decoder.Message(message);
        }
        const double spent = ThreadCpuS() - start;
        cpu += spent;
        pictures += decoder.decoded;
        state.SetIterationTime(spent);
    }
    const double msPerPicture = cpu * 1000 / std::max<long long>(1, pictures);
    state.counters["cpu_ms_per_picture"] = msPerPicture;
    BenchRatioReporter::SetFigure("1080p/bare", msPerPicture);
}
BENCHMARK(BM_Bare1080pDecodeReference)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the soak ----

ImageAnalysisInfo Analytics(int type)
{
    ImageAnalysisInfo info;
    info.analyticsType = type;
    info.analyticsFrame = true;
    info.analyticsLine = true;
    info.analyticsVirtualFence = type == 8;
    info.analyticsSens = 1;
    info.analyticsDirection = 1;
    info.interval = 1;
    // Motion: every zone cell of the 40 x 30 grid; fence and counter: a line across the middle.
    info.analyticsRegion = type == 1 ? QString(40 * 30, QLatin1Char('1')) : QStringLiteral("2500,5000,7500,5000,");
    return info;
}

FisheyeRegionInfo Quad()
{
    FisheyeRegionInfo region;
    region.param.valid = true;
    region.param.radiusFactor = 1.0;
    region.param.regionLimit = 0.9;
    region.mountType = 0;
    region.type = 4;
    const int positions[4][2] = {{300, 300}, {700, 300}, {300, 700}, {700, 700}};
    for (const auto &p : positions) {
        region.subregions << FisheyeSubregionInfo(0, p[0], p[1], 30);
    }
    return region;
}

// What each of the 16 cells does: 0-3 enhanced, 4-5 dewarped fisheye, 6-8 motion, 9-11 virtual
// fence, 12-14 tally counter, 15 plain.
int SoakAnalyticsType(int cell)
{
    return cell >= 6 && cell <= 8 ? 1 : cell >= 9 && cell <= 11 ? 8 : cell >= 12 && cell <= 14 ? 7 : 0;
}

// Layout changes, by hand (`--cycles n`): n times a grid of 64 live 640x360 cells is made,
// played for 10 s, stopped and deleted; after each the heap's memory in use (without what it
// keeps free) and the resident memory, once the heap gave back what it could. Memory in use that
// grows from cycle to cycle is kept by something that outlives its cells.
int RunCycles(int cycles)
{
    std::printf("cycles: cycle, heap in use MB, heap held free MB, RSS MB (anonymous, files, shared)\n");
    for (int cycle = 0; cycle <= cycles; ++cycle) {
        if (cycle > 0) {
            Grid grid;
            grid.Make(64);
            for (int i = 0; i < 64; ++i) {
                grid.views[size_t(i)]->PlayVideo(LiveInfo(kSmallCamBase + i, QSize(640, 360)));
            }
            WaitUntil([&grid] { return grid.AllPainted(); });
            WaitUntil([] { return false; }, 10000);
            grid.Stop();
            grid.watches.clear();
            grid.window.reset();
            Settle();
        }
        WaitUntil([] { return false; }, 2000);
        malloc_trim(0);
        const struct mallinfo2 heap = mallinfo2();
        std::printf("%d, %.1f, %.1f, %.1f (%.1f, %.1f, %.1f)\n", cycle, HeapInUseMb(),
                    heap.fordblks / 1048576.0, RssMb(), StatusMb("RssAnon:"), StatusMb("RssFile:"),
                    StatusMb("RssShmem:"));
        std::fflush(stdout);
    }
    return 0;
}

int RunSoak(int minutes)
{
    constexpr int kCells = 16;
    constexpr int kRestartMs = 20000;
    Grid grid;
    grid.Make(kCells);
    long long results = 0;
    for (int i = 0; i < kCells; ++i) {
        BorvBaseView *view = grid.views[size_t(i)];
        BorvVideoOutWidget *videoOut = view->GetPlayer()->GetVoWidget();
        QObject::connect(videoOut, &BorvVideoOutWidget::SigAnalysisResultUpdated, [&results] { ++results; });
        sMediaInfo info = i == 4 || i == 5 ? LiveInfo(kFisheyeCamBase + i - 4, QSize(1280, 720))
                                           : LiveInfo(kSmallCamBase + i, QSize(640, 360));
        if (i == 4 || i == 5) {
            info.fisheyeRegion = Quad();
        }
        view->PlayVideo(info);
        if (i < 4) {
            videoOut->SetBrightness(2);
            videoOut->SetContrast(2);
            videoOut->SetSaturation(3);
            videoOut->SetSharpness(2);
        }
        if (SoakAnalyticsType(i) != 0) {
            videoOut->SetAnalysisInfo(Analytics(SoakAnalyticsType(i)), false);
        }
    }
    if (!WaitUntil([&grid] { return grid.AllPainted(); })) {
        std::fprintf(stderr, "soak: not every cell showed a picture\n");
        return 1;
    }
    // Analytics restarts: every 20 s one of the analytics cells in turn loses its settings and
    // gets them again (a new detector), and every cell's detector learns anew.
    int restarts = 0;
    QTimer restart;
    QObject::connect(&restart, &QTimer::timeout, [&] {
        const int cell = 6 + restarts % 9;
        BorvVideoOutWidget *videoOut = grid.views[size_t(cell)]->GetPlayer()->GetVoWidget();
        videoOut->SetAnalysisInfo(ImageAnalysisInfo(), false);
        videoOut->SetAnalysisInfo(Analytics(SoakAnalyticsType(cell)), false);
        for (int i = 6; i < 15; ++i) {
            grid.views[size_t(i)]->GetPlayer()->GetVoWidget()->ResetAnlysParam();
        }
        ++restarts;
    });
    restart.start(kRestartMs);
    std::printf("soak: %d cells, %d minutes; minute, RSS MB, heap in use MB, frames received, unshown, engine "
                "dropped, analysis results, held now\n",
                kCells, minutes);
    std::fflush(stdout);
    auto line = [&](int minute) {
        const Sample s = Sample::Take(grid, 0);
        int held = 0;
        for (BorvBaseView *view : grid.views) {
            held += view->GetPlayer()->GetVoWidget()->GetFramesHeld();
        }
        std::printf("%d, %.1f, %.1f, %lld, %lld, %lld, %lld, %d\n", minute, RssMb(), HeapInUseMb(),
                    static_cast<long long>(s.received),
                    static_cast<long long>(s.unshown), s.engineDropped, results, held);
        std::fflush(stdout);
    };
    line(0);
    for (int minute = 1; minute <= minutes; ++minute) {
        WaitUntil([] { return false; }, 60000);
        line(minute);
    }
    restart.stop();
    std::vector<long long> dropped;
    for (BorvBaseView *view : grid.views) {
        dropped.push_back(EngineDropped(view));
    }
    grid.Stop();
    qint64 received = 0;
    qint64 returned = 0;
    int held = 0;
    std::printf("soak: cell, frames received, shown, unshown, engine dropped, held after the stop\n");
    for (int i = 0; i < kCells; ++i) {
        const BorvVideoOutWidget *videoOut = grid.views[size_t(i)]->GetPlayer()->GetVoWidget();
        const BorvVideoOutWidget::FrameCounts &counts = videoOut->GetFrameCounts();
        received += counts.received;
        returned += counts.returned;
        held += videoOut->GetFramesHeld();
        std::printf("%d, %lld, %lld, %lld, %lld, %d\n", i, static_cast<long long>(counts.received),
                    static_cast<long long>(counts.shown), static_cast<long long>(counts.unshown), dropped[size_t(i)],
                    videoOut->GetFramesHeld());
    }
    std::printf("soak: %d analytics restarts; frames lent to the widgets %lld, given back %lld, held %d; RSS "
                "%.1f MB\n",
                restarts, static_cast<long long>(received), static_cast<long long>(returned), held, RssMb());
    grid.watches.clear();
    grid.window.reset();
    Settle();
    return received == returned && held == 0 ? 0 : 2;
}

// Ends the Xvfb this program started (and waits for it, two seconds at most), then lets the
// signal end the program as it would have: a program stopped from outside (an interrupt, a
// termination) or by a crash runs no destructor, and its Xvfb would be left running. (The
// simulator ends by itself once this process's end closes its input.)
void EndXvfbAndStop(int signalNumber)
{
    const pid_t xvfb = g_xvfbPid;
    if (xvfb > 0 && ::kill(xvfb, SIGTERM) == 0) {
        const timespec pause{0, 20 * 1000 * 1000};
        for (int i = 0; i < 100 && ::waitpid(xvfb, nullptr, WNOHANG) == 0; ++i) {
            ::nanosleep(&pause, nullptr);
        }
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

// For the signals that stop a program or tell of a crash; one this program was started to
// ignore (a background job's interrupt) stays ignored.
void EndXvfbOnSignals()
{
    struct sigaction action
    {
    };
    action.sa_handler = &EndXvfbAndStop;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction before
        {
        };
        if (::sigaction(signalNumber, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            ::sigaction(signalNumber, &action, nullptr);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    std::vector<char *> options;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--rounds" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            g_rounds = std::atoi(argv[++i]);
        } else if (std::string(argv[i]) == "--window-ms" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            g_windowMs = std::atoi(argv[++i]);
        } else if (std::string(argv[i]) == "--sides" && i + 1 < argc) {
            g_sides = QString::fromLatin1(argv[++i]).split(QLatin1Char(','));
        } else {
            options.push_back(argv[i]);
        }
    }
    std::vector<char *> args;
    std::vector<char *> rest;
    const int soakMinutes = TakeMinutesOption(int(options.size()), options.data(), "--soak", 60, rest);
    const int cycles = TakeMinutesOption(int(rest.size()), rest.data(), "--cycles", 5, args);
    int count = static_cast<int>(args.size());
    // The benchmark library's options are read before the Xvfb starts: one that ends the program
    // at once (--help) leaves no server behind.
    benchmark::Initialize(&count, args.data());
    XvfbDisplay display;
    if (!display.Start(kScreen)) {
        std::fprintf(stderr, "bench_PipelineGrid: Xvfb could not be started\n");
        return 1;
    }
    g_display = display.Display();
    g_xvfbPid = display.Pid();
    EndXvfbOnSignals();
    // The client settings of a store of its own: the automatic road, whatever the user chose.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication app(count, args.data());
    UiEnvironment::Init();
    UTIL_Init();
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    bool clips = !g_sid.isEmpty();
    for (int i = 0; clips && i < 64; ++i) {
        clips = MakeClip(kSmallCamBase + i, QSize(640, 360));
    }
    for (int i = 0; clips && i < 36; ++i) {
        clips = MakeClip(kLargeCamBase + i, QSize(1920, 1080));
    }
    for (int i = 0; clips && i < 2; ++i) {
        clips = MakeClip(kFisheyeCamBase + i, QSize(1280, 720), true);
    }
    if (!clips) {
        std::fprintf(stderr, "the simulator could not sign in or make its clips\n");
        return 1;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), g_sid, false, QString(),
                                                    QString());
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    const VideoRoad::Decision road = VideoRoad::Instance()->Get();
    if (!road.renderer.usable) {
        std::fprintf(stderr, "bench_PipelineGrid: no OpenGL under Xvfb (%s)\n",
                     qPrintable(road.renderer.error));
        return 1;
    }
    std::printf("%s\n", qPrintable(VideoRoad::Describe(road)));
    int result = 0;
    if (soakMinutes > 0) {
        result = RunSoak(soakMinutes);
    } else if (cycles > 0) {
        result = RunCycles(cycles);
    } else {
        BenchRatioReporter reporter;
        std::vector<BenchRatioReporter::FigureRatio> tileLines;
        for (const TileCase &tiles : kTileCases) {
            const std::string name = tiles.name;
            const std::string what = std::to_string(tiles.cells) + " x " +
                                     std::to_string(tiles.stream.width()) + "x" +
                                     std::to_string(tiles.stream.height());
            tileLines.push_back({what + ", CPU road", name + "/cpu", name + "/bare"});
            tileLines.push_back({what + ", OpenGL road", name + "/gl", name + "/bare"});
        }
        reporter.AddFigureRatios(
            "Ratios, live tiles decoded and drawn / bare libavcodec decoding the same streams, "
            "one thread each (process CPU, medians of the rounds):",
            "mcores", tileLines);
        std::vector<BenchRatioReporter::FigureRatio> guiLines;
        for (const TileCase &tiles : kTileCases) {
            const std::string name = tiles.name;
            guiLines.push_back({name + ", CPU road", name + "/cpu/gui", name + "/bare"});
            guiLines.push_back({name + ", OpenGL road", name + "/gl/gui", name + "/bare"});
        }
        reporter.AddFigureRatios("The GUI thread's CPU beside the bare decoders' (medians):", "mcores",
                                 guiLines);
        std::vector<BenchRatioReporter::FigureRatio> lines;
        for (int cells : {1, 4, 9, 16, 36}) {
            for (const char *road : {"gl", "cpu"}) {
                lines.push_back({std::to_string(cells) + " cells of 1080p, " + road + " road, per painted frame",
                                 "1080p/" + std::to_string(cells) + "/" + road, "1080p/bare"});
            }
        }
        reporter.AddFigureRatios("Ratios, process CPU per painted 1080p frame / bare libavcodec per picture:", "ms",
                                 lines);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        PrintPairedRatios();
        benchmark::Shutdown();
    }
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return result;
}
