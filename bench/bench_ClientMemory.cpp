// The client's memory, threads and CPU as an operator meets them, on a machine without a graphics
// card (an Xvfb the program starts: OpenGL is Mesa's software rasteriser, so the client draws
// video on the CPU road), against the simulator, with the client program itself (bin/
// vantory-client, signed in through its own login window) measured from outside through /proc:
// - the reference: a bare Qt window of the screen's size (bench_StartUpBareWindow --hold);
// - the signed-in desktop, once its start-up work is done;
// - Live View opened from the desktop shortcut on the default layout, made 16 live 640x360
//   cameras at 25 fps; then the server changes that layout to 64 cameras, back to 16, to 2;
// - Live View closed.
// At every stage the resident memory (median of samples over the window), the threads by name
// and the process CPU; the ratios to the bare window and to the desktop are printed at the end.
// With VANTORY_SCREENSHOT_DIR set, the screen of 16 and of 64 cells is saved there
// (client-16-tiles.png, client-64-tiles.png). `--opengl` has the client draw with OpenGL (the
// client setting "VideoRenderMode" 1), which it would not do on its own here.
//
// Soak, run by hand: `bench_ClientMemory --soak [minutes]` (default 30) signs in, opens Live View
// on 16 cameras and keeps it playing; every 5 minutes the server turns the layout into 64 cameras
// for a minute and 2 cameras for a minute, then back to 16. The resident memory, the heap the
// client uses is not visible from outside, so only RSS, threads and CPU are printed every 30 s;
// at the end Live View is closed and its memory compared with the desktop's. A soak of a whole
// number of 5-minute cycles ends as a cycle starts: its last sample turns the layout into 64
// cameras and the end goes straight back to 16, so that Live View closes about 30 s after 48
// players were started and stopped at once (`--soak 5` is the short way to that end).
//
// Heap profiling, run by hand: with VANTORY_CLIENT_WRAPPER set (e.g. "heaptrack -o /tmp/run"),
// the client is started through that command; `--stop-after STAGE` (desktop, tiles16, tiles64,
// tiles16again, tiles2, closed) kills the client outright once that stage is measured, so that
// what the profiler saw last is what the client held at that point, and waits for the wrapper;
// the soak takes `--stop-after closed` too.
// `--rounds N` goes from 16 to 64 cameras and back N times (stages tiles64_2, tiles16again_2...)
// before the 2-camera stage, to tell memory kept once from memory that grows with every round
// (`--rounds 0`: straight from 16 to 2, the 2-camera stage without a 64-camera one before it).
//
// Run from the build folder (bench/bench_ClientMemory): the client is bin/vantory-client beside it.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchRatioReporter.h"
#include "BenchSimClip.h"
#include "tests/common/SimServer.h"
#include "tests/common/XvfbDisplay.h"

namespace {

const QSize kScreen(1920, 1080);
const QString kLoginTitle = QStringLiteral("Borvath Vantory Client");
// Where the desktop's first shortcut (Live View) and an empty point of the taskbar are in the
// main dialog (scale 1), and the tutorial's steps (the click after the last ends it).
const QPoint kLiveViewShortcut(88, 107);
const QPoint kEmptyTaskbar(640, 20);
// The close button of a maximised app window, from the desktop's top-right corner.
const QPoint kAppCloseFromTopRight(-31, 58);
constexpr int kTutorialClicks = 5;
constexpr int kSettleMs = 20000;
constexpr int kWindowMs = 20000;
constexpr int kFps = 25;

QString g_self;
QString g_display;
bool g_smaps = false;
bool g_opengl = false;
std::string g_stopAfter;
int g_rounds = 1;
SimServer *g_sim = nullptr;

QString Sibling(const QString &relative)
{
    return QDir(QFileInfo(g_self).absolutePath()).absoluteFilePath(relative);
}

// What /proc says of a process now.
struct ProcessState
{
    double rssMb = 0;
    int threads = 0;
    double cpuS = 0;
    QMap<QString, int> threadNames;

    static ProcessState Of(qint64 pid)
    {
        ProcessState state;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:")) {
                    state.rssMb = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
                } else if (line.startsWith("Threads:")) {
                    state.threads = line.mid(8).trimmed().toInt();
                }
            }
        }
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 13) {
                state.cpuS = (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
            }
        }
        for (const QString &task :
             QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(task));
            if (comm.open(QIODevice::ReadOnly)) {
                ++state.threadNames[QString::fromUtf8(comm.readAll().trimmed())];
            }
        }
        return state;
    }
};

void Wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// A stage's figures: the median resident memory of samples taken over the window, the threads
// at its end and the process CPU over it.
struct Stage
{
    double rssMb = 0;
    int threads = 0;
    double cpuCores = 0;
    QMap<QString, int> threadNames;
};

Stage Measure(qint64 pid, int windowMs)
{
    std::vector<double> rss;
    const ProcessState first = ProcessState::Of(pid);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < windowMs) {
        Wait(1000);
        rss.push_back(ProcessState::Of(pid).rssMb);
    }
    const ProcessState last = ProcessState::Of(pid);
    Stage stage;
    stage.rssMb = BenchRatioReporter::Median(rss);
    stage.threads = last.threads;
    stage.cpuCores = (last.cpuS - first.cpuS) / (clock.nsecsElapsed() / 1e9);
    stage.threadNames = last.threadNames;
    return stage;
}

QString ThreadList(const QMap<QString, int> &names)
{
    QStringList parts;
    for (auto it = names.begin(); it != names.end(); ++it) {
        parts << (it.value() > 1 ? QStringLiteral("%1 x%2").arg(it.key()).arg(it.value()) : it.key());
    }
    return parts.join(QStringLiteral(", "));
}

// The largest resident parts of a process's memory, by mapping (`--smaps`).
void PrintLargestMappings(qint64 pid, int count)
{
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly)) {
        return;
    }
    QMap<QString, double> byName;
    QString name;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts[0].contains('-') && !line.startsWith("VmFlags")) {
            name =
                parts.size() >= 6 ? QString::fromUtf8(parts.mid(5).join(' ')) : QStringLiteral("[anonymous]");
        } else if (line.startsWith("Rss:")) {
            byName[name] += parts.value(1).toDouble() / 1024.0;
        }
    }
    std::vector<std::pair<double, QString>> sorted;
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        sorted.emplace_back(it.value(), it.key());
    }
    std::sort(sorted.rbegin(), sorted.rend());
    for (int i = 0; i < count && i < int(sorted.size()); ++i) {
        std::printf("  %7.1f MB  %s\n", sorted[size_t(i)].first, qPrintable(sorted[size_t(i)].second));
    }
}

void Screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        XvfbDisplay::Grab(g_display, QRect(QPoint(0, 0), kScreen)).save(folder + QLatin1Char('/') + name);
    }
}

// ---- the simulator's cameras and the default layout ----

bool MakeClips()
{
    return MakeSimClip(*g_sim, 1, QSize(640, 360), kFps) && MakeSimClip(*g_sim, 2, QSize(640, 360), kFps);
}

// The default layout (id 11) of `cells` cameras, 1 and 2 by turns, in the smallest grid that holds
// them; the server pushes the change to the signed-in client, whose Live View shows it at once.
bool SetDefaultLayout(int cells)
{
    int type = 1;
    for (int grid : {1, 4, 9, 16, 25, 36, 49, 64}) {
        type = grid;
        if (grid >= cells) {
            break;
        }
    }
    Json::Value layout(Json::objectValue);
    layout["id"] = 11;
    layout["name"] = "Lobby and parking";
    layout["type"] = type;
    layout["isDefault"] = true;
    layout["interval"] = 10;
    layout["emapid"] = 0;
    layout["privilege"] = 3;
    layout["camGrpId"] = -1;
    layout["customPosList"] = Json::Value(Json::arrayValue);
    Json::Value channels(Json::arrayValue);
    for (int i = 0; i < cells; ++i) {
        const int cam = 1 + i % 2;
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["location"] = i;
        channel["idOnHost"] = cam;
        channel["id"] = cam;
        channel["crvId"] = 0;
        channel["crvName"] = "";
        channel["name"] = cam == 1 ? "Lobby" : "Parking Lot";
        channel["itemName"] = channel["name"];
        channel["enableInstPlay"] = true;
        channels.append(channel);
    }
    layout["Channels"] = channels;
    Json::Value change(Json::objectValue);
    change["kind"] = "layout";
    change["update"] = layout;
    return !g_sim->Control("POST", QStringLiteral("/__sim/sources/change"), change).isNull();
}

// ---- the client program ----

class ClientRun
{
public:
    ~ClientRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }

    // Starts the client on the display, signing in to the simulator from its login window;
    // true once its desktop is up and the login window gone.
    bool Start()
    {
        // The client's window fills the screen, as an operator watching 64 cameras keeps it.
        QSettings store(m_home.filePath(QStringLiteral("config/Borvath/Vantory Client.conf")),
                        QSettings::IniFormat);
        store.setValue(QStringLiteral("WinGeometry"),
                       QStringLiteral("0,0,%1,%2").arg(kScreen.width()).arg(kScreen.height()));
        store.setValue(QStringLiteral("WinStates"), int(Qt::WindowMaximized));
        if (g_opengl) {
            store.setValue(QStringLiteral("VideoRenderMode"), 1);
        }
        store.sync();
        m_process.setProcessEnvironment(XvfbDisplay::ProgramEnvironment(g_display, m_home.path()));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{QStringLiteral("--host"),
                              QStringLiteral("127.0.0.1"),
                              QStringLiteral("--port"),
                              QString::number(g_sim->Port()),
                              QStringLiteral("--username"),
                              QStringLiteral("admin"),
                              QStringLiteral("--stdin-credentials"),
                              QStringLiteral("--auto-login")};
        QString program = Sibling(QStringLiteral("../bin/vantory-client"));
        QStringList wrapper = QProcess::splitCommand(qEnvironmentVariable("VANTORY_CLIENT_WRAPPER"));
        if (!wrapper.isEmpty()) {
            arguments.prepend(program);
            arguments = wrapper.mid(1) + arguments;
            program = wrapper.first();
        }
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(30000)) {
            return false;
        }
        // Password, session id and dual-authentication cookie, base64 each (the last two empty).
        m_process.write(QByteArray("admin").toBase64() + "\n\n\n");
        m_process.closeWriteChannel();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 180000 && m_process.state() == QProcess::Running) {
            const QStringList titles = XvfbDisplay::ViewableTitles(g_display);
            for (const XvfbDisplay::TopWindow &window : XvfbDisplay::ViewableWindows(g_display)) {
                if (window.title.startsWith(kLoginTitle + QStringLiteral(" - ")) &&
                    !titles.contains(kLoginTitle)) {
                    m_desktop = window.geometry;
                    return true;
                }
            }
            Wait(200);
        }
        return false;
    }
    // The client itself: through a wrapper, the first process among its descendants that runs
    // the client program.
    qint64 Pid() const
    {
        QList<qint64> pending{m_process.processId()};
        while (!pending.isEmpty()) {
            const qint64 pid = pending.takeFirst();
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "vantory-client") {
                return pid;
            }
            QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
            if (children.open(QIODevice::ReadOnly)) {
                for (const QByteArray &id : children.readAll().simplified().split(' ')) {
                    if (id.toLongLong() > 0) {
                        pending.append(id.toLongLong());
                    }
                }
            }
        }
        return m_process.processId();
    }
    // Kills the client at once (its heap as it is now is what a profiler wrapping it keeps) and
    // waits for the wrapper to finish.
    void Kill()
    {
        ::kill(pid_t(Pid()), SIGKILL);
        m_process.waitForFinished(600000);
    }
    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    QByteArray Output() { return m_process.readAll(); }
    // A click at a point of the desktop (scale 1).
    bool Click(const QPoint &at) const { return XvfbDisplay::Click(m_desktop.topLeft() + at); }
    QRect Desktop() const { return m_desktop; }

    bool OpenLiveView()
    {
        for (int i = 0; i < kTutorialClicks; ++i) {
            if (!Click(kEmptyTaskbar)) {
                return false;
            }
            Wait(400);
        }
        return Click(kLiveViewShortcut);
    }
    bool CloseApp() const
    {
        return XvfbDisplay::Click(QPoint(m_desktop.right() + 1, m_desktop.top()) + kAppCloseFromTopRight);
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QRect m_desktop;
};

// ---- benchmarks ----

void BM_BareQtWindowReference(benchmark::State &state)
{
    Stage stage;
    for (auto _ : state) {
        QProcess bare;
        bare.setProcessEnvironment(XvfbDisplay::ProgramEnvironment(g_display, QDir::tempPath()));
        bare.start(Sibling(QStringLiteral("bench_StartUpBareWindow")), {QStringLiteral("--hold")});
        if (!bare.waitForStarted(30000) || !bare.waitForReadyRead(30000)) {
            state.SkipWithError("the bare window did not show");
            return;
        }
        Wait(3000);
        stage = Measure(bare.processId(), 5000);
        bare.terminate();
        bare.waitForFinished(10000);
        state.SetIterationTime(5);
    }
    state.counters["rss_mb"] = stage.rssMb;
    state.counters["threads"] = stage.threads;
    BenchRatioReporter::SetFigure("bare/rss", stage.rssMb);
    BenchRatioReporter::SetFigure("bare/threads", stage.threads);
    std::printf("bare window threads: %s\n", qPrintable(ThreadList(stage.threadNames)));
}
BENCHMARK(BM_BareQtWindowReference)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void Report(benchmark::State &state, const char *name, const Stage &stage)
{
    state.counters[std::string(name) + "_rss_mb"] = stage.rssMb;
    state.counters[std::string(name) + "_threads"] = stage.threads;
    state.counters[std::string(name) + "_cores"] = stage.cpuCores;
    BenchRatioReporter::SetFigure(std::string(name) + "/rss", stage.rssMb);
    BenchRatioReporter::SetFigure(std::string(name) + "/threads", stage.threads);
    std::printf("%s: RSS %.1f MB, %d threads, %.2f cores: %s\n", name, stage.rssMb, stage.threads,
                stage.cpuCores, qPrintable(ThreadList(stage.threadNames)));
    std::fflush(stdout);
}

void BM_ClientStages(benchmark::State &state)
{
    for (auto _ : state) {
        if (!SetDefaultLayout(16)) {
            state.SkipWithError("the simulator took no layout");
            return;
        }
        ClientRun client;
        if (!client.Start()) {
            std::fprintf(stderr, "%s\n", client.Output().constData());
            state.SkipWithError("the client did not reach its desktop");
            return;
        }
        // With --stop-after: the client killed once the stage named is measured.
        const auto StoppedAfter = [&](const std::string &stage) {
            if (g_stopAfter != stage) {
                return false;
            }
            client.Kill();
            state.SkipWithError("stopped after the stage asked");
            return true;
        };
        Wait(kSettleMs);
        Report(state, "desktop", Measure(client.Pid(), 10000));
        if (StoppedAfter("desktop")) {
            return;
        }
        if (g_smaps) {
            PrintLargestMappings(client.Pid(), 40);
        }
        if (!client.OpenLiveView()) {
            state.SkipWithError("Live View could not be opened");
            return;
        }
        Wait(kSettleMs);
        Screenshot(QStringLiteral("client-16-tiles.png"));
        Report(state, "tiles16", Measure(client.Pid(), kWindowMs));
        if (StoppedAfter("tiles16")) {
            return;
        }
        for (int round = 1; round <= g_rounds; ++round) {
            // Rounds after the first are named after their number (tiles64_2, tiles16again_2).
            const std::string suffix = round > 1 ? "_" + std::to_string(round) : std::string();
            SetDefaultLayout(64);
            Wait(kSettleMs);
            if (round == 1) {
                Screenshot(QStringLiteral("client-64-tiles.png"));
            }
            Report(state, ("tiles64" + suffix).c_str(), Measure(client.Pid(), kWindowMs));
            if (StoppedAfter("tiles64" + suffix)) {
                return;
            }
            SetDefaultLayout(16);
            Wait(kSettleMs);
            Report(state, ("tiles16again" + suffix).c_str(), Measure(client.Pid(), kWindowMs));
            if (StoppedAfter("tiles16again" + suffix)) {
                return;
            }
        }
        SetDefaultLayout(2);
        Wait(kSettleMs);
        Report(state, "tiles2", Measure(client.Pid(), kWindowMs));
        if (StoppedAfter("tiles2")) {
            return;
        }
        if (!client.CloseApp()) {
            state.SkipWithError("Live View could not be closed");
            return;
        }
        Wait(kSettleMs);
        Screenshot(QStringLiteral("client-closed.png"));
        Report(state, "closed", Measure(client.Pid(), 10000));
        if (g_smaps) {
            PrintLargestMappings(client.Pid(), 40);
        }
        if (StoppedAfter("closed")) {
            return;
        }
        state.SetIterationTime(1);
    }
}
BENCHMARK(BM_ClientStages)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The soak: Live View on 16 cameras for `minutes`, the layout turned into 64 cameras for a minute
// and 2 for a minute every 5 minutes; RSS, threads and CPU every 30 s.
int RunSoak(int minutes)
{
    if (!SetDefaultLayout(16)) {
        std::fprintf(stderr, "soak: the simulator took no layout\n");
        return 1;
    }
    ClientRun client;
    if (!client.Start()) {
        std::fprintf(stderr, "soak: the client did not reach its desktop\n%s\n", client.Output().constData());
        return 1;
    }
    Wait(kSettleMs);
    const Stage desktop = Measure(client.Pid(), 10000);
    std::printf("soak: desktop RSS %.1f MB, %d threads\n", desktop.rssMb, desktop.threads);
    if (!client.OpenLiveView()) {
        std::fprintf(stderr, "soak: Live View could not be opened\n");
        return 1;
    }
    std::printf("soak: %d minutes; minute, layout cells, RSS MB, threads, cores over the last 30 s\n",
                minutes);
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    ProcessState last = ProcessState::Of(client.Pid());
    qint64 lastMs = 0;
    int cells = 16;
    std::vector<double> steady;
    while (clock.elapsed() < qint64(minutes) * 60000 && client.IsRunning()) {
        Wait(30000);
        const qint64 now = clock.elapsed();
        // Minutes 5-6 of every 5: 64 cameras, 6-7: 2 cameras, then 16 again.
        const int phase = int(now / 60000) % 5;
        const int wanted = now >= 5 * 60000 && phase == 0 ? 64 : now >= 5 * 60000 && phase == 1 ? 2 : 16;
        if (wanted != cells) {
            SetDefaultLayout(wanted);
            cells = wanted;
        }
        const ProcessState state = ProcessState::Of(client.Pid());
        const double cores = (state.cpuS - last.cpuS) / ((now - lastMs) / 1000.0);
        std::printf("%.1f, %d, %.1f, %d, %.2f\n", now / 60000.0, cells, state.rssMb, state.threads, cores);
        std::fflush(stdout);
        if (cells == 16 && phase >= 3) {
            steady.push_back(state.rssMb);
        }
        last = state;
        lastMs = now;
    }
    SetDefaultLayout(16);
    Wait(kSettleMs);
    const Stage end16 = Measure(client.Pid(), 10000);
    client.CloseApp();
    Wait(kSettleMs);
    const Stage closed = Measure(client.Pid(), 10000);
    if (g_stopAfter == "closed") {
        client.Kill();
    }
    std::printf(
        "soak: 16 cameras at the end RSS %.1f MB; steady 16-camera samples from %.1f to %.1f MB; Live View "
        "closed %.1f MB (%.2f of the desktop's)\n",
        end16.rssMb, steady.empty() ? 0 : *std::min_element(steady.begin(), steady.end()),
        steady.empty() ? 0 : *std::max_element(steady.begin(), steady.end()), closed.rssMb,
        closed.rssMb / desktop.rssMb);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    g_self = QString::fromLocal8Bit(argv[0]);
    std::vector<char *> options;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--smaps") {
            g_smaps = true;
        } else if (std::string(argv[i]) == "--opengl") {
            g_opengl = true;
        } else if (std::string(argv[i]) == "--stop-after" && i + 1 < argc) {
            g_stopAfter = argv[++i];
        } else if (std::string(argv[i]) == "--rounds" && i + 1 < argc) {
            g_rounds = std::max(0, std::atoi(argv[++i]));
        } else {
            options.push_back(argv[i]);
        }
    }
    std::vector<char *> args;
    const int soakMinutes = TakeMinutesOption(int(options.size()), options.data(), "--soak", 30, args);
    int count = static_cast<int>(args.size());
    XvfbDisplay display;
    if (!display.Start(kScreen)) {
        std::fprintf(stderr, "bench_ClientMemory: Xvfb could not be started\n");
        return 1;
    }
    g_display = display.Display();
    QCoreApplication app(count, args.data());
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    if (sim.Control("POST", QStringLiteral("/__sim/layouts/liveview")).isNull() || !MakeClips()) {
        std::fprintf(stderr, "the simulator could not take the live-view layouts or make its clips\n");
        return 1;
    }
    if (soakMinutes > 0) {
        const int result = RunSoak(soakMinutes);
        sim.Stop();
        return result;
    }
    benchmark::Initialize(&count, args.data());
    BenchRatioReporter reporter;
    reporter.AddFigureRatios("Resident memory:", "MB",
                             {{"signed-in desktop / bare Qt window", "desktop/rss", "bare/rss"},
                              {"16 live tiles / signed-in desktop", "tiles16/rss", "desktop/rss"},
                              {"64 live tiles / signed-in desktop", "tiles64/rss", "desktop/rss"},
                              {"back to 16 tiles / signed-in desktop", "tiles16again/rss", "desktop/rss"},
                              {"down to 2 tiles / signed-in desktop", "tiles2/rss", "desktop/rss"},
                              {"Live View closed / signed-in desktop", "closed/rss", "desktop/rss"}});
    reporter.AddFigureRatios("Threads:", "threads",
                             {{"signed-in desktop / bare Qt window", "desktop/threads", "bare/threads"},
                              {"16 live tiles / signed-in desktop", "tiles16/threads", "desktop/threads"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    sim.Stop();
    return 0;
}
